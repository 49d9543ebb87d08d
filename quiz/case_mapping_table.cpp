/*
 * Forwards both mappings to the run lookup in case_table, needing no Qt.
 */
#include "quiz/case_mapping.h"

#include "quiz/case_table.h"

namespace quiz::utf8 {

char32_t SimpleLower(char32_t code) {
    return case_table::Lower(code);
}

char32_t SimpleUpper(char32_t code) {
    return case_table::Upper(code);
}

} // namespace quiz::utf8
