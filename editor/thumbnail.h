#pragma once

#include <QImage>
#include <QString>

// A quiz picture (250 x 250 JPEG) as the grid shows it, at most `side`
// pixels: decoded straight to half its size, which costs less than
// decoding it whole. Any other picture is read as a photo. Null when it
// cannot be read.
QImage ReadThumbnail(const QString& path, int side);
