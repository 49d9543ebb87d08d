/*
 * Writes small files into a temporary folder, loads them with pictures::LoadPictureFile and checks
 * either the decoded image or the exact text of the error. File contents are made in memory, as
 * JPEG or PNG bytes, and failures pass through ErrorOf, so a failing case comes down to one string
 * comparison.
 */
#include "support.h"

#include "pictures/picture_loader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

using testing_support::EncodeJpeg;
using testing_support::SolidImage;
using testing_support::WriteBytes;

namespace {

// Only a PictureError becomes text; another exception type escapes and fails the test. A load that
// succeeds yields "(loaded)", which matches none of the expected messages.
std::string ErrorOf(const std::string& path) {
    try {
        pictures::LoadPictureFile(path);
    } catch (const pictures::PictureError& error) {
        return error.what();
    }
    return "(loaded)";
}

std::vector<unsigned char> PngBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SolidImage(8, 8, Qt::red).save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

} // namespace

class PictureLoader : public ::testing::Test {
protected:
    testing_support::TTempDir dir;
    std::string Path(const char* name) const { return (dir.Path() / name).string(); }
};

TEST_F(PictureLoader, DecodesAtTheFilesOwnSizeAndColours) {
    const QColor colour(30, 140, 200);
    WriteBytes(Path("a.jpg"), EncodeJpeg(SolidImage(37, 21, colour)));
    const QImage image = pictures::LoadPictureFile(Path("a.jpg"));
    // Must hold before the pixel at (18, 10), the middle of 37 x 21, is read.
    ASSERT_EQ(image.size(), QSize(37, 21));
    const QColor got = image.pixelColor(18, 10);
    // JPEG is lossy, so each channel may be off by up to 3.
    EXPECT_NEAR(got.red(), colour.red(), 3);
    EXPECT_NEAR(got.green(), colour.green(), 3);
    EXPECT_NEAR(got.blue(), colour.blue(), 3);
    EXPECT_EQ(got.alpha(), 255);
}

TEST_F(PictureLoader, ReadsGreyscaleAndAnyCaseOfTheExtension) {
    WriteBytes(Path("grey.JPG"),
               EncodeJpeg(SolidImage(9, 9, Qt::gray).convertToFormat(QImage::Format_Grayscale8)));
    EXPECT_EQ(pictures::LoadPictureFile(Path("grey.JPG")).size(), QSize(9, 9));
    WriteBytes(Path("b.jpeg"), EncodeJpeg(SolidImage(5, 4, Qt::blue)));
    EXPECT_EQ(pictures::LoadPictureFile(Path("b.jpeg")).size(), QSize(5, 4));
}

TEST_F(PictureLoader, MissingFileNamesPathAndSystemText) {
    const std::string path = Path("gibt_es_nicht.jpg");
    EXPECT_EQ(ErrorOf(path), "Unable to open file \"" + path + "\": " + std::strerror(ENOENT));
    const std::string inMissingFolder = Path("nirgends/bild.jpg");
    EXPECT_EQ(ErrorOf(inMissingFolder),
              "Unable to open file \"" + inMissingFolder + "\": " + std::strerror(ENOENT));
}

TEST_F(PictureLoader, FolderInPlaceOfAFileCannotBeOpened) {
    std::filesystem::create_directory(Path("ordner.jpg"));
    const std::string message = ErrorOf(Path("ordner.jpg"));
    // rfind from position 0 tests for a prefix: the system's reason after the colon may be any
    // text.
    EXPECT_EQ(message.rfind("Unable to open file \"" + Path("ordner.jpg") + "\": ", 0), 0u)
        << message;
}

TEST_F(PictureLoader, AnythingButAWholeJpegIsAJpegError) {
    const std::vector<unsigned char> good = EncodeJpeg(SolidImage(64, 48, Qt::darkGreen));
    // The last three cases are prefixes of one good JPEG. The mildest lacks just the two bytes of
    // the end marker, so a decoder that fills up missing data and carries on would fail here.
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases = {
        {"empty", {}},
        {"text", {'h', 'a', 'l', 'l', 'o'}},
        {"png", PngBytes()},
        {"header only", {good.begin(), good.begin() + 200}},
        {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"end marker missing", {good.begin(), good.end() - 2}},
    };
    for (const auto& [name, bytes] : cases) {
        WriteBytes(Path("bad.jpg"), bytes);
        EXPECT_EQ(ErrorOf(Path("bad.jpg")), "JPEG error") << name;
    }
}

TEST_F(PictureLoader, OtherExtensionsAreNoPictures) {
    // The bytes are a valid JPEG, so the refusal can only come from the name. A name without a dot
    // counts as having an empty extension.
    WriteBytes(Path("bild.png"), EncodeJpeg(SolidImage(4, 4, Qt::red)));
    EXPECT_EQ(ErrorOf(Path("bild.png")), "Unknown picture extension \".png\"");
    WriteBytes(Path("bild"), EncodeJpeg(SolidImage(4, 4, Qt::red)));
    EXPECT_EQ(ErrorOf(Path("bild")), "Unknown picture extension \"\"");
}
