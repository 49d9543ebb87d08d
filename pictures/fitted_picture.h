#pragma once

#include <QImage>
#include <QSize>

#include <string>

namespace pictures {

// Beside "pics", a set may keep larger sources of its pictures under the
// same base names: drawings (.svg) or big photos (.jpg). Only the child
// view reads them; the normal window shows "pics" as it is.
inline constexpr const char* kSharperFolder = "pics-gross";

// ".../pics/moehre.jpg" gives ".../pics-gross/moehre.svg" or ".jpg", the
// first that exists as a regular file; empty when there is none.
std::string SharperSourceOf(const std::string& picturePath);

// The picture whole, smoothly scaled to fit `box` with its shape kept: from
// its sharper source where the set has a readable one, else from the file
// itself. Fails as LoadPictureFile does for the file itself.
QImage LoadFittedPicture(const std::string& picturePath, QSize box);

} // namespace pictures
