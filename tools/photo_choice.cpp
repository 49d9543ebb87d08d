/*
 * Turns a photo and a square given in fractions into two JPEGs. WriteChosenPhoto reads the photo
 * once and cuts both files from those pixels. SquareInPhoto does the mapping for both, so they
 * show the same part.
 */
#include "tools/photo_choice.h"

#include "tools/photo_reader.h"
#include "tools/picture_render.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace bilder {

QRect SquareInPhoto(const QRectF& fractions, QSize size) {
    if (fractions.isEmpty())
        return CentredSquare(size);
    const int most = std::min(size.width(), size.height());
    // The height fraction plays no part. The side is settled first, since the offsets below are
    // held to the room it leaves: on 2400 x 1800, a width of 0.5 gives 1200, and a left of 0.6,
    // pixel 1440, is pulled back to 1200.
    const int side =
        std::clamp(int(std::lround(fractions.width() * size.width())), 1, std::max(1, most));
    const int left =
        std::clamp(int(std::lround(fractions.left() * size.width())), 0, size.width() - side);
    const int top =
        std::clamp(int(std::lround(fractions.top() * size.height())), 0, size.height() - side);
    return QRect(left, top, side, side);
}

QImage FramedPhoto(const QImage& photo, const QRectF& square) {
    const QImage opaque = photo.convertToFormat(QImage::Format_RGB32);
    return FitOnCanvas(opaque, SquareInPhoto(square, opaque.size()));
}

bool WriteChosenPhoto(const TPhotoChoice& choice, const QString& picture, const QString& sharper,
                      std::string& error) {
    const QImage photo = ReadPhoto(choice.path, kWorkingSide, error);
    if (photo.isNull())
        return false;
    const QImage opaque = photo.convertToFormat(QImage::Format_RGB32);
    const QRect square = SquareInPhoto(choice.square, opaque.size());
    if (!WriteJpeg(FramedPhoto(opaque, choice.square), picture, error))
        return false;
    // Never smaller than the child view needs, never larger than it could use.
    const int side = std::clamp(square.width(), kSharperSide, kSharperMostSide);
    // A 600 pixel square is enlarged to 800 here, an 1800 pixel one reduced to 1200.
    const QImage large =
        opaque.copy(square).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return WriteJpeg(large, sharper, error);
}

} // namespace bilder
