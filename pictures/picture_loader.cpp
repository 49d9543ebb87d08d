#include "pictures/picture_loader.h"

#include <QtEndian>

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <memory>
#include <string_view>

namespace pictures {

namespace {

struct DecoderCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

[[noreturn]] void JpegError() {
    throw PictureError("JPEG error");
}

// Four bytes per pixel in the order QImage::Format_RGB32 keeps in memory,
// with the filler byte set to opaque by the decoder.
constexpr int kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRA : TJPF_ARGB;

// Beyond this the pixel buffer alone would take more than a gigabyte.
constexpr long long kMaxPixels = 1LL << 28;

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool IsJpegExtension(std::string_view ext) {
    constexpr std::array<std::string_view, 4> known{"jpg", "jpeg", "jpe", "jfif"};
    return std::find(known.begin(), known.end(), ext) != known.end();
}

} // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        JpegError();
    // TurboJPEG takes the length as unsigned long, 32 bits wide on Windows.
    if constexpr (sizeof(std::size_t) > sizeof(unsigned long))
        if (size > std::numeric_limits<unsigned long>::max())
            JpegError();
    std::unique_ptr<void, DecoderCloser> decoder(tjInitDecompress());
    if (!decoder)
        JpegError();
    const auto length = static_cast<unsigned long>(size);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, length, &width, &height, &subsampling,
                            &colourspace) != 0 ||
        width <= 0 || height <= 0)
        JpegError();
    if (static_cast<long long>(width) * height > kMaxPixels)
        throw PictureError("Out of memory");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw PictureError("Out of memory");
    if (tjDecompress2(decoder.get(), data, length, image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height, kPixelFormat,
                      TJFLAG_STOPONWARNING) != 0)
        JpegError();
    return image;
}

QImage LoadPictureFile(const std::string& path) {
    const std::string ext = LowerExtension(path);
    if (!IsJpegExtension(ext))
        throw PictureError("Unknown picture extension \"" + (ext.empty() ? "" : "." + ext) + "\"");
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    return DecodeJpeg(bytes.data(), bytes.size());
}

} // namespace pictures
