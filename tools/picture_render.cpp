#include "tools/picture_render.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace bilder {

namespace {

// Fine enough that the trimmed edge is exact to a fraction of an output pixel.
constexpr int kProbeSize = 1024;
// Photos on white: paper grain and the ringing JPEG leaves around hard edges
// (down to 214 at quality 75) count as background, pale cream still as content.
constexpr int kWhiteTolerance = 48;
// Flat drawings have hard colour edges that 4:2:0 chroma subsampling smears.
constexpr int kJpegQuality = 92;

QString Quote(const QString& path) {
    return QStringLiteral("»") + QFileInfo(path).fileName() + QStringLiteral("«");
}

QImage WhiteCanvas() {
    QImage canvas(kPictureSize, kPictureSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

QImage RenderSvg(const QString& path, std::string& error) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        error = (Quote(path) + QStringLiteral(" ist keine lesbare SVG-Zeichnung.")).toStdString();
        return {};
    }
    const QRectF view = svg.viewBoxF();
    if (view.width() <= 0 || view.height() <= 0) {
        error = (Quote(path) + QStringLiteral(" hat keine Größe (viewBox fehlt).")).toStdString();
        return {};
    }

    // Where the shapes lie is only known after drawing them, so draw once
    // to find the content, then again straight into the final box.
    const double probeScale = kProbeSize / std::max(view.width(), view.height());
    const QSizeF probeExtent = view.size() * probeScale;
    QImage probe(static_cast<int>(std::ceil(probeExtent.width())),
                 static_cast<int>(std::ceil(probeExtent.height())),
                 QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), probeExtent));
    }
    const QRect found = ContentRect(probe, true);
    if (found.isEmpty()) {
        error = (Quote(path) + QStringLiteral(" ist leer: nichts wird gezeichnet.")).toStdString();
        return {};
    }
    const QRectF content(view.x() + found.x() / probeScale, view.y() + found.y() / probeScale,
                         found.width() / probeScale, found.height() / probeScale);

    const double scale = kContentBox / std::max(content.width(), content.height());
    const QPointF centre(kPictureSize / 2.0, kPictureSize / 2.0);
    const QRectF target(centre + (view.topLeft() - content.center()) * scale, view.size() * scale);

    QImage canvas = WhiteCanvas();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target); // what lies outside the viewBox is not part of the drawing
    svg.render(&painter, target);
    painter.end();
    return canvas;
}

bool HasTransparency(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(row[x]) < 255)
                return true;
    }
    return false;
}

QImage RenderRaster(const QString& path, std::string& error) {
    QImageReader reader(path);
    reader.setAutoTransform(true); // phone photos store their orientation apart
    QImage image = reader.read();
    if (image.isNull()) {
        error = (Quote(path) + QStringLiteral(" lässt sich nicht lesen: ") + reader.errorString())
                    .toStdString();
        return {};
    }
    if (!image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    else
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A PNG saved with an alpha channel may still be opaque all over.
    const QRect found = ContentRect(image, image.hasAlphaChannel() && HasTransparency(image));
    if (found.isEmpty()) {
        error =
            (Quote(path) + QStringLiteral(" ist leer (nur weiß oder durchsichtig).")).toStdString();
        return {};
    }
    const QImage fitted = image.copy(found).scaled(kContentBox, kContentBox, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
    QImage canvas = WhiteCanvas();
    QPainter painter(&canvas);
    painter.drawImage(
        QPoint((kPictureSize - fitted.width()) / 2, (kPictureSize - fitted.height()) / 2), fitted);
    painter.end();
    return canvas;
}

struct TjFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

} // namespace

QRect ContentRect(const QImage& image, bool byAlpha) {
    const QImage pixels =
        image.convertToFormat(byAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    int left = pixels.width(), right = -1, top = pixels.height(), bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = row[x];
            const bool content =
                byAlpha ? qAlpha(p) > 0
                        : std::min({qRed(p), qGreen(p), qBlue(p)}) < 255 - kWhiteTolerance;
            if (content) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage RenderPicture(const QString& sourcePath, std::string& error) {
    if (QFileInfo(sourcePath).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        return RenderSvg(sourcePath, error);
    return RenderRaster(sourcePath, error);
}

bool WriteJpeg(const QImage& image, const QString& path, std::string& error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<void, TjFree> encoder(tjInitCompress());
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const bool encoded =
        encoder && tjCompress2(encoder.get(), rgb.constBits(), rgb.width(),
                               static_cast<int>(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &jpeg,
                               &jpegSize, TJSAMP_444, kJpegQuality, 0) == 0;
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, &tjFree);
    if (!encoded) {
        error = "JPEG-Kodierung fehlgeschlagen: " + std::string(tjGetErrorStr2(encoder.get()));
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(jpeg), static_cast<qint64>(jpegSize)) !=
            static_cast<qint64>(jpegSize) ||
        !file.commit()) {
        error = (Quote(path) + QStringLiteral(" lässt sich nicht schreiben: ") + file.errorString())
                    .toStdString();
        return false;
    }
    return true;
}

} // namespace bilder
