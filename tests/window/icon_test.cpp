/*
 * Checks the drawn icon at each size in ui::kIconSizes, the ICO bytes built from those drawings,
 * and the stored .ico file against a fresh drawing. ReadIco decodes both sets of ICO bytes with
 * Qt's reader, so the format is judged by code other than ui::IcoFileBytes. Images are matched by
 * position: entry i of a file must have size i of kIconSizes.
 */
#include "window/ui/app_icon.h"
#include "window/ui/ico_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

int Alpha(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// Takes the bytes by value because QBuffer wants a pointer to a modifiable array. The images come
// back in file order, which the callers rely on when they index kIconSizes.
std::vector<QImage> ReadIco(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        images.push_back(reader.read());
    }
    return images;
}

} // namespace

TEST(AppIcon, ComesInEverySizeWithAlpha) {
    const QIcon icon = ui::AppIcon();
    for (const int size : ui::kIconSizes) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = ui::RenderAppIcon(size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.depth(), 32);
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(Alpha(image, 0, size - 1), 0) << "a corner stays transparent";
        EXPECT_EQ(Alpha(image, size / 2, size / 2), 255) << "the drawing covers the middle";
    }
}

TEST(AppIcon, IcoFileHoldsEverySizeAt32Bits) {
    std::vector<QImage> images;
    for (const int size : ui::kIconSizes)
        images.push_back(ui::RenderAppIcon(size));
    const QByteArray bytes = ui::IcoFileBytes(images);
    // A 6-byte header and six 16-byte entries make 102 bytes; stopping here keeps the indexing
    // below in range.
    ASSERT_GE(bytes.size(), 6 + 16 * 6);
    // The explicit length is needed because the literal contains zero bytes. Numbers are
    // little-endian: type 1, then 6 images.
    EXPECT_EQ(bytes.mid(0, 6), QByteArray("\0\0\1\0\6\0", 6));
    for (int i = 0; i < 6; ++i) {
        const QByteArray entry = bytes.mid(6 + 16 * i, 16);
        // The width has one byte, so 256 is stored as 0. The cast keeps 128 from reading as
        // negative where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(entry[0]), ui::kIconSizes[i] % 256);
        EXPECT_EQ(entry[6], 32) << "bits per pixel of entry " << i;
    }
    const std::vector<QImage> read = ReadIco(bytes);
    ASSERT_EQ(read.size(), 6u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].width(), ui::kIconSizes[i]);
        // The colours survive the round trip where the drawing is opaque.
        const int m = ui::kIconSizes[i] / 2;
        EXPECT_EQ(read[i].pixel(m, m), images[i].pixel(m, m)) << ui::kIconSizes[i];
    }
}

TEST(AppIcon, WindowsIconInTheRepositoryMatchesTheDrawing) {
    QFile file(QStringLiteral(DIDIRUR_SOURCE_DIR "/window/icon/didirur.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QImage> read = ReadIco(file.readAll());
    ASSERT_EQ(read.size(), ui::kIconSizes.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int size = ui::kIconSizes[i];
        ASSERT_EQ(read[i].size(), QSize(size, size));
        const QImage fresh = ui::RenderAppIcon(size);
        const QImage stored = read[i].convertToFormat(QImage::Format_ARGB32);
        long long difference = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                difference += std::abs(qAlpha(stored.pixel(x, y)) - qAlpha(fresh.pixel(x, y)));
        // The mean alpha difference per pixel, rounded down: at 16 x 16 a sum of 1023 gives 3 and
        // passes, 1024 gives 4 and fails.
        EXPECT_LT(difference / (size * size), 4)
            << "re-render it: didirur_ico window/icon/didirur.ico";
    }
}
