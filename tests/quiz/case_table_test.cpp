// The browser edition has no QtCore: its case table must map every code point
// exactly as QChar does on the desktop, which utf8_text asks for both.
#include "quiz/case_table.h"

#include <QChar>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

template <typename Table, typename Qt> std::string Differences(Table table, Qt qt) {
    std::string first;
    int count = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        const char32_t want = qt(code);
        const char32_t got = table(code);
        if (got == want)
            continue;
        if (++count <= 5) {
            char line[64];
            std::snprintf(line, sizeof line, " U+%04X: %04X, QChar %04X;", unsigned(code),
                          unsigned(got), unsigned(want));
            first += line;
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " differ:" + first;
}

} // namespace

TEST(CaseTable, LowerIsQCharsForEveryCodePoint) {
    EXPECT_EQ(Differences(quiz::case_table::Lower, [](char32_t c) { return QChar::toLower(c); }),
              "");
}

TEST(CaseTable, UpperIsQCharsForEveryCodePoint) {
    EXPECT_EQ(Differences(quiz::case_table::Upper, [](char32_t c) { return QChar::toUpper(c); }),
              "");
}
