#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text worked on byte by byte, so that broken bytes survive unchanged.
namespace quiz::utf8 {

struct Char {
    std::size_t length; // bytes taken by this character, at least 1
    char32_t code;      // the code point; meaningful only when wellFormed
    bool wellFormed;    // a shortest-form encoding of a valid code point
};

// The character that starts at byte `pos` (pos < text.size()). Its length
// follows the lead byte alone: a lead byte without its full run of
// continuation bytes counts as one character by itself.
Char CharAt(std::string_view text, std::size_t pos);

// Byte offset reached after stepping over `count` characters from `pos`,
// or text.size() when the text ends first.
std::size_t Advance(std::string_view text, std::size_t pos, std::size_t count);

// Removes blanks, control characters and a few invisible marks from both ends.
std::string_view Trim(std::string_view text);

// Whether Trim removes this character at an end of the text.
bool IsTrimmable(const Char& c);

// Byte offset of the first character at or after `pos` that Trim keeps, or
// text.size() when there is none.
std::size_t FindKept(std::string_view text, std::size_t pos);

// Simple lower-case mapping of Latin, Greek, Cyrillic, Armenian and Georgian.
std::string ToLower(std::string_view text);

// Upper-cases ASCII and two-byte characters; ß becomes "SS".
std::string ToUpper(std::string_view text);

void Append(std::string& out, char32_t code);

} // namespace quiz::utf8
