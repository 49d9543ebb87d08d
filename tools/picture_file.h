#pragma once

#include <string>

namespace bilder {

struct TJpegFacts {
    std::string problem; // German, empty when the file is a sound JPEG
    int width = 0;
    int height = 0;
};

// Whether the file at `path` (UTF-8) is a JPEG the quiz window decodes
// completely, and its size. The suffix is not trusted: a PNG named .jpg is
// named as such. A picture wider or higher than `maxSide` is not decoded;
// its size alone is the problem then. Only a regular file is opened, and
// only its header is read to judge its size.
TJpegFacts ExamineJpeg(const std::string& path, int maxSide);

} // namespace bilder
