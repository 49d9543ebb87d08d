// Decoding one picture: the strict TurboJPEG path the window uses against
// Qt's own JPEG reader, on a slot-sized picture and on a camera-sized one.
#include "pictures/picture_loader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Smooth shapes with some grain, so that the encoder has photo-like work.
std::vector<unsigned char> PhotoLikeJpeg(int width, int height) {
    // Three bytes per pixel, rows without padding: 1600 x 1200 takes 5,760,000 bytes.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // The fixed seed gives the same grain on each run, so timings from different runs decode the
    // same picture.
    std::mt19937 noise(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const double wave = std::sin(x * 0.03) * std::cos(y * 0.02);
            // Red stays between 140 - 90 - 12 = 38 and 140 + 90 + 12 = 242. The clamp only matters
            // if these numbers are changed, when the cast to a byte would otherwise wrap.
            p[0] =
                static_cast<unsigned char>(std::clamp(140 + int(90 * wave) + grain(noise), 0, 255));
            // Green rises from left to right by up to 99, blue below it from top to bottom by up
            // to 119.
            p[1] = static_cast<unsigned char>(
                std::clamp(120 + x * 100 / width + grain(noise), 0, 255));
            p[2] = static_cast<unsigned char>(
                std::clamp(60 + y * 120 / height + grain(noise), 0, 255));
        }
    tjhandle encoder = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, TurboJPEG allocates the output itself, so it has to be
    // released with tjFree, after the bytes are copied out.
    tjCompress2(encoder, rgb.data(), width, width * 3, height, TJPF_RGB, &out, &size, TJSAMP_420,
                85, 0);
    std::vector<unsigned char> bytes(out, out + size);
    tjFree(out);
    tjDestroy(encoder);
    return bytes;
}

// Both pictures are made on the first call, whichever is asked for, and kept until the program
// ends. The benchmarks call this before their loops, so the encoding is not timed.
const std::vector<unsigned char>& Jpeg(int which) {
    static const std::vector<unsigned char> slot = PhotoLikeJpeg(250, 250);
    static const std::vector<unsigned char> camera = PhotoLikeJpeg(1600, 1200);
    return which == 0 ? slot : camera;
}

void BM_TurboJpeg(benchmark::State& state) {
    const auto& bytes = Jpeg(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage image = pictures::DecodeJpeg(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(image.constBits());
    }
    // The throughput counts compressed bytes, not pixels, in both benchmarks, so their rates
    // compare directly for the same argument.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_QtJpegReader(benchmark::State& state) {
    const auto& bytes = Jpeg(static_cast<int>(state.range(0)));
    // This copy into Qt's own type is made once, outside the loop, so it does not count against
    // Qt's reader.
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    for (auto _ : state) {
        QImage image = QImage::fromData(data, "JPG");
        if (image.isNull())
            state.SkipWithError("Qt has no JPEG reader here");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

// 0: a 250 x 250 slot picture, 1: a 1600 x 1200 photo.
BENCHMARK(BM_TurboJpeg)->Arg(0)->Arg(1);
BENCHMARK(BM_QtJpegReader)->Arg(0)->Arg(1);

int main(int argc, char** argv) {
    // Qt's reader is a plugin, found through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
