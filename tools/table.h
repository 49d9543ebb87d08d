#pragma once

#include "quiz/vegetable_list.h"
#include "tools/problem.h"

#include <string>
#include <vector>

namespace bilder {

struct TTableRow {
    quiz::TKnolli vegetable;
    std::size_t line = 0;
    std::string replaces; // "statt NAME": the base set's vegetable it replaces
};

struct TTable {
    std::vector<TTableRow> rows; // the first of the sound rows
    std::size_t rowCount = 0;    // all sound rows, also those not kept
    TProblems problems;
};

// Why one vegetable cannot be a line of the list, field by field, in
// German; empty for a field that is fine. A name that its fixed columns
// could not give back unchanged is the name's problem.
struct TFieldProblems {
    std::string name, altName, group;
    bool Any() const { return !name.empty() || !altName.empty() || !group.empty(); }
};
TFieldProblems CheckFields(std::string_view name, std::string_view altName, std::string_view group);

// Reads the adult's simple table: one vegetable a line, "Name;zweiter
// Name;Gruppe", fields separated by semicolons or tabs (as spreadsheets
// export them), the second name may be empty. Blank lines and lines starting
// with # are skipped, and so is a first line whose third field is "Gruppe".
// A line of the list itself, in its fixed columns, is read as well, so
// that a set's didirur.txt serves as a table. A fourth field "statt NAME"
// names the vegetable of the base set that a new one takes the place of.
TTable ReadTable(const std::string& path, const std::string& shownName);

} // namespace bilder
