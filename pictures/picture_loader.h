#pragma once

#include "pictures/jpeg_decoder.h"
#include "pictures/picture_error.h"

#include <QImage>
#include <QSize>

#include <string>

namespace pictures {

// Loads a picture file chosen by its extension (".jpg": JPEG), keeping only
// its centred part of at most `shown` (all of it when `shown` is empty).
// Only a regular file is read: a pipe, socket, device or folder fails at once
// with "Unable to open file "<path>": <reason>". Throws PictureError; the
// caller's previous picture is untouched.
QImage LoadPictureFile(const std::string& path, QSize shown = {});

} // namespace pictures
