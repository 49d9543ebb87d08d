/*
 * Builds a table of sample vegetables, turns tables into list text and makes names for tests.
 * WriteList passes a table through ListText and ListLine to Pad, which sets the column widths.
 */
#include "support/standard_table.h"

#include "support/temp_dir.h"

#include <cctype>
#include <cstdio>

namespace testing_support {

quiz::TDidirur StandardTable() {
    quiz::TDidirur table{};
    for (int i = 0; i < 50; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Gemüse %02d", i);
        // Slots 0 to 14 get group 1, 15 to 29 group 2 and 30 to 49 group 3.
        table[static_cast<std::size_t>(i)] = {name, "", i < 15 ? 1 : i < 30 ? 2 : 3};
    }
    table[0] = {"Möhre", "Karotte", 1};
    table[1] = {"Süßkartoffel", "", 1};
    return table;
}

std::string Pad(std::string text, std::size_t width) {
    std::size_t chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted: Möhre has 6 bytes but 5 characters and
    // gets 15 blanks at width 20.
    for (const unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    return text + std::string(width > chars ? width - chars : 0, ' ');
}

std::string ListLine(const std::string& name, const std::string& alt, char group) {
    return Pad(name, 20) + Pad(alt, 20) + group;
}

std::string ListText(const quiz::TDidirur& table) {
    std::string text;
    for (const auto& entry : table)
        text += ListLine(entry.Name, entry.AltName, static_cast<char>('0' + entry.Group)) + "\r\n";
    return text;
}

void WriteList(const quiz::TDidirur& table) {
    WriteFile(quiz::kVegetableListFile, ListText(table));
}

std::string FixtureName(int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string("Rübe ") + digits;
}

std::string TestName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace testing_support
