/*
 * Reads a table of vegetables line by line into sound rows and German problems. ReadTable trims a
 * line, lets Fields split it, and takes it either as a line in the list's fixed columns through
 * FixedEntry or as three or four separated fields. Both ways end in CheckFields, which also writes
 * the entry as a list line and reads it back. Rows and line problems are kept up to a limit and
 * counted beyond it, so a huge file cannot fill the memory with them.
 */
#include "tools/table.h"

#include "quiz/errors.h"
#include "quiz/utf8_text.h"
#include "tools/file_errors.h"
#include "tools/list_lines.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace bilder {

namespace utf8 = quiz::utf8;

namespace {

// The first fields of a line and how many there are: a line of a million
// semicolons is not kept a million times.
struct TFields {
    // ReadTable looks at no more than these: name, second name, group and "statt NAME".
    static constexpr std::size_t kKept = 4;
    std::vector<std::string_view> kept;
    std::size_t count = 0;
    std::size_t trailingEmpty = 0; // empty fields at the end of the line
};

// One tab anywhere makes the tab the separator, and semicolons are then part of the fields. The
// views point into `line` and last no longer than its text.
TFields Fields(std::string_view line) {
    const char separator = line.find('\t') != std::string_view::npos ? '\t' : ';';
    TFields fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        std::string_view field =
            utf8::Trim(line.substr(start, end == std::string_view::npos ? line.npos : end - start));
        // Spreadsheets quote a field now and then.
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = utf8::Trim(field.substr(1, field.size() - 2));
        if (fields.kept.size() < TFields::kKept)
            fields.kept.push_back(field);
        ++fields.count;
        fields.trailingEmpty = field.empty() ? fields.trailingEmpty + 1 : 0;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Trailing empty columns of a spreadsheet do not count.
    const std::size_t dropped =
        std::min(fields.trailingEmpty, fields.count - std::min<std::size_t>(fields.count, 3));
    fields.count -= dropped;
    // Keeps `kept` no longer than `count`, so that it holds exactly the smaller of `count` and
    // kKept.
    if (fields.kept.size() > fields.count)
        fields.kept.resize(fields.count);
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

// A table of the quiz's 50 vegetables, with room for a list that is too
// long; the rest is only counted.
constexpr std::size_t kKeptRows = 2 * quiz::kVegetableCount;
// Problems of single lines beyond this number are only counted, and ReadTable sums them up in one
// last problem.
constexpr std::size_t kKeptProblems = 100;

constexpr std::string_view kInstead = "statt ";

// A line of the list as the quiz reads it: the group digit in its column,
// the last character of the line. Its entry, or none when it is not one.
std::optional<quiz::TKnolli> FixedEntry(std::string_view line) {
    // The line comes trimmed, so its number of characters is the column of the last one. In
    // well-formed UTF-8 a byte from '1' to '3' is a whole character, since the bytes of longer
    // ones are 0x80 or above.
    if (!WellFormed(line) || CharCount(line) != quiz::kGroupColumn)
        return std::nullopt;
    const char group = line.back();
    if (group < '1' || group > '3')
        return std::nullopt;
    quiz::TKnolli entry;
    try {
        quiz::ParseVegetableLine(line, entry);
    } catch (const quiz::ConversionError&) {
        return std::nullopt;
    }
    // A fault here gives no message of its own: ReadTable goes on to treat the line as separated
    // fields and reports their number.
    if (entry.Name.empty() || CheckFields(entry.Name, entry.AltName, std::string(1, group)).Any())
        return std::nullopt;
    return entry;
}

} // namespace

TFieldProblems CheckFields(std::string_view name, std::string_view altName,
                           std::string_view group) {
    TFieldProblems faults;
    if (name.empty())
        faults.name = "Der Name fehlt.";
    // Each tuple pairs a field with its German label and the place for its fault. Length is
    // counted in characters, so "Möhre" has five although it takes six bytes.
    for (const auto& [field, what, fault] :
         {std::tuple{name, "Der Name", &faults.name},
          std::tuple{altName, "Der zweite Name", &faults.altName}})
        if (CharCount(field) > quiz::kFieldWidth)
            *fault = std::string(what) + " " + Quoted(field) + " hat " +
                     std::to_string(CharCount(field)) + " Zeichen; die Liste erlaubt höchstens 20.";
    if (group.size() != 1 || group[0] < '1' || group[0] > '3')
        faults.group = "Die Gruppe muss 1, 2 oder 3 sein, nicht " + Quoted(group) + ".";
    // The test below needs a name and a valid digit: group[0] - '0' turns '2' into 2.
    if (faults.Any())
        return faults;
    // Written and read back with the quiz's own cutter: what cannot come
    // back unchanged would be a wrong line in the list.
    quiz::TKnolli vegetable{std::string(name), std::string(altName), group[0] - '0'};
    quiz::TKnolli back;
    try {
        // Trimmed because ReadTable also trims a line before FixedEntry parses it.
        quiz::ParseVegetableLine(utf8::Trim(ListLine(vegetable)), back);
    } catch (const quiz::ConversionError&) {
    }
    if (back.Name != vegetable.Name || back.AltName != vegetable.AltName ||
        back.Group != vegetable.Group)
        faults.name = "Dieser Eintrag lässt sich nicht in die festen Spalten der Liste schreiben.";
    return faults;
}

TTable ReadTable(const std::string& path, const std::string& shownName) {
    TTable table;
    // Stays true over blank lines and comments, so a header may follow them.
    bool firstRow = true;
    std::size_t unshown = 0;
    auto onLine = [&](std::string_view raw, std::size_t number) {
        const std::string_view line = utf8::Trim(raw); // also drops a byte-order mark
        if (line.empty() || line.front() == '#')
            return;
        auto problem = [&](std::string text) {
            if (table.problems.size() < kKeptProblems)
                table.problems.push_back({shownName, number, 0, std::move(text)});
            else
                ++unshown;
        };
        const TFields split = Fields(line);
        const std::vector<std::string_view>& fields = split.kept;
        // A count of three or more guarantees that fields[2] was kept. This comes before the UTF-8
        // test, so a header with badly encoded other columns is still skipped.
        const bool header = firstRow && split.count >= 3 && utf8::ToLower(fields[2]) == "gruppe";
        firstRow = false;
        if (header)
            return;
        if (!WellFormed(line)) {
            problem("Ungültiges UTF-8: die Tabelle muss als UTF-8 gespeichert sein (in "
                    "Tabellenprogrammen etwa "
                    "»CSV UTF-8«).");
            return;
        }
        // Only a line without any separator has a count of one, so a line with a semicolon or tab
        // is never tried as fixed columns.
        if (std::optional<quiz::TKnolli> fixed; split.count == 1 && (fixed = FixedEntry(line))) {
            if (table.rows.size() < kKeptRows) {
                TTableRow row;
                row.line = number;
                row.vegetable = std::move(*fixed);
                table.rows.push_back(std::move(row));
            }
            ++table.rowCount;
            return;
        }
        // A fourth field that is anything but "statt " and a name fails here, and the message then
        // gives the count as 4.
        const bool instead = split.count == 4 && fields[3].starts_with(kInstead) &&
                             !utf8::Trim(fields[3].substr(kInstead.size())).empty();
        if (split.count != 3 && !instead) {
            problem("Erwartet werden drei Felder, Name;zweiter Name;Gruppe, getrennt durch "
                    "Semikolon oder Tabulator; "
                    "hier sind es " +
                    std::to_string(split.count) + ".");
            return;
        }
        TTableRow row;
        row.line = number;
        const TFieldProblems faults = CheckFields(fields[0], fields[1], fields[2]);
        // One line can add up to three problems, one for each faulty field.
        for (const std::string* text : {&faults.name, &faults.altName, &faults.group})
            if (!text->empty())
                problem(*text);
        if (faults.Any())
            return;
        row.vegetable.Name = fields[0];
        row.vegetable.AltName = fields[1];
        row.vegetable.Group = fields[2][0] - '0';
        if (split.count == 4)
            row.replaces = std::string(utf8::Trim(fields[3].substr(kInstead.size())));
        if (table.rows.size() < kKeptRows)
            table.rows.push_back(std::move(row));
        // Also counts rows past kKeptRows, so a caller can tell from it that the table is too
        // long.
        ++table.rowCount;
    };
    // Opened here, for a German reason when it fails.
    quiz::TOpenedFile opened = quiz::OpenRegularFile(path);
    if (!opened.file) {
        table.problems.push_back({shownName, 0, 0, OpenProblem(opened)});
        return table;
    }
    try {
        // If reading breaks off, the rows and problems gathered so far stay in the table beside
        // this one.
        quiz::ForEachLine(std::move(opened), onLine);
    } catch (const quiz::TextFileError& e) {
        table.problems.push_back(
            {shownName, 0, 0, std::string("lässt sich nicht lesen: ") + e.what()});
    }
    if (unshown)
        table.problems.push_back({shownName, 0, 0,
                                  "Dazu " + std::to_string(unshown) +
                                      " weitere fehlerhafte Zeilen, hier nicht gezeigt."});
    return table;
}

} // namespace bilder
