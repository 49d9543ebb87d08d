/*
 * Makes thumbnails by two routes. A regular file under 64 MiB goes to TurboJPEG, where ScaledWidth
 * picks a size from the header's dimensions, so that the picture shrinks while it is decoded. If a
 * step of that route fails, from opening to decoding, bilder::ReadPhoto gets the path instead.
 */
#include "editor/thumbnail.h"

#include "quiz/file_path.h"
#include "tools/photo_reader.h"
#include "tools/turbojpeg_handle.h"

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace {

// The largest of TurboJPEG's scaled sizes that fits `side`; 0 when none does.
int ScaledWidth(int width, int height, int side, int& scaledHeight) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    int best = 0;
    for (int i = 0; i < count; ++i) {
        const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
        // For 250 x 250 and a side of 125, 5/8 gives 157 and is passed over, while 1/2 gives 125
        // and wins.
        if (w <= side && h <= side && w > best) {
            best = w;
            scaledHeight = h;
        }
    }
    return best;
}

} // namespace

QImage ReadThumbnail(const QString& path, int side) {
    quiz::TOpenedFile opened = quiz::OpenRegularFile(path.toStdString());
    std::vector<unsigned char> bytes;
    if (opened.file && opened.size < (64u << 20)) {
        bytes.resize(opened.size);
        if (std::fread(bytes.data(), 1, bytes.size(), opened.file.get()) != bytes.size())
            bytes.clear();
    }
    // One handle per thread, kept between calls: a TurboJPEG handle must not serve two threads at
    // once.
    thread_local bilder::TTjHandle decoder(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (!bytes.empty() && decoder &&
        tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height,
                            &subsampling, &colours) == 0 &&
        colours != TJCS_CMYK && colours != TJCS_YCCK) {
        int scaledHeight = 0;
        const int scaledWidth = ScaledWidth(width, height, side, scaledHeight);
        // With no fitting size this is a null image, and the width check below skips decoding.
        QImage image(scaledWidth, scaledHeight, QImage::Format_RGB32);
        if (scaledWidth > 0 &&
            tjDecompress2(decoder.get(), bytes.data(), bytes.size(), image.bits(), scaledWidth,
                          int(image.bytesPerLine()), scaledHeight, TJPF_BGRX, 0) == 0)
            return image;
    }
    std::string error;
    return bilder::ReadPhoto(path, side, error);
}
