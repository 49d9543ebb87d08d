// The tool's render of the 50 default drawings against the floor: one
// QSvgRenderer render of each drawing at 250 x 250 plus a TurboJPEG encode,
// on one thread and on all cores.
#include "../floor_ratio.h"
#include "drawing_floor.h"
#include "tools/picture_render.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::PrintMachine();
    const QStringList drawings = bench::DefaultDrawings();
    QTemporaryDir out;
    std::vector<bilder::TRenderJob> jobs;
    for (const QString& drawing : drawings)
        jobs.push_back({drawing, out.filePath(QFileInfo(drawing).completeBaseName() + ".jpg")});
    const int count = static_cast<int>(jobs.size());

    bench::CompareToFloor(
        "render " + std::to_string(count) + " drawings, one thread", 15, 1,
        [&] {
            for (const QString& drawing : drawings)
                bench::RenderAndEncode(drawing);
        },
        [&] {
            std::string error;
            for (const bilder::TRenderJob& job : jobs)
                bilder::WriteJpeg(bilder::RenderPicture(job.source, error, bilder::kContentBox),
                                  job.target, error);
        });
    bench::CompareToFloor(
        "render " + std::to_string(count) + " drawings, all cores", 61, 1,
        [&] { bench::OnAllCores(count, [&](int i) { bench::RenderAndEncode(drawings[i]); }); },
        [&] { bilder::RenderPictures(jobs, bilder::kContentBox); });
    return 0;
}
