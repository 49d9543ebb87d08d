#pragma once

#include "quiz/vegetable_list.h"
#include "tools/problem.h"

#include <string>
#include <vector>

namespace bilder {

struct TTableRow {
    quiz::TKnolli vegetable;
    std::size_t line = 0;
};

struct TTable {
    std::vector<TTableRow> rows; // the first of the sound rows
    std::size_t rowCount = 0;    // all sound rows, also those not kept
    TProblems problems;
};

// Reads the adult's simple table: one vegetable a line, "Name;zweiter
// Name;Gruppe", fields separated by semicolons or tabs (as spreadsheets
// export them), the second name may be empty. Blank lines and lines starting
// with # are skipped, and so is a first line whose third field is "Gruppe".
TTable ReadTable(const std::string& path, const std::string& shownName);

} // namespace bilder
