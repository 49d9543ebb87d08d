#include "quiz/utf8_text.h"

#include <gtest/gtest.h>

using quiz::utf8::Advance;
using quiz::utf8::ToLower;
using quiz::utf8::ToUpper;
using quiz::utf8::Trim;

TEST(Utf8Trim, RemovesExactlyTheTrimSet) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"  Möhre\t\r\n", "Möhre"},
        {"\xEF\xBB\xBFMöhre", "Möhre"},            // byte-order mark
        {std::string("\0\x1F\x7F", 3) + "a", "a"}, // C0 controls, DEL
        {"\xC2\x80\xC2\x9F\xC2\xA0"
         "a",
         "a"}, // C1 controls, no-break space
        {"\xE2\x80\x87\xE2\x80\x8E\xE2\x80\x8F"
         "a",
         "a"},                                    // figure space, direction marks
        {"Rübe\xE2\x80\xA6", "Rübe"},             // ellipsis goes
        {"Rübe\xE2\x80\xAF", "Rübe\xE2\x80\xAF"}, // narrow no-break space stays
        {"\xE3\x80\x80"
         "a",
         "\xE3\x80\x80"
         "a"},                                // ideographic space stays
        {"a \xE2\x80\x8B", "a \xE2\x80\x8B"}, // zero-width space stays
        {" \x80 ", "\x80"},                   // a stray byte stops trimming
        {" \xC2", "\xC2"},                    // so does a cut-off lead byte
        {" \xC0\xA0 ", "\xC0\xA0"},           // an overlong blank is no blank
        {" \t ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.in), c.out) << c.in;
}

TEST(Utf8Advance, CountsBrokenBytesOneByOne) {
    struct Case {
        std::string text;
        std::size_t chars, bytes;
    };
    const Case cases[] = {
        {"Möhre", 2, 3},        {"\xF0\x9F\xA5\x95x", 1, 4}, // four-byte character
        {"\xE2\x80x", 1, 1},    // lead byte without its second continuation
        {"\x80\xBF", 1, 1},     // stray continuation bytes
        {"\xF8\x80\x80", 1, 1}, // invalid lead byte
        {"ab", 5, 2},           // runs out first
    };
    for (const auto& c : cases)
        EXPECT_EQ(Advance(c.text, 0, c.chars), c.bytes) << c.text;
}

TEST(Utf8Case, UpperCasesShortCharactersAndSharpS) {
    EXPECT_EQ(ToUpper("Süßkartoffel"), "SÜSSKARTOFFEL");
    EXPECT_EQ(ToUpper("möhre äöü"), "MÖHRE ÄÖÜ");
    EXPECT_EQ(ToUpper("chicorée"), "CHICORÉE");
    EXPECT_EQ(ToUpper("ώ"), "Ώ"); // Greek, two bytes
    EXPECT_EQ(ToUpper("ẁ"), "ẁ"); // three bytes pass unchanged
    EXPECT_EQ(ToUpper("a\xC3"
                      "b\x80"),
              "A\xC3"
              "B\x80"); // broken bytes survive
}

TEST(Utf8Case, LowerCasesTheCasedScripts) {
    EXPECT_EQ(ToLower("ÄÖÜ ÀØÞ ×ß"), "äöü àøþ ×ß");
    EXPECT_EQ(ToLower("\xE1\xBA\x9E"), "ß"); // capital sharp s
    EXPECT_EQ(ToLower("IİΩЖԱ"), "iiωжա");    // no Turkish rule; Greek, Cyrillic, Armenian
    EXPECT_EQ(ToLower("Ა"), "ა");          // Georgian Mtavruli
    EXPECT_EQ(ToLower("ＡＢ"), "ＡＢ");      // fullwidth letters are outside the scripts
    EXPECT_EQ(ToLower("A\xFF"
                      "B"),
              "a\xFF"
              "b");
}
