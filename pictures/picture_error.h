#pragma once

#include <stdexcept>

namespace pictures {

// A picture file could not be opened, read or decoded.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decoding a sound picture needed memory that was not there.
class PictureOutOfMemory : public PictureError {
public:
    PictureOutOfMemory() : PictureError("Out of memory") {}
};

} // namespace pictures
