#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bilder {

// One thing wrong with a data folder or a table, in German, with its place.
struct TProblem {
    std::string file;       // as the adult sees it: "didirur.txt", "pics/moehre.jpg"
    std::size_t line = 0;   // from 1; 0 when the problem has no line
    std::size_t column = 0; // in characters from 1, as an editor counts; 0 for none
    std::string text;
};

using TProblems = std::vector<TProblem>;

// "didirur.txt, Zeile 3, Spalte 43: text"
std::string Describe(const TProblem& problem);

} // namespace bilder
