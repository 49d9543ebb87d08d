// The tool's render of the 50 default drawings against the floor: one
// QSvgRenderer render of each drawing at 250 x 250 plus a TurboJPEG encode,
// on one thread and on all cores.
#include "../floor_ratio.h"

#include "tools/picture_render.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <atomic>
#include <thread>

namespace {

QStringList Drawings() {
    QStringList paths;
    const QDir art(QStringLiteral(DIDIRUR_ART_DIR));
    for (const QString& name : art.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        paths << art.filePath(name);
    return paths;
}

void FloorOne(const QString& drawing) {
    QSvgRenderer svg(drawing);
    QImage canvas(250, 250, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QImage rgb = canvas.convertToFormat(QImage::Format_RGB888);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, rgb.constBits(), 250, static_cast<int>(rgb.bytesPerLine()), 250, TJPF_RGB,
                &jpeg, &size, TJSAMP_444, 92, 0);
    tjFree(jpeg);
    tjDestroy(encoder);
}

// The same spread over threads as the tool spreads its jobs.
void OnAllCores(int count, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int i; (i = next++) < count;)
            work(i);
    };
    std::vector<std::thread> threads;
    const int workers = std::min<int>(static_cast<int>(std::thread::hardware_concurrency()), count);
    for (int t = 1; t < workers; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::PrintMachine();
    const QStringList drawings = Drawings();
    QTemporaryDir out;
    std::vector<bilder::TRenderJob> jobs;
    for (const QString& drawing : drawings)
        jobs.push_back({drawing, out.filePath(QFileInfo(drawing).completeBaseName() + ".jpg")});
    const int count = static_cast<int>(jobs.size());

    bench::CompareToFloor(
        "render " + std::to_string(count) + " drawings, one thread", 15, 1,
        [&] {
            for (const QString& drawing : drawings)
                FloorOne(drawing);
        },
        [&] {
            std::string error;
            for (const bilder::TRenderJob& job : jobs)
                bilder::WriteJpeg(bilder::RenderPicture(job.source, error, bilder::kDrawingBox),
                                  job.target, error);
        });
    bench::CompareToFloor(
        "render " + std::to_string(count) + " drawings, all cores", 61, 1,
        [&] { OnAllCores(count, [&](int i) { FloorOne(drawings[i]); }); },
        [&] { bilder::RenderPictures(jobs, bilder::kDrawingBox); });
    return 0;
}
