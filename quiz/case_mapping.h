#pragma once

// One code point's simple (one-to-one) case mapping, as QChar gives it. The
// desktop asks QtCore; the browser edition, which has no Qt, a table written
// from QChar at build time (case_table.h).
namespace quiz::utf8 {

char32_t SimpleLower(char32_t code);
char32_t SimpleUpper(char32_t code);

} // namespace quiz::utf8
