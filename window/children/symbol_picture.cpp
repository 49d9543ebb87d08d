/*
 * Loads a vegetable's picture or, when loading throws, paints a lettered disc in its place, so
 * callers get an image either way.
 */
#include "window/children/symbol_picture.h"

#include "pictures/fitted_picture.h"
#include "quiz/picture_file_name.h"

#include <QPainter>
#include <QPixmap>

#include <exception>

namespace children {

QImage SymbolPicture(const std::string& vegetable, QSize box) {
    try {
        return pictures::LoadFittedPicture(quiz::PictureFileName(vegetable), box);
    } catch (const std::exception&) {
        // Drawn below.
    }
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area around the disc has to be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(box.width(), box.height());
    // The disc is centred on the shorter side: a box of 120 x 80 gives side 80 at (20, 0), a pen
    // of 2 and letters of 40 pixels.
    const QRect disc((box.width() - side) / 2, (box.height() - side) / 2, side, side);
    painter.setBrush(QColor(255, 200, 120));
    painter.setPen(QPen(QColor(160, 90, 20), std::max(1, side / 30)));
    painter.drawEllipse(disc.adjusted(2, 2, -2, -2));
    QFont font = painter.font();
    font.setPixelSize(std::max(1, side / 2));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(90, 50, 10));
    painter.drawText(disc, Qt::AlignCenter, QString::fromStdString(vegetable).left(1));
    return image;
}

QIcon SymbolIcon(const std::string& vegetable, int side) {
    return QIcon(QPixmap::fromImage(SymbolPicture(vegetable, QSize(side, side))));
}

} // namespace children
