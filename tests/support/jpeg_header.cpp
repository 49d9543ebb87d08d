#include "support/jpeg_header.h"

#include <gtest/gtest.h>

namespace testing_support {

std::string WithClaimedSize(std::string jpeg, int width, int height) {
    std::size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos)
        sof = jpeg.find("\xFF\xC9");
    EXPECT_NE(sof, std::string::npos) << "no SOF0 or SOF9";
    if (sof == std::string::npos)
        return jpeg;
    // FF Cn, length (2), precision (1), height (2), width (2).
    jpeg[sof + 5] = static_cast<char>(height >> 8), jpeg[sof + 6] = static_cast<char>(height);
    jpeg[sof + 7] = static_cast<char>(width >> 8), jpeg[sof + 8] = static_cast<char>(width);
    return jpeg;
}

std::string WithExifOrientation(std::string jpeg, int orientation) {
    // APP1 "Exif", a big-endian TIFF header and one IFD of one entry:
    // tag 0x0112 (orientation), type SHORT, one value.
    const std::string tiff{'M',  'M',  0, 42, 0, 0, 0, 8,                             // header
                           0,    1,                                                   // one entry
                           0x01, 0x12, 0, 3,  0, 0, 0, 1, 0, char(orientation), 0, 0, // orientation
                           0,    0,    0, 0};                                         // no next IFD
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = exif.size() + 2;
    const std::string segment =
        std::string{char(0xFF), char(0xE1), char(length >> 8), char(length & 0xFF)} + exif;
    return jpeg.insert(2, segment); // right after the start of image
}

} // namespace testing_support
