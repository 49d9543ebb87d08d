/*
 * Forwards each code point to QChar's static functions, keeping no state.
 */
#include "quiz/case_mapping.h"

#include <QChar>

namespace quiz::utf8 {

char32_t SimpleLower(char32_t code) {
    return QChar::toLower(code);
}

char32_t SimpleUpper(char32_t code) {
    return QChar::toUpper(code);
}

} // namespace quiz::utf8
