#include "pictures/fitted_picture.h"

#include "pictures/picture_loader.h"

#include <QPainter>
#include <QSvgRenderer>

#include <sys/stat.h>

namespace pictures {

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

QImage RenderDrawing(const std::string& path, QSize box) {
    QSvgRenderer drawing(QString::fromStdString(path));
    if (!drawing.isValid())
        return {};
    const QSize size = drawing.defaultSize().scaled(box, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return {};
    // On white, as every picture of a set lies: an opaque picture is copied
    // to the screen, not blended.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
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

QImage LoadFittedPicture(const std::string& picturePath, QSize box) {
    if (const std::string sharper = SharperSourceOf(picturePath); !sharper.empty()) {
        try {
            QImage image = sharper.ends_with(".svg") ? RenderDrawing(sharper, box)
                                                     : Fitted(LoadPictureFile(sharper), box);
            if (!image.isNull())
                return image;
        } catch (const PictureError&) {
            // A broken sharper source only costs sharpness.
        }
    }
    return Fitted(LoadPictureFile(picturePath), box);
}

} // namespace pictures
