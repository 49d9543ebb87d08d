// The window's JPEG decoder on any bytes, whole and as a slot keeps it: it
// decodes or fails with PictureError, and both ways judge alike.
#include "pictures/jpeg_decoder.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool whole = true;
    try {
        const QImage image = pictures::DecodeJpeg(data, size);
        if (image.isNull())
            std::abort();
    } catch (const pictures::PictureError&) {
        whole = false;
    }
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0; // an empty buffer
    bool part = true;
    try {
        const QImage image = pictures::DecodeJpegFile(file, size, QSize(250, 250));
        if (image.isNull() || image.width() > 250 || image.height() > 250)
            std::abort();
    } catch (const pictures::PictureError&) {
        part = false;
    }
    std::rewind(file);
    pictures::TJpegHeader header;
    pictures::ReadJpegHeader(file, header);
    std::fclose(file);
    if (whole != part)
        std::abort();
    return 0;
}
