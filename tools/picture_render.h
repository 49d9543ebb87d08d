#pragma once

#include "tools/work_share.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

// Turns a drawing or photo into a quiz picture: the content trimmed of its
// empty or white surroundings and fitted into a centred box on white, so
// that no picture stands out by its size or framing.
namespace bilder {

inline constexpr int kPictureSize = 250; // the window shows pictures unscaled in 250 x 250
// Every picture, drawn or photographed, stays whole even in the 200-pixel
// slots of a 96 ppi screen, which show the middle of the picture.
inline constexpr int kContentBox = 190;

// Reads an SVG (by its suffix) or any image Qt can read, photos turned as
// their camera recorded. A photo whose edge is mostly picture, not white or
// transparent, is cut to its largest centred square instead of trimmed.
// Returns a 250 x 250 RGB image, or a null image with `error` set to a
// German message.
// `box` is the side of the square the content is fitted into. With `share`,
// the picture is one job of an OnAllCores run, whose idle workers may help.
QImage RenderPicture(const QString& sourcePath, std::string& error, int box = kContentBox,
                     TWorkShare* share = nullptr);

// The largest square in the middle of a picture of `size`.
QRect CentredSquare(QSize size);

// `part` of `image`, smoothly scaled to fit `box` with its shape kept, in the
// middle of the white 250 x 250 canvas: the framing of every quiz picture.
QImage FitOnCanvas(const QImage& image, const QRect& part, int box = kContentBox);

// The smallest rectangle holding every pixel that is not background:
// by alpha, every pixel that is not fully transparent; otherwise every pixel
// that is not (nearly) white. Empty when there is no such pixel.
QRect ContentRect(const QImage& image, bool byAlpha);

// Writes a baseline JPEG. Returns false with `error` set on failure; an
// existing file is replaced only when writing succeeded.
bool WriteJpeg(const QImage& image, const QString& path, std::string& error);

struct TRenderJob {
    QString source;
    QString target; // the JPEG to write
};

// The order in which to render `sources` on all cores, as indices: photos
// first, the largest first, as they cannot be shared; then the drawings,
// the largest last. A large drawing is usually the dearest, and drawn when
// nothing else is left to start, it is drawn in stripes that the idle
// workers share.
std::vector<std::size_t> RenderOrder(const std::vector<QString>& sources);

// Renders and writes every job, spread over all cores in RenderOrder.
// Returns one message per job, empty for those written.
std::vector<std::string> RenderPictures(const std::vector<TRenderJob>& jobs, int box);

} // namespace bilder
