#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {

// A picture file could not be opened, read or decoded.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file at a UTF-8 path. Throws PictureError with
// "Unable to open file "<path>": <the system's text for the error>".
std::vector<unsigned char> ReadFileBytes(const std::string& path);

} // namespace pictures
