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

} // namespace testing_support
