#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <string>

class QSvgRenderer;

namespace pictures {

// Beside "pics", a set may keep larger sources of its pictures under the
// same base names: drawings (.svg) or big photos (.jpg). Only the child
// view reads them; the normal window shows "pics" as it is.
inline constexpr const char* kSharperFolder = "pics-gross";

// ".../pics/moehre.jpg" gives ".../pics-gross/moehre.svg" or ".jpg", the
// first that exists as a regular file; empty when there is none.
std::string SharperSourceOf(const std::string& picturePath);

// A fitted picture whose drawing is rendered only when it is first looked
// at: a slot whose picture is replaced before it is painted costs no
// rendering. A photo is decoded at once.
class TFittedPicture {
public:
    TFittedPicture() = default;
    explicit TFittedPicture(QImage image) : image_(std::move(image)), size_(image_.size()) {}
    TFittedPicture(std::shared_ptr<QSvgRenderer> drawing, QSize size);

    // Renders the drawing the first time.
    const QImage& Image() const;
    // Known without rendering.
    QSize Size() const { return size_; }
    bool Opaque() const { return drawing_ || !image_.hasAlphaChannel(); }

private:
    mutable QImage image_;
    mutable std::shared_ptr<QSvgRenderer> drawing_;
    QSize size_;
};

// The picture whole, smoothly scaled to fit `box` with its shape kept: from
// its sharper source where the set has a readable one, else from the file
// itself. Fails as LoadPictureFile does for the file itself; a drawing is
// read and parsed here, so a broken one is passed over at once.
TFittedPicture PrepareFittedPicture(const std::string& picturePath, QSize box);

inline QImage LoadFittedPicture(const std::string& picturePath, QSize box) {
    return PrepareFittedPicture(picturePath, box).Image();
}

} // namespace pictures
