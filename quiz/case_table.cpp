/*
 * Maps a code point by binary search in sorted runs; one outside them comes back unchanged.
 */
#include "quiz/case_table.h"

#include <algorithm>

namespace quiz::case_table {

namespace {

char32_t Map(std::span<const TRun> runs, char32_t code) {
    // The last run that starts at or before the code point.
    const auto after = std::upper_bound(runs.begin(), runs.end(), code,
                                        [](char32_t c, const TRun& run) { return c < run.first; });
    if (after == runs.begin())
        return code;
    const TRun& run = *(after - 1);
    // With first 0x100, step 2 and delta 1, 0x102 becomes 0x103, while 0x101 lies between two
    // steps and stays.
    if (code > run.last || (code - run.first) % run.step != 0)
        return code;
    return static_cast<char32_t>(static_cast<std::int32_t>(code) + run.delta);
}

} // namespace

char32_t Lower(char32_t code) {
    return Map(kLowerRuns, code);
}

char32_t Upper(char32_t code) {
    return Map(kUpperRuns, code);
}

} // namespace quiz::case_table
