#pragma once

#include "quiz/file_path.h"

#include <string_view>

namespace web {

// The list handed over as bytes, as a stream the loader reads like an opened
// file. The bytes must outlive the stream.
quiz::TOpenedFile OpenListBytes(std::string_view bytes);

// What the loader gets for a list that is not there at all.
quiz::TOpenedFile MissingList();

} // namespace web
