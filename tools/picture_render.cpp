#include "tools/picture_render.h"

#include "tools/photo_reader.h"
#include "tools/turbojpeg_handle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>

namespace bilder {

namespace {

// For drawings that do not tell their shapes' extent: small enough to cost
// less than the final drawing, its pixel about a 250th of the drawing.
constexpr int kProbeSize = 256;
// Photos on white: paper grain and the ringing JPEG leaves around hard edges
// (down to 214 at quality 75) count as background, pale cream still as content.
constexpr int kWhiteTolerance = 48;
// Flat drawings have hard colour edges that 4:2:0 chroma subsampling smears.
constexpr int kJpegQuality = 92;
// A drawing shared between workers is cut into up to 16 stripes of at
// least 16 rows: about as fast in all as 8 stripes for drawings of many
// shapes, and each stripe shorter.
constexpr int kStripes = 16;
constexpr int kStripeRows = 16;

bool IsDrawing(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

QImage WhiteCanvas() {
    QImage canvas(kPictureSize, kPictureSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Where `view` lands when `content`, a part of it, is fitted into the
// centred box.
QRectF FittedView(const QRectF& view, const QRectF& content, int box) {
    const double scale = box / std::max(content.width(), content.height());
    const QPointF centre(kPictureSize / 2.0, kPictureSize / 2.0);
    return QRectF(centre + (view.topLeft() - content.center()) * scale, view.size() * scale);
}

// The drawing with its viewBox drawn into `target` on a transparent picture.
// Once every other picture of a run is under way, it is drawn in stripes
// that idle workers share: Qt's rasterizer takes much longer for a tall
// picture of many small shapes than for its stripes, and the stripes come
// out the same (at most one step apart at a shape's fractional edge).
QImage DrawSvg(QSvgRenderer& svg, const QByteArray& drawingData, QSize size, const QRectF& target,
               TWorkShare* share) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int stripes =
        share && share->AllHandedOut() ? std::min(kStripes, size.height() / kStripeRows) : 1;
    const auto draw = [&target](QSvgRenderer& renderer, QImage& into, int top) {
        QPainter painter(&into);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -top);
        painter.setClipRect(target); // what lies outside the viewBox is not part of the drawing
        renderer.render(&painter, target);
    };
    if (stripes <= 1) {
        draw(svg, image, 0);
        return image;
    }
    // Taken once here: scanLine() on the shared image would detach it, which
    // is not safe from several threads.
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    share->Split(static_cast<std::size_t>(stripes), [&](std::size_t i) {
        const int top = size.height() * static_cast<int>(i) / stripes;
        const int bottom = size.height() * static_cast<int>(i + 1) / stripes;
        QSvgRenderer own(drawingData); // a renderer is not safe to share between threads
        QImage stripe(size.width(), bottom - top, QImage::Format_ARGB32_Premultiplied);
        stripe.fill(Qt::transparent);
        draw(own, stripe, top);
        for (int y = top; y < bottom; ++y)
            std::memcpy(bits + y * bytesPerLine, stripe.constScanLine(y - top),
                        static_cast<std::size_t>(stripe.bytesPerLine()));
    });
    return image;
}

// The part of `view` that the pixels `found` of a drawing at `drawn` cover:
// an antialiased shape touches every pixel it reaches, so the content ends
// within the outermost touched pixels.
QRectF CoveredPart(const QRectF& view, const QRectF& drawn, const QRect& found) {
    const double scale = drawn.width() / view.width();
    const QPointF topLeft = view.topLeft() + (QPointF(found.topLeft()) - drawn.topLeft()) / scale;
    return QRectF(topLeft, QSizeF(found.size()) / scale);
}

// Where the shapes lie in `view`, found by drawing them small: empty when
// nothing is drawn.
QRectF ProbedBounds(QSvgRenderer& svg, const QByteArray& drawingData, const QRectF& view,
                    TWorkShare* share) {
    const double probeScale = kProbeSize / std::max(view.width(), view.height());
    const QRectF probeTarget(QPointF(0, 0), view.size() * probeScale);
    const QRect probed =
        ContentRect(DrawSvg(svg, drawingData, probeTarget.size().toSize().expandedTo(QSize(1, 1)),
                            probeTarget, share),
                    true);
    return probed.isEmpty() ? QRectF() : CoveredPart(view, probeTarget, probed);
}

QImage RenderSvg(const QString& path, int box, std::string& error, TWorkShare* share) {
    // Read once: the stripes of a shared drawing each need a renderer of
    // their own.
    QFile file(path);
    const QByteArray drawingData = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QSvgRenderer svg(drawingData);
    if (!svg.isValid()) {
        error = (Quote(path) + QStringLiteral(" ist keine lesbare SVG-Zeichnung.")).toStdString();
        return {};
    }
    const QRectF view = svg.viewBoxF();
    if (view.width() <= 0 || view.height() <= 0) {
        error = (Quote(path) + QStringLiteral(" hat keine Größe (viewBox fehlt).")).toStdString();
        return {};
    }

    // The shapes' extent comes from the drawing itself, exactly and without
    // drawing it (an id that names no element stands for the whole
    // document). The fitted drawing is then measured as drawn: a shape that
    // paints nothing may have widened the extent, and then it is drawn once
    // more to its pixels; when the extent misled entirely, a small probe
    // finds the shapes by drawing them.
    const QSize canvasSize(kPictureSize, kPictureSize);
    const auto drawFitted = [&](const QRectF& content, QImage& drawing) {
        if (content.width() <= 0 && content.height() <= 0)
            return QRect();
        QRectF target = FittedView(view, content, box);
        drawing = DrawSvg(svg, drawingData, canvasSize, target, share);
        const QRect fitted = ContentRect(drawing, true);
        const QPointF offCentre = QRectF(fitted).center() - QPointF(kPictureSize, kPictureSize) / 2;
        if (fitted.isEmpty() || (std::abs(std::max(fitted.width(), fitted.height()) - box) <= 1 &&
                                 std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1))
            return fitted;
        target = FittedView(view, CoveredPart(view, target, fitted), box);
        drawing = DrawSvg(svg, drawingData, canvasSize, target, share);
        return ContentRect(drawing, true);
    };
    QImage drawing;
    if (drawFitted(svg.boundsOnElement(QString()).intersected(view), drawing).isEmpty() &&
        drawFitted(ProbedBounds(svg, drawingData, view, share), drawing).isEmpty()) {
        error = (Quote(path) + QStringLiteral(" ist leer: nichts wird gezeichnet.")).toStdString();
        return {};
    }

    QImage canvas = WhiteCanvas();
    QPainter painter(&canvas);
    painter.drawImage(0, 0, drawing);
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

// Content rather than background: by alpha, any pixel not fully transparent
// (premultiplied, not zero); opaque, any pixel not near white.
bool IsContent(QRgb pixel, bool byAlpha) {
    return byAlpha ? pixel != 0
                   : std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 255 - kWhiteTolerance;
}

// A photo with a background of its own, its edge mostly picture rather than
// white or transparent. Trimming would take nothing away from it, and fitted
// whole, a 3:2 phone photo would be a strip across its slot.
bool FillsItsFrame(const QImage& pixels, bool byAlpha) {
    const int width = pixels.width(), height = pixels.height();
    long content = 0, edge = 0;
    const auto count = [&](int x, int y) {
        content += IsContent(pixels.pixel(x, y), byAlpha);
        ++edge;
    };
    for (int x = 0; x < width; ++x) {
        count(x, 0);
        count(x, height - 1);
    }
    for (int y = 1; y + 1 < height; ++y) {
        count(0, y);
        count(width - 1, y);
    }
    return 2 * content > edge;
}

QImage RenderRaster(const QString& path, int box, std::string& error) {
    QImage image = ReadPhoto(path, kWorkingSide, error);
    if (image.isNull())
        return {};
    if (!image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    else
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A PNG saved with an alpha channel may still be opaque all over.
    const bool byAlpha = image.hasAlphaChannel() && HasTransparency(image);
    // A photo that fills its frame gives its largest centred square, so that
    // it fills its slot too; anything else is trimmed and fitted whole.
    const QRect shown =
        FillsItsFrame(image, byAlpha) ? CentredSquare(image.size()) : ContentRect(image, byAlpha);
    if (shown.isEmpty()) {
        error =
            (Quote(path) + QStringLiteral(" ist leer (nur weiß oder durchsichtig).")).toStdString();
        return {};
    }
    return FitOnCanvas(image, shown, box);
}

} // namespace

QRect CentredSquare(QSize size) {
    const int side = std::min(size.width(), size.height());
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

QImage FitOnCanvas(const QImage& image, const QRect& part, int box) {
    const QImage fitted =
        image.copy(part).scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas = WhiteCanvas();
    QPainter painter(&canvas);
    painter.drawImage(
        QPoint((kPictureSize - fitted.width()) / 2, (kPictureSize - fitted.height()) / 2), fitted);
    painter.end();
    return canvas;
}

QRect ContentRect(const QImage& image, bool byAlpha) {
    const QImage pixels =
        image.convertToFormat(byAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const auto isContent = [byAlpha](QRgb p) { return IsContent(p, byAlpha); };
    const int width = pixels.width(), height = pixels.height();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Only pixels outside the columns already known can widen the
        // rectangle; inside them, one content pixel tells the row counts.
        int x = 0;
        while (x < left && !isContent(row[x]))
            ++x;
        bool found = x < left;
        if (found)
            left = x;
        else if (left == width)
            continue; // nothing in this row, nor in any before it
        int r = width - 1;
        while (r > right && !isContent(row[r]))
            --r;
        if (r > right) {
            right = r;
            found = true;
        }
        if (!found)
            found = std::any_of(row + left, row + right + 1, isContent);
        if (found) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage RenderPicture(const QString& sourcePath, std::string& error, int box, TWorkShare* share) {
    if (IsDrawing(sourcePath))
        return RenderSvg(sourcePath, box, error, share);
    return RenderRaster(sourcePath, box, error);
}

bool WriteJpeg(const QImage& image, const QString& path, std::string& error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TTjHandle encoder(tjInitCompress());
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
    // Written beside the target and renamed over it once whole, so that an
    // old picture stays until its successor is complete. Not synced to disk
    // as a QSaveFile would: the sync costs more than drawing the picture,
    // and the rename already orders the data before the name on the usual
    // file systems.
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    static std::atomic<unsigned> written{0};
    QFile file(target.absoluteFilePath() +
               QStringLiteral(".%1-%2.neu").arg(QCoreApplication::applicationPid()).arg(written++));
    // NewOnly: created as any new file, with the usual permissions, and
    // never one left behind by another run.
    const bool created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    bool whole =
        created && file.write(reinterpret_cast<const char*>(jpeg), static_cast<qint64>(jpegSize)) ==
                       static_cast<qint64>(jpegSize);
    file.close(); // before the rename, which Windows refuses for open files
    whole = whole && file.error() == QFileDevice::NoError;
    std::error_code renamed;
    if (whole)
        std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                                std::filesystem::path(target.absoluteFilePath().toStdU16String()),
                                renamed);
    if (!whole || renamed) {
        const QString why = whole ? QString::fromStdString(renamed.message()) : file.errorString();
        if (created)
            file.remove();
        error = (Quote(path) + QStringLiteral(" lässt sich nicht schreiben: ") + why).toStdString();
        return false;
    }
    return true;
}

std::vector<std::size_t> RenderOrder(const std::vector<QString>& sources) {
    struct TKey {
        bool drawing;
        qint64 size;
    };
    std::vector<TKey> keys;
    for (const QString& source : sources)
        keys.push_back({IsDrawing(source), QFileInfo(source).size()});
    std::vector<std::size_t> order(sources.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const TKey &x = keys[a], &y = keys[b];
        if (x.drawing != y.drawing)
            return !x.drawing;
        return x.drawing ? x.size < y.size : x.size > y.size;
    });
    return order;
}

std::vector<std::string> RenderPictures(const std::vector<TRenderJob>& jobs, int box) {
    std::vector<std::string> errors(jobs.size());
    std::vector<QString> sources;
    for (const TRenderJob& job : jobs)
        sources.push_back(job.source);
    const std::vector<std::size_t> order = RenderOrder(sources);
    OnAllCores(jobs.size(), [&](std::size_t n, TWorkShare& share) {
        const std::size_t i = order[n];
        const QImage picture = RenderPicture(jobs[i].source, errors[i], box, &share);
        if (!picture.isNull())
            WriteJpeg(picture, jobs[i].target, errors[i]);
    });
    return errors;
}

} // namespace bilder
