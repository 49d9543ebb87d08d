#pragma once

#include <QImage>
#include <QString>

#include <string>

// Turns a drawing or photo into a quiz picture: the content trimmed of its
// empty or white surroundings and fitted into a centred box on white, so
// that no picture stands out by its size or framing.
namespace bilder {

inline constexpr int kPictureSize = 250; // the window shows pictures unscaled in 250 x 250
inline constexpr int kContentBox = 210;

// Reads an SVG (by its suffix) or any image Qt can read, photos turned as
// their camera recorded. Returns a 250 x 250 RGB image, or a null image with
// `error` set to a German message.
QImage RenderPicture(const QString& sourcePath, std::string& error);

// The smallest rectangle holding every pixel that is not background:
// by alpha, every pixel that is not fully transparent; otherwise every pixel
// that is not (nearly) white. Empty when there is no such pixel.
QRect ContentRect(const QImage& image, bool byAlpha);

// Writes a baseline JPEG. Returns false with `error` set on failure; an
// existing file is replaced only when writing succeeded.
bool WriteJpeg(const QImage& image, const QString& path, std::string& error);

} // namespace bilder
