#pragma once

// The vegetable table most tests play with, and list files laid out by hand.
#include "quiz/vegetable_list.h"

#include <cstddef>
#include <string>

namespace testing_support {

// Entries 0-14 group 1, 15-29 group 2, 30-49 group 3. Entry 0 is "Möhre"
// with the other name "Karotte", entry 1 "Süßkartoffel", the rest "Gemüse NN".
quiz::TDidirur StandardTable();

// Pads well-formed UTF-8 text with blanks to `width` characters.
std::string Pad(std::string text, std::size_t width);
// One list line: the name in characters 1-20, the other name in 21-40, the
// group in 41.
std::string ListLine(const std::string& name, const std::string& alt, char group);
// The table as a list file, one line per entry, CR LF at each end.
std::string ListText(const quiz::TDidirur& table);
// ListText as "didirur.txt" in the working directory.
void WriteList(const quiz::TDidirur& table);

// "Rübe 07" and the like: the names of the tools' test sets.
std::string FixtureName(int number);
// A case's description as a test name: "too few of group 1" -> "too_few_of_group_1".
std::string TestName(const char* description);

} // namespace testing_support
