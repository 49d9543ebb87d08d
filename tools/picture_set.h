#pragma once

#include "tools/problem.h"
#include "tools/set_writer.h"
#include "tools/table.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace bilder {

// A set folder as it is: its list's entries, each with its picture in pics/
// and its sharper source in pics-gross/ as the picture to copy.
struct TSetReading {
    std::vector<TSetEntry> entries;
    TProblems problems; // the list's layout, rules, and missing pictures
};
TSetReading ReadSet(const std::filesystem::path& folder);

// The set that comes with the quiz, found from the folder a program lies in
// as the program finds its data: beside it in the build's run folder, in
// ../run for the build's tools, or installed in ../share/didirur. Empty when
// there is none.
std::filesystem::path DefaultSetFolder(const std::filesystem::path& programFolder);

// DefaultSetFolder of the running program's folder.
std::filesystem::path ShippedSetFolder();

// The set's list as a table for build: a header, then "Name;zweiter
// Name;Gruppe" lines.
std::string SetTable(const std::vector<TSetEntry>& entries);

// The rules of the list for an edited entry, each broken rule in German
// beside the field it concerns: the name, the alternative name, the
// group. Whole-list rules (counts per group, duplicates) come in `list`.
struct TSetProblems {
    std::vector<TFieldProblems> entries; // one per entry
    std::vector<std::string> list;
    bool Any() const;
};
TSetProblems CheckEdited(const std::vector<TSetEntry>& entries);

} // namespace bilder
