// The picture tool's table reader on any bytes: every kept row fits the list.
#include "input_file.h"

#include "quiz/utf8_text.h"
#include "quiz/vegetable_list.h"
#include "tools/list_lines.h"
#include "tools/table.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bilder::TTable table = bilder::ReadTable(fuzzing::AsFile(data, size), "tabelle.csv");
    if (table.rows.size() > table.rowCount)
        std::abort();
    for (const bilder::TTableRow& row : table.rows) {
        quiz::TKnolli back;
        quiz::ParseVegetableLine(quiz::utf8::Trim(bilder::ListLine(row.vegetable)), back);
        if (back.Name != row.vegetable.Name || back.Group != row.vegetable.Group)
            std::abort();
    }
    return 0;
}
