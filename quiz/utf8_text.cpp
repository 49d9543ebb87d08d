/*
 * Decodes UTF-8 one character at a time and builds trimming, searching and case mapping on that.
 * CharAt is the one decoder: Advance, Trim, FindKept and both case mappers step forward by the
 * length it reports, so they agree on where characters begin. What CharAt marks as not well-formed
 * is kept by trimming and copied byte for byte by case mapping.
 */
#include "quiz/utf8_text.h"

#include "quiz/case_mapping.h"

namespace quiz::utf8 {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Only ToLower asks this: a letter outside these blocks, such as the fullwidth A at U+FF21, is
// copied with its case unchanged.
bool IsInCasedScript(char32_t u) {
    return u < 0x0590                      // Latin, IPA, Greek, Cyrillic, Armenian
           || (u >= 0x10A0 && u < 0x1100)  // Georgian
           || (u >= 0x1C80 && u < 0x1CC0)  // Cyrillic Extended-C, Georgian Mtavruli
           || (u >= 0x1E00 && u < 0x2000)  // Latin Extended Additional, Greek Extended
           || (u >= 0x2C60 && u < 0x2C80)  // Latin Extended-C
           || (u >= 0x2D00 && u < 0x2D30)  // Georgian Supplement
           || (u >= 0xA640 && u < 0xA6A0)  // Cyrillic Extended-B
           || (u >= 0xA720 && u < 0xA800)  // Latin Extended-D
           || (u >= 0xAB30 && u < 0xAB70); // Latin Extended-E
}

constexpr char32_t kSharpS = 0xDF;
constexpr char32_t kCapitalIWithDot = 0x130;

} // namespace

bool IsTrimmable(const Char& c) {
    // A stray byte 0x85 carries 0x85 as its code and would pass for a C1 control below, so broken
    // bytes are turned away first.
    if (!c.wellFormed)
        return false;
    const char32_t u = c.code;
    // ParseVegetableLine tests ASCII bytes itself with these same limits (up to 0x20, and 0x7F); a
    // change to them must be made there too.
    return u <= 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0x2007 || u == 0x200E || u == 0x200F ||
           u == 0x2026 || u == 0xFEFF;
}

Char CharAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {1, lead, false}; // stray continuation byte or 0xF8-0xFF
    }
    if (text.size() - pos < length)
        return {1, lead, false};
    // A failure reports length 1, so the next call starts right after the lead byte: E2 41 gives a
    // broken E2 and then a normal A.
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(b))
            return {1, lead, false};
        // For C3 B6 the lead leaves 0x03, and 0x03 << 6 | 0x36 is 0xF6, ö.
        code = (code << 6) | (b & 0x3F);
    }
    // Indexed by length. C0 80 decodes to 0, below 0x80, so it is not well-formed, yet it keeps
    // length 2 and its bytes stay together.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed =
        code >= kShortest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return {length, code, wellFormed};
}

std::size_t Advance(std::string_view text, std::size_t pos, std::size_t count) {
    while (count > 0 && pos < text.size()) {
        pos += CharAt(text, pos).length;
        --count;
    }
    return pos;
}

std::string_view Trim(std::string_view text) {
    std::size_t first = text.size();
    std::size_t last = 0;
    // Character boundaries only exist from the left, so one forward pass
    // finds both ends.
    for (std::size_t pos = 0; pos < text.size();) {
        const Char c = CharAt(text, pos);
        if (!IsTrimmable(c)) {
            // text.size() stands for "nothing kept yet", which no real pos in this loop can equal.
            if (first == text.size())
                first = pos;
            last = pos + c.length;
        }
        pos += c.length;
    }
    // With two blanks, ü and a blank, first is 2 and last is 4, giving the two bytes of ü.
    return first == text.size() ? std::string_view{} : text.substr(first, last - first);
}

std::size_t FindKept(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        const Char c = CharAt(text, pos);
        if (!IsTrimmable(c))
            return pos;
        pos += c.length;
    }
    return text.size();
}

// Takes u as a valid code point without checking it. U+1E9E becomes E1 BA 9E.
void Append(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Char c = CharAt(text, pos);
        if (c.wellFormed && c.code == kCapitalIWithDot)
            out += 'i'; // Qt leaves it alone for its full mapping; the simple one is i
        else if (c.wellFormed && IsInCasedScript(c.code))
            Append(out, SimpleLower(c.code));
        else
            out.append(text.substr(pos, c.length));
        pos += c.length;
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t pos = 0; pos < text.size();) {
        const Char c = CharAt(text, pos);
        // Must come before the two-byte branch, which ß would also enter and where one character
        // can only become one other.
        if (c.wellFormed && c.code == kSharpS)
            out += "SS";
        else if (c.wellFormed && c.length <= 2)
            Append(out, SimpleUpper(c.code));
        else
            out.append(text.substr(pos, c.length));
        pos += c.length;
    }
    return out;
}

} // namespace quiz::utf8
