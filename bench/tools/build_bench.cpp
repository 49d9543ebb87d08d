// `build` of 500 pictures (ten sets of the 50 default drawings, the quiz's
// own size) against its floor: rendering the same drawings with
// QSvgRenderer into 250 x 250 and encoding them with TurboJPEG, on one
// thread and on every core. Prints the times and the ratios.
#include "quiz/picture_file_name.h"
#include "quiz/vegetable_list.h"
#include "tools/set_build.h"

#include "../floor_ratio.h"
#include "drawing_floor.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kSets = 10;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The process id keeps the folders of two runs at the same time apart.
    const fs::path work =
        fs::temp_directory_path() /
        ("didirur-build-bench-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(work / "zeichnungen");

    // The default list as a table, and its drawings as the sources.
    quiz::TDidirur list{};
    quiz::ReadVegetableFile(DIDIRUR_LIST, list);
    std::ofstream table(work / "tabelle.csv", std::ios::binary);
    QStringList drawings;
    // Each entry becomes one row, Name;AltName;Group, and its drawing is copied next to the table
    // for BuildSet to find.
    for (const quiz::TKnolli& k : list) {
        table << k.Name << ';' << k.AltName << ';' << k.Group << '\n';
        const std::string base = quiz::PictureBaseName(k.Name);
        // The last four characters of the base name, the length of an ending such as .jpg, give
        // way to .svg.
        const fs::path svg = fs::path(DIDIRUR_ART_DIR) / (base.substr(0, base.size() - 4) + ".svg");
        // copy_file throws if the source is absent or the target exists, so each entry needs a
        // drawing file name of its own.
        fs::copy_file(svg, work / "zeichnungen" / svg.filename());
        // The floor's work list names each drawing kSets times, so it renders as many pictures as
        // the ten builds: 50 entries give 500.
        for (int s = 0; s < kSets; ++s)
            drawings << QString::fromStdString(svg.string());
    }
    // Closing flushes the rows to disk. The stream would otherwise stay open until main ends, and
    // BuildSet could read a table cut short.
    table.close();

    const unsigned cores = std::max(1, QThread::idealThreadCount());
    // The start values exceed any real time, so the first round replaces them. After that the
    // fastest of three rounds is kept, since other work on the machine mostly adds time.
    double build = 1e300, floorOne = 1e300, floorAll = 1e300;
    int failures = 0;
    for (int round = 0; round < 3; ++round) {
        build = std::min(build, 1e3 * bench::TimeOnce([&] {
                                    for (int s = 0; s < kSets; ++s) {
                                        std::ostringstream out;
                                        // Each build gets a target of its own, ziel-0-0 to
                                        // ziel-2-9, so none meets the output of an earlier one. A
                                        // nonzero result counts as one failure.
                                        failures += bilder::BuildSet(
                                                        work / "tabelle.csv", work / "zeichnungen",
                                                        work / ("ziel-" + std::to_string(round) +
                                                                "-" + std::to_string(s)),
                                                        out) != 0;
                                    }
                                }));
        const auto floor = [&](unsigned threads) {
            return 1e3 * bench::TimeOnce([&] {
                       bench::Spread(static_cast<int>(drawings.size()), threads,
                                     [&](int i) { bench::RenderAndEncode(drawings[i]); });
                   });
        };
        floorOne = std::min(floorOne, floor(1));
        floorAll = std::min(floorAll, floor(cores));
    }
    // The folder goes before the failures are looked at, so a failed run removes it too.
    fs::remove_all(work);
    if (failures) {
        std::fprintf(stderr, "%d builds failed\n", failures);
        return 1;
    }
    std::printf("build of %lld pictures (%d sets of 50): %.0f ms\n",
                static_cast<long long>(drawings.size()), kSets, build);
    std::printf("floor, render and encode on 1 thread:  %.0f ms\n", floorOne);
    std::printf("floor, render and encode on %u cores: %.0f ms\n", cores, floorAll);
    std::printf("ratio build / floor on all cores: %.2f (goal: at most 2)\n", build / floorAll);
    std::printf("ratio build / floor on 1 thread:  %.2f\n", build / floorOne);
    return 0;
}
