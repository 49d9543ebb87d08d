#pragma once

#include <cstdint>
#include <span>

// QChar's simple case mappings as runs of code points that move by the same
// distance. The runs are written by gen/case_table_gen from QtCore at build
// time, so that the browser edition maps exactly as the desktop does.
namespace quiz::case_table {

// first, first + step, ... up to last each map to themselves plus delta; the
// code points in between a step of 2 map to themselves.
struct TRun {
    char32_t first;
    char32_t last;
    std::uint32_t step; // 1 or 2
    std::int32_t delta;
};

// Sorted by first, not overlapping. Defined in the generated source.
extern const std::span<const TRun> kLowerRuns;
extern const std::span<const TRun> kUpperRuns;

char32_t Lower(char32_t code);
char32_t Upper(char32_t code);

} // namespace quiz::case_table
