#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <string>

namespace bilder {

// The child view draws its large slots from a copy of the chosen square at
// least this large, sharper than the 190 pixels of the quiz picture.
inline constexpr int kSharperSide = 800;
// And at most this large, however large the photo.
inline constexpr int kSharperMostSide = 1200;

// A photo and the square of it chosen for a vegetable: the square in
// fractions of the photo's width and height as it is shown, turned upright,
// so that it holds at whatever size the photo is read.
struct TPhotoChoice {
    QString path;
    QRectF square; // empty: the largest centred square
};

// Writes the chosen square as the quiz picture `picture` (250 x 250, the
// square fitted into the box as build fits a photo) and as the sharper JPEG
// `sharper`. Returns false with a German `error` when the photo cannot be
// read or a file not written.
bool WriteChosenPhoto(const TPhotoChoice& choice, const QString& picture, const QString& sharper,
                      std::string& error);

// The chosen square of a decoded photo, `square` in fractions as in
// TPhotoChoice, fitted on the white 250 x 250 canvas as build fits a photo.
QImage FramedPhoto(const QImage& photo, const QRectF& square);

// The square of `choice` in pixels of a photo of `size`, kept inside it.
QRect SquareInPhoto(const QRectF& fractions, QSize size);

} // namespace bilder
