// Photos as phones and other programs save them, and files that are none.
#include "fixtures.h"

#include "tools/photo_reader.h"
#include "tools/utf8_path.h"

#include <sys/stat.h>

namespace {

// Adds nothing to TempFolderTest; it gives these tests their suite name, and Dir() holds the files
// they write.
class PhotoReader : public TempFolderTest {};

// A phone stores the picture as the sensor saw it and the orientation in
// EXIF; turned, the red left half of the stored picture is on top.
TEST_F(PhotoReader, TurnsAPhotoAsItsExifOrientationSaysAndScalesItWhileReading) {
    QImage stored = Filled(3000, 1500, Qt::blue);
    stored.fill(Qt::blue);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width() / 2; ++x)
            stored.setPixelColor(x, y, Qt::red);
    WriteFile(Dir() / "hoch.jpg",
              testing_support::WithExifOrientation(ImageBytes(stored, "JPEG"), 6));
    std::string error;
    const QImage photo = bilder::ReadPhoto(bilder::PathQString(Dir() / "hoch.jpg"), 1000, error);
    ASSERT_FALSE(photo.isNull()) << error;
    // Turned, 3000 x 1500 becomes 1500 x 3000, and the longer side is then brought down to 1000.
    // Without the turn the size would be 1000 x 500.
    EXPECT_EQ(photo.size(), QSize(500, 1000));
    // Both samples lie far from the colour edge at y = 500, and the thresholds leave room for JPEG
    // loss. A turn the other way would put blue on top.
    EXPECT_GT(qRed(photo.pixel(250, 100)), 200);
    EXPECT_GT(qBlue(photo.pixel(250, 900)), 200);
}

TEST_F(PhotoReader, ReadsWebPAndKnowsAPngByItsContentWhateverItsName) {
    for (const auto& [name, format] :
         {std::pair{"foto.webp", "WEBP"}, std::pair{"eigentlich-png.jpg", "PNG"}}) {
        SCOPED_TRACE(name);
        WriteFile(Dir() / name, ImageBytes(Filled(40, 30, Qt::green), format));
        std::string error;
        const QImage photo = bilder::ReadPhoto(bilder::PathQString(Dir() / name), 100, error);
        // Both sides are below the limit of 100, so the picture keeps its size. A null image
        // measures 0 x 0, so a failed read shows here too.
        EXPECT_EQ(photo.size(), QSize(40, 30)) << error;
    }
}

TEST_F(PhotoReader, GivesAGermanReasonForWhatIsNoPhoto) {
    WriteFile(Dir() / "text.jpg", "kein Bild");
    WriteFile(Dir() / "iphone.heic", "....ftypheic");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((Dir() / "pipe.jpg").c_str(), 0600), 0);
    fs::create_directory(Dir() / "ordner.jpg");
    // The expected texts may be just a part of the message. fehlt.jpg is deliberately never
    // created.
    const std::pair<const char*, const char*> cases[] = {
        {"text.jpg", "»text.jpg« lässt sich nicht lesen: kein Bild"},
        {"iphone.heic", "HEIC"},
        {"pipe.jpg", "»pipe.jpg« ist keine normale Datei, sondern eine Pipe."},
        {"ordner.jpg", "ist keine normale Datei, sondern ein Ordner."},
        {"fehlt.jpg", "»fehlt.jpg« gibt es nicht."},
        {"/dev/zero", "ist keine normale Datei, sondern ein Gerät."},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        const fs::path path = name[0] == '/' ? fs::path(name) : Dir() / name;
        EXPECT_TRUE(bilder::ReadPhoto(bilder::PathQString(path), 100, error).isNull());
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// Readable headers over pixels that cannot be decoded: the reason is
// German, not the image library's English.
TEST_F(PhotoReader, GivesAGermanReasonForAPhotoThatCannotBeDecoded) {
    const std::string png = ImageBytes(Filled(64, 64, Qt::green), "PNG");
    // A PNG's signature and IHDR chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size readable
    // but hold no pixels. The JPEG claims 60000 x 60000, which at four bytes a pixel would need
    // 14.4 GB.
    const std::pair<const char*, std::string> cases[] = {
        {"abgeschnitten.png", png.substr(0, 40)},
        {"riesig.jpg",
         WithClaimedSize(ImageBytes(Filled(16, 16, Qt::green), "JPEG"), 60000, 60000)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(Dir() / name, bytes);
        std::string error;
        EXPECT_TRUE(bilder::ReadPhoto(bilder::PathQString(Dir() / name), 100, error).isNull());
        // Compared as a whole, so that any library text added to the message fails the test.
        EXPECT_EQ(error, "»" + std::string(name) +
                             "« lässt sich nicht lesen: Das Bild ist zu groß oder beschädigt.");
    }
}

} // namespace
