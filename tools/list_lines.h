#pragma once

#include "quiz/vegetable_list.h"
#include "tools/problem.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bilder {

struct TListEntry {
    quiz::TKnolli vegetable;
    std::size_t line = 0; // line number in the file
    std::size_t lead = 0; // characters trimmed off the start: columns as written are lead + n
    bool parsed = false;  // false when the group digit could not be read
};

struct TListReading {
    std::vector<TListEntry> entries; // the entries of the file, also some past the 50th
    std::size_t entryCount = 0;      // all of them, also those not kept
    TProblems problems;              // layout problems, each with line and column
    bool opened = false;
};

// Reads a list file line by line with the core's line splitter and line
// cutter, and explains each layout fault in terms of the columns an editor shows.
TListReading ReadListLines(const std::string& path);

// »text«, with control characters written out and a very long text cut short.
std::string Quoted(std::string_view text);

// Number of characters as the loader counts them.
std::size_t CharCount(std::string_view text);

// One list line in fixed columns: name padded to 20 characters, the
// alternative name to 20, then the group digit.
std::string ListLine(const quiz::TKnolli& vegetable);

} // namespace bilder
