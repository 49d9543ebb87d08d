// How long the default set takes to render and to check, without the
// process start-ups that the build adds per picture.
#include "tools/picture_render.h"
#include "tools/set_check.h"

#include "drawing_floor.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// value(0) gives an empty string when there are no drawings, where an index would be out of range.
void BM_RenderOneDrawing(benchmark::State& state) {
    const QString drawing = bench::DefaultDrawings().value(0);
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(bilder::RenderPicture(drawing, error));
}
BENCHMARK(BM_RenderOneDrawing)->Unit(benchmark::kMillisecond);

// One iteration renders, encodes and writes the whole set, so the time is per set and not per
// picture. Each drawing overwrites the same file, which is removed only after the timed loop.
void BM_RenderDefaultSet(benchmark::State& state) {
    const QStringList drawings = bench::DefaultDrawings();
    const QString out = QDir::temp().filePath(QStringLiteral("didirur-bench.jpg"));
    std::string error;
    for (auto _ : state)
        for (const QString& drawing : drawings)
            bilder::WriteJpeg(bilder::RenderPicture(drawing, error), out, error);
    QFile::remove(out);
    // A plain counter, shown beside the time so that it can be divided down to one picture.
    state.counters["pictures"] = static_cast<double>(drawings.size());
}
BENCHMARK(BM_RenderDefaultSet)->Unit(benchmark::kMillisecond);

void BM_CheckDefaultSet(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bilder::CheckDataFolder(DIDIRUR_RUN_DIR));
}
BENCHMARK(BM_CheckDefaultSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Initialize takes the library's own flags out of argv, which is why it gets argc by pointer.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
