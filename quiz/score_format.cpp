#include "quiz/score_format.h"

#include <cmath>

namespace quiz {

std::string FormatCount(std::int32_t n, const std::string& suffix) {
    // One blank, two more below 10 or one more below 100, and a last one in
    // place of an empty suffix.
    std::size_t blanks = 1 + (n < 10 ? 2 : n < 100 ? 1 : 0) + (suffix.empty() ? 1 : 0);
    std::string s(blanks, ' ');
    s += std::to_string(n);
    s += suffix;
    return s;
}

std::int32_t SuccessRate(std::int32_t correct, std::int32_t questions) {
    if (questions == 0)
        return 0;
    // Divide first: 23 of 40 is 57.49999999999999 and must stay 57.
    const double quotient = static_cast<double>(correct) / questions;
    return static_cast<std::int32_t>(std::nearbyint(quotient * 100.0));
}

} // namespace quiz
