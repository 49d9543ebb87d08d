#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace ui {

// A Windows .ico holding the given square images at 32 bits per pixel:
// uncompressed bitmaps below 256 pixels, PNG at 256 as Windows expects.
QByteArray IcoFileBytes(const std::vector<QImage>& images);

} // namespace ui
