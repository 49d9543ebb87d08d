#pragma once

// JPEG files that lie about themselves, made from honest ones.
#include <string>

namespace testing_support {

// The frame header (SOF0 for Huffman, SOF9 for arithmetic coding) made to
// claim another size than the data has.
std::string WithClaimedSize(std::string jpeg, int width, int height);

// The JPEG with an EXIF block before its other segments that tells viewers
// to turn it: orientation 6 is "turn 90 degrees clockwise to show".
std::string WithExifOrientation(std::string jpeg, int orientation);

} // namespace testing_support
