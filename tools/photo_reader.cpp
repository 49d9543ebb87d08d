/*
 * Reads photos for the picture tools through Qt, bounded in size, and words the failures for the
 * user. ReadPhoto opens the file, lets Qt recognise its content, asks for a reduced decode where
 * the header gives a size, and checks the result once more. Each failure returns a null image with
 * a message that starts with the quoted file name. PhotoPatterns asks the same Qt plugins what
 * they can read.
 */
#include "tools/photo_reader.h"

#include "quiz/file_path.h"
#include "tools/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace bilder {

namespace {

bool IsHeic(const QString& path) {
    // The suffix only picks the wording of a message once Qt has already declined the content; it
    // never decides whether a file is read.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("heic") || suffix == QStringLiteral("heif");
}

} // namespace

QString Quote(const QString& path) {
    return QStringLiteral("»") + QFileInfo(path).fileName() + QStringLiteral("«");
}

QImage ReadPhoto(const QString& path, int maxSide, std::string& error) {
    // Opened as the quiz opens its files: a pipe or a device is refused
    // before it could block the reading.
    quiz::TOpenedFile opened = quiz::OpenRegularFile(path.toStdString());
    if (!opened.file) {
        error = (Quote(path) + QStringLiteral(" ")).toStdString() + OpenProblem(opened);
        return {};
    }
    QFile file;
    // QFile does not take over a handle opened elsewhere, so `opened` keeps owning it and must
    // outlive both `file` and `reader`.
    if (!file.open(opened.file.get(), QIODevice::ReadOnly)) {
        error = (Quote(path) + QStringLiteral(" lässt sich nicht öffnen.")).toStdString();
        return {};
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true); // phones store the orientation beside the pixels
    if (!reader.canRead()) {
        error = (Quote(path) +
                 (IsHeic(path)
                      ? QStringLiteral(" ist ein HEIC-Foto; das kann Qt auf diesem System nicht "
                                       "lesen. Bitte als JPEG speichern (am iPhone: Einstellungen, "
                                       "Kamera, Formate, »Maximale Kompatibilität«).")
                      : QStringLiteral(" lässt sich nicht lesen: kein Bild, wie es Kameras "
                                       "und Zeichenprogramme speichern (JPEG, PNG oder WebP).")))
                    .toStdString();
        return {};
    }
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > maxSide) {
        // The stored size is the one before turning, and the scaling applies before it too. With a
        // limit of 2400, 8000 x 6000 is decoded at 2400 x 1800 and a quarter turn then makes it
        // 1800 x 2400. The lower bound of 1 keeps a very thin picture from rounding to a side of
        // zero.
        const double scale = double(maxSide) / std::max(stored.width(), stored.height());
        reader.setScaledSize(QSize(std::max(1, int(std::lround(stored.width() * scale))),
                                   std::max(1, int(std::lround(stored.height() * scale)))));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        // Qt's own reason is English; what a parent can act on is this.
        error = (Quote(path) +
                 QStringLiteral(" lässt sich nicht lesen: Das Bild ist zu groß oder beschädigt."))
                    .toStdString();
        return {};
    }
    // A decoder that cannot scale while decoding, as for PNG, gave it whole.
    if (std::max(image.width(), image.height()) > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString PhotoPatterns() {
    QStringList patterns;
    // The list follows the plugins installed at run time, so HEIC is offered only where Qt can
    // read it.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        if (format != "svg" && format != "svgz" && format != "ico" && format != "cur")
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return patterns.join(QLatin1Char(' '));
}

} // namespace bilder
