#include "tools/table.h"

#include "quiz/errors.h"
#include "quiz/utf8_text.h"
#include "tools/list_lines.h"

namespace bilder {

namespace utf8 = quiz::utf8;

namespace {

std::vector<std::string> Fields(std::string_view line) {
    const char separator = line.find('\t') != std::string_view::npos ? '\t' : ';';
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        std::string_view field =
            utf8::Trim(line.substr(start, end == std::string_view::npos ? line.npos : end - start));
        // Spreadsheets quote a field now and then.
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = utf8::Trim(field.substr(1, field.size() - 2));
        fields.emplace_back(field);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    while (fields.size() > 3 && fields.back().empty()) // trailing empty columns of a spreadsheet
        fields.pop_back();
    return fields;
}

bool WellFormed(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::Char c = utf8::CharAt(text, pos);
        if (!c.wellFormed)
            return false;
        pos += c.length;
    }
    return true;
}

} // namespace

TTable ReadTable(const std::string& path, const std::string& shownName) {
    TTable table;
    bool firstRow = true;
    auto onLine = [&](std::string_view raw, std::size_t number) {
        const std::string_view line = utf8::Trim(raw); // also drops a byte-order mark
        if (line.empty() || line.front() == '#')
            return;
        auto problem = [&](std::string text) {
            table.problems.push_back({shownName, number, 0, std::move(text)});
        };
        const std::vector<std::string> fields = Fields(line);
        const bool header = firstRow && fields.size() >= 3 && utf8::ToLower(fields[2]) == "gruppe";
        firstRow = false;
        if (header)
            return;
        if (!WellFormed(line)) {
            problem("Ungültiges UTF-8: die Tabelle muss als UTF-8 gespeichert sein (in "
                    "Tabellenprogrammen etwa "
                    "»CSV UTF-8«).");
            return;
        }
        if (fields.size() != 3) {
            problem("Erwartet werden drei Felder, Name;zweiter Name;Gruppe, getrennt durch "
                    "Semikolon oder Tabulator; "
                    "hier sind es " +
                    std::to_string(fields.size()) + ".");
            return;
        }
        TTableRow row;
        row.line = number;
        row.vegetable.Name = fields[0];
        row.vegetable.AltName = fields[1];
        bool ok = true;
        if (row.vegetable.Name.empty()) {
            problem("Der Name fehlt.");
            ok = false;
        }
        for (const auto& [field, what] :
             {std::pair{&fields[0], "Der Name"}, std::pair{&fields[1], "Der zweite Name"}})
            if (CharCount(*field) > quiz::kFieldWidth) {
                problem(std::string(what) + " »" + *field + "« hat " +
                        std::to_string(CharCount(*field)) +
                        " Zeichen; die Liste erlaubt höchstens 20.");
                ok = false;
            }
        const std::string& group = fields[2];
        if (group.size() != 1 || group[0] < '1' || group[0] > '3') {
            problem("Die Gruppe muss 1, 2 oder 3 sein, nicht »" + group + "«.");
            ok = false;
        } else {
            row.vegetable.Group = group[0] - '0';
        }
        if (!ok)
            return;
        // Written and read back with the quiz's own cutter: what cannot come
        // back unchanged would be a wrong line in the list.
        quiz::TKnolli back;
        try {
            quiz::ParseVegetableLine(utf8::Trim(ListLine(row.vegetable)), back);
        } catch (const quiz::ConversionError&) {
        }
        if (back.Name != row.vegetable.Name || back.AltName != row.vegetable.AltName ||
            back.Group != row.vegetable.Group) {
            problem("Dieser Eintrag lässt sich nicht in die festen Spalten der Liste schreiben.");
            return;
        }
        table.rows.push_back(std::move(row));
    };
    try {
        quiz::ForEachLine(path, onLine);
    } catch (const quiz::TextFileError& e) {
        table.problems.push_back(
            {shownName, 0, 0, std::string("lässt sich nicht lesen: ") + e.what()});
    }
    return table;
}

} // namespace bilder
