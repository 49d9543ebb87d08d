#pragma once

// The floor of the tool's rendering: the least any program must do to turn
// a drawing into a picture file's bytes, one QSvgRenderer render at
// 250 x 250 and a TurboJPEG encode into memory; and the spread over threads
// that the tool uses too.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace bench {

// The default drawings, by name.
inline QStringList DefaultDrawings() {
    QStringList paths;
    const QDir art(QStringLiteral(DIDIRUR_ART_DIR));
    for (const QString& name : art.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        paths << art.filePath(name);
    return paths;
}

inline void RenderAndEncode(const QString& drawing) {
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
    tjCompress2(encoder, rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                rgb.height(), TJPF_RGB, &jpeg, &size, TJSAMP_444, 92, 0);
    tjFree(jpeg);
    tjDestroy(encoder);
}

// work(0) … work(count - 1) on `threads` threads, each taking the next.
inline void Spread(int count, unsigned threads, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int i; (i = next++) < count;)
            work(i);
    };
    std::vector<std::thread> helpers;
    const int workers = std::min(static_cast<int>(std::max(1u, threads)), count);
    for (int t = 1; t < workers; ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread& helper : helpers)
        helper.join();
}

inline void OnAllCores(int count, const std::function<void(int)>& work) {
    Spread(count, std::thread::hardware_concurrency(), work);
}

} // namespace bench
