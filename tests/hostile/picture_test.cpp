// Pictures cost what their data is worth, and only regular files are read.
#include "support.h"

#include "pictures/picture_loader.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace hostile {
namespace {

QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    return image;
}

std::string Load(const std::string& path, QSize shown = {250, 250}) {
    try {
        const QImage image = pictures::LoadPictureFile(path, shown);
        return "shown " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    } catch (const pictures::PictureError& error) {
        return error.what();
    }
}

using Pictures = TempFolderTest;

// 16 x 16 of arithmetic-coded data whose header claims 16384 x 16384: an
// arithmetic decoder reads past the end of the data without a warning.
TEST_F(Pictures, DecodeBombFailsAtOnceInLittleMemory) {
    const std::string small = EncodeJpeg(Noise(16, 16), true);
    ASSERT_NE(small.find("\xFF\xC9"), std::string::npos) << "not arithmetic-coded";
    const std::string bomb = WithClaimedSize(small, 0x4000, 0x4000);
    ASSERT_LT(bomb.size(), 1000u);
    const std::string path = (Dir() / "bombe.jpg").string();
    WriteFile(path, bomb);
    for (const QSize shown : {QSize(250, 250), QSize(200, 200)}) {
        const TMeasured m = InChild([&] { return Load(path, shown); });
        EXPECT_TRUE(m.result == "JPEG error" || m.result.starts_with("shown")) << m.result;
        EXPECT_LT(m.milliseconds, 100) << m.result;
        EXPECT_LT(m.extraKiB, 64 * 1024);
    }
    // The same from memory, as the tool's and the benchmark's callers decode.
    EXPECT_THROW(
        pictures::DecodeJpeg(reinterpret_cast<const unsigned char*>(bomb.data()), bomb.size()),
        pictures::PictureError);
}

// A header too large to decode is a damaged file, not a lack of memory.
TEST_F(Pictures, HeaderBeyondWhatCanBeDecodedIsAJpegError) {
    const std::string huge = WithClaimedSize(EncodeJpeg(Noise(32, 32), false), 60000, 60000);
    const std::string path = (Dir() / "riesig.jpg").string();
    WriteFile(path, huge);
    EXPECT_EQ(Load(path), "JPEG error");
    EXPECT_EQ(Load(path, {}), "JPEG error");
}

// A large progressive picture that compresses well, as a vegetable on white
// does: a sound file, however few bytes per pixel it takes.
TEST_F(Pictures, LargeProgressivePictureOnWhiteShows) {
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(1800, 1300, 400, 400, QColor(230, 110, 20));
    const std::string bytes = EncodeJpeg(picture, false, 90, true);
    ASSERT_NE(bytes.find("\xFF\xC2"), std::string::npos) << "not progressive";
    // Far fewer bytes than its coefficients take: 4000 x 3000 x 3 x 2.
    ASSERT_LT(bytes.size() * 64 + (32u << 20), 4000u * 3000 * 3 * 2);
    const std::string path = (Dir() / "karotte.jpg").string();
    WriteFile(path, bytes);
    picture = QImage();
    const TMeasured m = InChild([&] {
        const QImage shown = pictures::LoadPictureFile(path, QSize(250, 250));
        const QColor middle = shown.pixelColor(125, 125);
        return std::to_string(shown.width()) + " " + std::to_string(middle.red() / 32) +
               std::to_string(middle.green() / 32) + std::to_string(middle.blue() / 32);
    });
    EXPECT_EQ(m.result, "250 730") << m.result;
}

// A camera photo: only the middle a slot shows is kept, in the same pixels
// as the whole picture has there, and the memory stays far below its 96 MB.
TEST_F(Pictures, CameraPhotoShowsItsMiddle) {
    constexpr int kWidth = 6000, kHeight = 4000;
    QImage photo(kWidth, kHeight, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 60));
    {
        // Four colours meeting in the middle, so that any shift shows.
        QPainter painter(&photo);
        const int cx = kWidth / 2, cy = kHeight / 2;
        painter.fillRect(cx - 400, cy - 400, 400, 400, QColor(208, 16, 16));
        painter.fillRect(cx, cy - 400, 400, 400, QColor(16, 16, 208));
        painter.fillRect(cx - 400, cy, 400, 400, QColor(240, 208, 48));
        painter.fillRect(cx, cy, 400, 400, QColor(240, 240, 240));
        for (int x = 0; x < kWidth; x += 37) // detail all over, as a photo has
            painter.fillRect(x, 0, 3, kHeight, QColor(x % 256, 90, 200));
    }
    const std::string path = (Dir() / "foto.jpg").string();
    const std::string bytes = EncodeJpeg(photo, false, 85);
    WriteFile(path, bytes);
    photo = QImage(); // not counted in the child's memory
    const QImage whole =
        pictures::DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_EQ(whole.size(), QSize(kWidth, kHeight));

    struct TSlot {
        QSize size;
        int ppi;
    };
    for (const TSlot slot : {TSlot{{250, 250}, 120}, TSlot{{200, 200}, 96}}) {
        const TMeasured m = InChild([&] {
            const QImage shown = pictures::LoadPictureFile(path, slot.size);
            // The colour of each quarter around the middle.
            const int cx = shown.width() / 2, cy = shown.height() / 2;
            auto at = [&](int x, int y) {
                const QColor c = shown.pixelColor(x, y);
                return std::to_string(c.red() / 32) + std::to_string(c.green() / 32) +
                       std::to_string(c.blue() / 32);
            };
            return std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + " " +
                   at(cx - 20, cy - 20) + " " + at(cx + 20, cy - 20) + " " + at(cx - 20, cy + 20) +
                   " " + at(cx + 20, cy + 20);
        });
        const std::string side = std::to_string(slot.size.width());
        EXPECT_EQ(m.result, side + "x" + side + " 600 006 761 777") << slot.ppi << " ppi";
        EXPECT_LT(m.extraKiB, 64 * 1024) << slot.ppi << " ppi";

        // Pixel for pixel the middle of the whole picture.
        const QImage shown = pictures::LoadPictureFile(path, slot.size);
        const QImage middle =
            whole.copy((kWidth - slot.size.width()) / 2, (kHeight - slot.size.height()) / 2,
                       slot.size.width(), slot.size.height());
        int worst = 0;
        for (int y = 0; y < middle.height(); ++y)
            for (int x = 0; x < middle.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = middle.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_EQ(worst, 0) << slot.ppi << " ppi";
    }
}

// The part a slot shows is a picture of its own: all the bytes Qt counts
// from its first pixel are its memory (the address sanitizer sees a read
// past it), and it holds the whole picture's pixels there. Shown parts that
// start inside a block of the data, with chroma at half and (progressive)
// at full resolution, and a picture that fits whole.
TEST_F(Pictures, ShownPartIsAWholePictureOfItsOwn) {
    struct TCase {
        QSize picture;
        bool fullChroma;
    };
    const QSize slot(200, 200);
    for (const TCase c : {TCase{{251, 247}, false}, TCase{{251, 247}, true},
                          TCase{{150, 120}, false}, TCase{{150, 120}, true}}) {
        const std::string bytes =
            EncodeJpeg(Noise(c.picture.width(), c.picture.height()), false, 90, c.fullChroma);
        const std::string path = (Dir() / "bild.jpg").string();
        WriteFile(path, bytes);
        const QImage whole = pictures::DecodeJpeg(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        const QSize kept = c.picture.boundedTo(slot);
        const QImage expected =
            whole.copy((c.picture.width() - kept.width()) / 2,
                       (c.picture.height() - kept.height()) / 2, kept.width(), kept.height());
        const QImage shown = pictures::LoadPictureFile(path, slot);
        const uchar* first = shown.constBits();
        const auto sum = std::accumulate(first, first + shown.sizeInBytes(), std::uint64_t{0});
        EXPECT_GT(sum, 0u);
        EXPECT_EQ(shown, expected) << c.picture.width() << (c.fullChroma ? " 4:4:4" : " 4:2:0");
    }
}

// Each would block the window or fill its memory if it were read.
TEST_F(Pictures, PipeFolderDeviceOrSocketUnderAPicturesNameFailsAtOnce) {
    for (const TSpecialCase& c : SpecialCases()) {
        const std::string path = (Dir() / (std::string(SpecialName(c.kind)) + ".jpg")).string();
        MakeSpecial(c.kind, path);
        const TMeasured m = InChild([&] { return Load(path); }, std::chrono::seconds(5));
        EXPECT_EQ(m.result, "Unable to open file \"" + path + "\": " + c.reason)
            << SpecialName(c.kind);
        EXPECT_LT(m.milliseconds, 1000) << SpecialName(c.kind);
    }
}

} // namespace
} // namespace hostile
