/*
 * Reads a set folder into entries that carry the paths of their pictures, finds the set that comes
 * with the program, writes entries out as a table, and checks entries edited in memory. The list
 * rules come from CheckEntries, which the check of a whole folder builds on too. CheckEdited hands
 * it positions as line numbers and uses them to sort each message back to its entry and field.
 */
#include "tools/picture_set.h"

#include "pictures/fitted_picture.h"
#include "quiz/picture_file_name.h"
#include "tools/list_lines.h"
#include "tools/set_check.h"
#include "tools/utf8_path.h"

#include <QCoreApplication>

namespace bilder {

namespace fs = std::filesystem;

TSetReading ReadSet(const fs::path& folder) {
    TSetReading set;
    const TListReading list = ReadListLines(PathUtf8(folder / quiz::kVegetableListFile));
    set.problems = list.problems;
    for (TProblem& p : set.problems)
        p.file = PathUtf8(folder / Utf8Path(p.file));
    // After a bad layout the caller gets problems and no entries. A broken rule or a missing
    // picture, found further down, leaves the entries in place.
    if (!list.opened || !list.problems.empty())
        return set;
    TProblems rules = CheckEntries(list.entries, list.entryCount);
    set.problems.insert(set.problems.end(), rules.begin(), rules.end());
    for (const TListEntry& entry : list.entries) {
        TSetEntry kept{entry.vegetable, {}};
        const fs::path picture =
            folder / quiz::kPictureFolder / Utf8Path(quiz::PictureBaseName(entry.vegetable.Name));
        std::error_code error;
        if (!fs::is_regular_file(fs::status(picture, error)))
            set.problems.push_back({PathUtf8(picture), 0, 0, "Das Bild fehlt."});
        kept.picture.copy = picture;
        // A sharper source that is absent is not reported here, unlike the picture itself.
        kept.picture.copySharper = Utf8Path(pictures::SharperSourceOf(PathUtf8(picture)));
        set.entries.push_back(std::move(kept));
    }
    return set;
}

fs::path DefaultSetFolder(const fs::path& programFolder) {
    // The first folder holding the list wins, so a list beside the program hides one in ../run or
    // ../share.
    for (const fs::path& candidate : {programFolder, programFolder / ".." / "run",
                                      programFolder / ".." / "share" / "didirur"}) {
        std::error_code error;
        if (fs::is_regular_file(fs::status(candidate / quiz::kVegetableListFile, error)))
            return fs::weakly_canonical(candidate, error);
    }
    return {};
}

fs::path ShippedSetFolder() {
    return DefaultSetFolder(Utf8Path(QCoreApplication::applicationDirPath().toStdString()));
}

std::string SetTable(const std::vector<TSetEntry>& entries) {
    std::string table = "Name;zweiter Name;Gruppe\n";
    for (const TSetEntry& entry : entries)
        table += entry.vegetable.Name + ";" + entry.vegetable.AltName + ";" +
                 std::to_string(entry.vegetable.Group) + "\n";
    return table;
}

bool TSetProblems::Any() const {
    for (const TFieldProblems& entry : entries)
        if (entry.Any())
            return true;
    return !list.empty();
}

TSetProblems CheckEdited(const std::vector<TSetEntry>& entries) {
    TSetProblems problems;
    std::vector<TListEntry> listed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const quiz::TKnolli& v = entries[i].vegetable;
        problems.entries.push_back(CheckFields(v.Name, v.AltName, std::to_string(v.Group)));
        TListEntry entry;
        entry.vegetable = v;
        entry.line = i + 1;
        entry.parsed = !problems.entries.back().Any();
        listed.push_back(std::move(entry));
    }
    // Duplicates come with the line and column of the field they concern.
    for (const TProblem& p : CheckEntries(listed, listed.size())) {
        if (p.line == 0 || p.line > entries.size()) {
            problems.list.push_back(p.text);
            continue;
        }
        TFieldProblems& field = problems.entries[p.line - 1];
        std::string& text = p.column == quiz::kAltNameColumn ? field.altName : field.name;
        // The first message for a field stays, so what CheckFields found is not overwritten by a
        // duplicate.
        if (text.empty())
            text = p.text;
    }
    return problems;
}

} // namespace bilder
