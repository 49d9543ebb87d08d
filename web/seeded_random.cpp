#include "web/seeded_random.h"

#include <memory>
#include <random>

namespace web {

quiz::RandomSource SeededRandom(std::uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) {
        if (n <= 0)
            return 0; // outside [0, n): the quiz refuses it
        // Rejection keeps every value of [0, n) equally likely.
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
        std::uint64_t value;
        do
            value = (*engine)();
        while (value >= limit);
        return static_cast<int>(value % range);
    };
}

} // namespace web
