#pragma once

#include "pictures/picture_error.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace pictures {

// Decoding costs what the data is worth: a header may not claim more pixels
// than any real JPEG of that many bytes holds (a few megapixels are always
// allowed), and the decoder's own buffers are bounded by the file's size
// too. Such a header, like any damage, fails with "JPEG error"; "Out of
// memory" is kept for an allocation that really failed.
inline constexpr std::uint64_t kPixelsAlwaysAllowed = 4096ull * 4096;
inline constexpr std::uint64_t kPixelsPerByte = 1024;

// Decodes a whole JPEG held in memory. Any damage, a truncated file
// included, fails with PictureError "JPEG error": the decoder's warnings
// count as errors, so that no half picture is ever shown.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

// Decodes the JPEG that `file` holds from its current position (`size`
// bytes) and keeps only its centred part of at most `shown`, as a slot of
// that size shows it; an empty `shown` keeps everything. Judges the whole
// file all the same, so the verdict does not depend on `shown`.
QImage DecodeJpegFile(std::FILE* file, std::uint64_t size, QSize shown);

struct TJpegHeader {
    int width = 0;
    int height = 0;
    bool cmyk = false; // CMYK or YCCK, which the window cannot show
};

// Reads only as far as the frame header. False when there is none to read.
bool ReadJpegHeader(std::FILE* file, TJpegHeader& header);

} // namespace pictures
