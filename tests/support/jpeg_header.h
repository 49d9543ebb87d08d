#pragma once

// JPEG files that lie about themselves, made from honest ones.
#include <string>

namespace testing_support {

// The frame header (SOF0 for Huffman, SOF9 for arithmetic coding) made to
// claim another size than the data has.
std::string WithClaimedSize(std::string jpeg, int width, int height);

} // namespace testing_support
