#pragma once

#include <string>

namespace bilder {

struct TJpegFacts {
    std::string problem; // German, empty when the file is a sound JPEG
    int width = 0;
    int height = 0;
};

// Whether the file at `path` is a JPEG that decodes completely, and its size.
// The suffix is not trusted: a PNG named .jpg is named as such.
TJpegFacts ExamineJpeg(const std::string& path);

} // namespace bilder
