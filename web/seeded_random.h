#pragma once

#include "quiz/quiz_state.h"

#include <cstdint>

namespace web {

// Draws that follow from the seed alone, the same with every standard
// library: std::mt19937 is fixed to the bit, its distributions are not.
quiz::RandomSource SeededRandom(std::uint32_t seed);

} // namespace web
