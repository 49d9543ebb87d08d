/*
 * Builds an icon file in memory: a 6-byte header, a 16-byte directory entry per image, then the
 * image data in the same order. The images are encoded first, since each entry states its data's
 * size and offset. Images 256 or more pixels wide are stored as PNG, narrower ones as bitmaps.
 */
#include "window/ui/ico_file.h"

#include <QBuffer>
#include <QtEndian>

#include <cstdint>

namespace ui {

namespace {

// Writes the low byte first whatever the machine's own byte order.
void Put16(QByteArray& out, std::uint16_t v) {
    const auto le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void Put32(QByteArray& out, std::uint32_t v) {
    const auto le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0); // smallest file
    return bytes;
}

// BITMAPINFOHEADER, BGRA rows bottom-up, then the 1-bit transparency mask.
QByteArray Bitmap(const QImage& image) {
    const int w = image.width(), h = image.height();
    // Mask rows are padded to whole 4-byte units: a width of 16 takes 4 bytes, 48 takes 8.
    const int maskRow = ((w + 31) / 32) * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(2 * h)); // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0); // uncompressed
    // Size of both parts without the header: 16 x 16 pixels give 1024 + 64 = 1088.
    Put32(out, static_cast<std::uint32_t>(w * h * 4 + maskRow * h));
    // Resolution and palette fields, all unused.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            Put32(out, image.pixel(x, y)); // 0xAARRGGBB is B, G, R, A in memory
    for (int y = h - 1; y >= 0; --y) {
        // Only fully transparent pixels set their bit, the leftmost pixel in the highest one: x =
        // 10 sets 0x20 in byte 1.
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

} // namespace

QByteArray IcoFileBytes(const std::vector<QImage>& images) {
    std::vector<QByteArray> data;
    for (const QImage& source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        data.push_back(image.width() >= 256 ? Png(image) : Bitmap(image));
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<std::uint16_t>(images.size()));
    // Data starts right after the directory, at 6 + 96 = 102 for six images.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width(), h = images[i].height();
        out.append(static_cast<char>(w >= 256 ? 0 : w)); // 0 means 256
        out.append(static_cast<char>(h >= 256 ? 0 : h));
        out.append('\0'); // no palette
        out.append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(data[i].size()));
        Put32(out, offset);
        // A 16 x 16 bitmap takes 40 + 1088 = 1128 bytes, so after an offset of 102 the next is
        // 1230.
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    // Must keep the order of the entries, as their offsets were added up in it.
    for (const QByteArray& d : data)
        out += d;
    return out;
}

} // namespace ui
