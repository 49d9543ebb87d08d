#pragma once

#include "pictures/file_bytes.h"

#include <QImage>

#include <cstddef>
#include <string>

namespace pictures {

// Decodes a JPEG held in memory. Any damage, a truncated file included,
// fails with PictureError "JPEG error": the decoder's warnings count as
// errors, so that no half picture is ever shown.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

// Loads a picture file chosen by its extension (".jpg": JPEG). Throws
// PictureError; the caller's previous picture is untouched.
QImage LoadPictureFile(const std::string& path);

} // namespace pictures
