#pragma once

#include <string>
#include <string_view>

namespace quiz {

// The picture's file name without folder: "Rote Bete" gives "rote_bete.jpg".
std::string PictureBaseName(std::string_view name);

// Full path of a vegetable's picture in "pics" below the working directory.
std::string PictureFileName(const std::string& name);

inline constexpr const char* kPictureFolder = "pics";

} // namespace quiz
