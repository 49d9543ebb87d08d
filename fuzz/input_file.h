#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// The input as a regular file, for code that reads by path: one file in
// memory, rewritten for every input. Returns its path.
std::string AsFile(const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
