// How many pixels a JPEG header may claim for its bytes: 4096 x 4096 for any
// file, and 1024 more for every byte. Arithmetic-coded data is read past its
// end as zeros without a warning, so a header claiming more than its data
// holds decodes into a whole picture unless the limit stops it first.
#include "support.h"

#include "pictures/picture_loader.h"

namespace hostile {
namespace {

// Every file of these tests is this long: the limit is then
// 4096 x 4096 + 1024 x 2048 = 18874368 pixels = 4608 x 4096.
constexpr std::size_t kFileBytes = 2048;

QImage Stripes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 13) % 256, (y * 29) % 256, ((x + y) * 7) % 256));
    return image;
}

// A small arithmetic-coded picture claiming the given size, padded with a
// comment right after its start marker to kFileBytes.
std::string Claiming(int width, int height) {
    std::string jpeg = WithClaimedSize(EncodeJpeg(Stripes(16, 16), true), width, height);
    const std::size_t padding = kFileBytes - jpeg.size();
    EXPECT_GE(padding, 4u) << "the small picture is too large for the padding";
    const std::size_t length = padding - 2; // the comment's length field counts itself
    std::string comment = "\xFF\xFE";
    comment += static_cast<char>(length >> 8);
    comment += static_cast<char>(length & 0xFF);
    comment.append(length - 2, 'x');
    jpeg.insert(2, comment);
    return jpeg;
}

std::string Verdict(const std::string& path, QSize shown) {
    try {
        const QImage image = pictures::LoadPictureFile(path, shown);
        return "shown " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    } catch (const pictures::PictureError& error) {
        return error.what();
    }
}

using JpegLimit = TempFolderTest;

TEST_F(JpegLimit, AHeaderAtTheLimitDecodesAndOnePixelMoreIsAJpegError) {
    struct TCase {
        int width, height; // claimed
        const char* slot;  // what a 250 x 250 slot shows
        const char* whole; // what the whole picture gives
    };
    const TCase cases[] = {
        {4608, 4096, "shown 250x250", "4608x4096"}, // 18874368 pixels: the limit
        {4891, 3859, "JPEG error", "JPEG error"},   // 18874369 pixels: one more
        {4096, 4096, "shown 250x250", "4096x4096"}, // what every file may claim
        {16384, 16384, "JPEG error", "JPEG error"}, // a decode bomb
    };
    for (const TCase& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string bytes = Claiming(c.width, c.height);
        ASSERT_EQ(bytes.size(), kFileBytes) << name;
        const std::string path = (Dir() / (name + ".jpg")).string();
        WriteFile(path, bytes);
        const TMeasured slot = InChild([&] { return Verdict(path, {250, 250}); });
        EXPECT_EQ(slot.result, c.slot) << name;
        const TMeasured whole = InChild([&] {
            try {
                const QImage image = pictures::DecodeJpeg(
                    reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
                return std::to_string(image.width()) + "x" + std::to_string(image.height());
            } catch (const pictures::PictureError& error) {
                return std::string(error.what());
            }
        });
        EXPECT_EQ(whole.result, c.whole) << name;
        if (std::string(c.whole) == "JPEG error") {
            // Refused at the header, before any row is decoded.
            EXPECT_LT(slot.milliseconds, 50) << name;
            EXPECT_LT(whole.milliseconds, 50) << name;
        }
    }
}

// What each picture of the fuzzers' seed corpus must give, the bomb above
// all: a replay of the corpus only sees that nothing crashes.
TEST_F(JpegLimit, SeedCorpusPicturesGiveTheirVerdicts) {
    const fs::path corpus = fs::path(DIDIRUR_SOURCE_DIR) / "fuzz/corpus/jpeg_decoder";
    const std::pair<const char*, const char*> cases[] = {
        {"bomb_16384.jpg", "JPEG error"},
        {"cut.jpg", "JPEG error"},
        {"claims_more_rows.jpg", "JPEG error"},
        {"baseline.jpg", "shown"},
        {"progressive.jpg", "shown"},
        {"arithmetic.jpg", "shown"},
        {"arithmetic_progressive.jpg", "shown"},
        {"full_chroma.jpg", "shown"},
        {"grey_restart.jpg", "shown"},
    };
    for (const auto& [file, verdict] : cases) {
        const std::string path = (corpus / file).string();
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        const TMeasured m = InChild([&] { return Verdict(path, {250, 250}); });
        EXPECT_TRUE(m.result.starts_with(verdict)) << file << ": " << m.result;
        EXPECT_LT(m.milliseconds, 100) << file;
    }
}

} // namespace
} // namespace hostile
