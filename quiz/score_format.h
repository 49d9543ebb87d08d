#pragma once

#include <cstdint>
#include <string>

namespace quiz {

// Right-aligns a score: five columns for plain numbers, four plus the suffix.
std::string FormatCount(std::int32_t n, const std::string& suffix);

// Percentage of right answers, rounded to nearest with ties to even.
std::int32_t SuccessRate(std::int32_t correct, std::int32_t questions);

} // namespace quiz
