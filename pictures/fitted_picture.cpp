#include "pictures/fitted_picture.h"

#include "pictures/picture_loader.h"

#include "quiz/file_path.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <sys/stat.h>

#include <cstdio>

namespace pictures {

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A sharper source is read whole into memory, but only a regular file and
// only up to this size: it is read on the window's thread at every question.
constexpr std::uint64_t kMostSourceBytes = 32ull << 20;

QByteArray ReadSource(const std::string& path) {
    const quiz::TOpenedFile opened = quiz::OpenRegularFile(path);
    if (!opened.file || opened.size > kMostSourceBytes)
        return {};
    QByteArray bytes(static_cast<qsizetype>(opened.size), Qt::Uninitialized);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), opened.file.get());
    return got == opened.size ? bytes : QByteArray();
}

// Parsed now, rendered when the picture is first looked at.
TFittedPicture PrepareDrawing(const QByteArray& svg, QSize box) {
    auto drawing = std::make_shared<QSvgRenderer>(svg);
    if (!drawing->isValid())
        return {};
    const QSize size = drawing->defaultSize().scaled(box, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return {};
    return TFittedPicture(std::move(drawing), size);
}

QImage RenderDrawing(QSvgRenderer& drawing, QSize size) {
    // On white, as every picture of a set lies: an opaque picture is copied
    // to the screen, not blended.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

// A large photo is scaled while it is decoded, so that its memory and time
// follow the slot, not the camera.
QImage DecodeFitted(QByteArray bytes, QSize box) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isEmpty())
        return {};
    reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.hasAlphaChannel() || image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Fitted(const QImage& picture, QSize box) {
    if (picture.isNull() || picture.size() == picture.size().scaled(box, Qt::KeepAspectRatio))
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::string SharperSourceOf(const std::string& picturePath) {
    const std::size_t slash = picturePath.find_last_of('/');
    const std::string file =
        slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "" : picturePath.substr(0, slash);
    const std::size_t parentEnd = folder.find_last_of('/');
    const std::string parent =
        parentEnd == std::string::npos ? "" : folder.substr(0, parentEnd + 1);
    const std::size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    for (const char* extension : {".svg", ".jpg"}) {
        const std::string candidate = parent + kSharperFolder + "/" + stem + extension;
        if (IsRegularFile(candidate))
            return candidate;
    }
    return {};
}

TFittedPicture::TFittedPicture(std::shared_ptr<QSvgRenderer> drawing, QSize size)
    : drawing_(std::move(drawing)), size_(size) {}

const QImage& TFittedPicture::Image() const {
    if (drawing_) {
        image_ = RenderDrawing(*drawing_, size_);
        drawing_.reset();
    }
    return image_;
}

TFittedPicture PrepareFittedPicture(const std::string& picturePath, QSize box) {
    if (const std::string sharper = SharperSourceOf(picturePath); !sharper.empty()) {
        // A broken sharper source only costs sharpness.
        if (const QByteArray bytes = ReadSource(sharper); !bytes.isEmpty()) {
            TFittedPicture picture = sharper.ends_with(".svg")
                                         ? PrepareDrawing(bytes, box)
                                         : TFittedPicture(DecodeFitted(bytes, box));
            if (!picture.Size().isEmpty())
                return picture;
        }
    }
    return TFittedPicture(Fitted(LoadPictureFile(picturePath), box));
}

} // namespace pictures
