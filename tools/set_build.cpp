#include "tools/set_build.h"

#include "quiz/picture_file_name.h"
#include "tools/file_errors.h"
#include "tools/list_lines.h"
#include "tools/picture_file.h"
#include "tools/picture_render.h"
#include "tools/picture_set.h"
#include "tools/set_check.h"
#include "tools/set_writer.h"
#include "tools/table.h"
#include "tools/utf8_path.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bilder {

namespace fs = std::filesystem;

namespace {

const char* const kSuffixes[] = {"jpg", "jpeg", "png", "svg"};

// File names compared as an adult means them: regardless of case, and with
// accents composed the same way whatever the file system did to them.
std::string Loose(const std::string& name) {
    return QString::fromStdString(name)
        .normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .toStdString();
}

void Print(std::ostream& out, const TProblems& problems) {
    for (const TProblem& p : problems)
        out << Describe(p) << '\n';
}

int Refuse(std::ostream& out, const TProblems& problems) {
    Print(out, problems);
    out << "Nichts geschrieben.\n";
    return 1;
}

struct TSource {
    std::vector<fs::path> regular;
    std::vector<std::pair<fs::path, quiz::TFileKind>> other; // pipes, devices, folders
};

// What the table, or the base set with the table's rows, would be as a
// list, judged by the list's own rules before anything is rendered: the
// places are the table's lines, and a base entry's line in the base list.
// `rowOf` holds the table row of each entry that comes from the table.
TProblems CheckAsList(const std::vector<TSetEntry>& entries,
                      const std::vector<const TTableRow*>& rowOf, std::size_t count,
                      const std::string& tableName, const std::string& baseName) {
    const auto lineOf = [&rowOf](std::size_t i) { return rowOf[i] ? rowOf[i]->line : i + 1; };
    std::vector<TListEntry> listed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TListEntry entry;
        entry.vegetable = entries[i].vegetable;
        entry.line = lineOf(i);
        entry.parsed = true;
        listed.push_back(std::move(entry));
    }
    TProblems problems = CheckEntries(listed, count);
    // A line of both the table and the base list is the table's: that is
    // what the adult edits.
    for (TProblem& p : problems) {
        bool inTable = p.line == 0, inBase = false;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (lineOf(i) == p.line)
                (rowOf[i] ? inTable : inBase) = true;
        p.file = inTable || !inBase ? tableName : baseName;
        p.column = 0;
    }
    return problems;
}

// The base set's entry a table row stands for: by its "statt" name, else
// by its own name. entries.size() when there is none.
std::size_t BaseEntryOf(const TTableRow& row, const std::vector<TSetEntry>& base) {
    const std::string wanted = Loose(row.replaces.empty() ? row.vegetable.Name : row.replaces);
    for (std::size_t i = 0; i < base.size(); ++i)
        if (Loose(base[i].vegetable.Name) == wanted)
            return i;
    return base.size();
}

} // namespace

int BuildSet(const fs::path& tablePath, const fs::path& sources, const fs::path& targetFolder,
             std::ostream& out, const fs::path& basis) {
    std::error_code error;
    const fs::path target = TargetFolder(targetFolder, error);
    if (error)
        return Refuse(out,
                      {{PathUtf8(targetFolder), 0, 0,
                        "Der Zielordner lässt sich nicht finden: " + GermanReason(error) + "."}});
    const std::string tableName = PathUtf8(tablePath.filename());
    TTable table = ReadTable(PathUtf8(tablePath), tableName);
    TProblems problems = table.problems;

    const fs::file_status sourceStatus = fs::status(sources, error);
    TFolderListing listing;
    if (!fs::exists(sourceStatus))
        problems.push_back(
            {PathUtf8(sources), 0, 0,
             Unreachable(sourceStatus, error)
                 ? "Der Bilderordner lässt sich nicht öffnen: " + GermanReason(error) + "."
                 : "Diesen Bilderordner gibt es nicht."});
    else if (!fs::is_directory(sourceStatus))
        problems.push_back({PathUtf8(sources), 0, 0,
                            "Das ist kein Ordner, sondern " + KindText(sourceStatus) + "."});
    else if (listing = ListFolder(sources); !listing.problem.empty())
        problems.push_back({PathUtf8(sources), 0, 0, listing.problem});

    const TTargetState targetState = ExamineTarget(target);
    const bool targetExists = targetState.exists;
    if (targetState.problem)
        problems.push_back(*targetState.problem);
    TSetReading base;
    if (!basis.empty()) {
        base = ReadSet(basis);
        if (!base.problems.empty()) {
            out << "Der Grundsatz " << PathUtf8(basis) << " ist nicht in Ordnung:\n";
            problems.insert(problems.end(), base.problems.begin(), base.problems.end());
        }
    }
    if (!problems.empty())
        return Refuse(out, problems);

    // The new list: the table's rows, or the base set with the table's rows
    // in the places of the entries they replace and any others at its end.
    std::vector<TSetEntry> entries = base.entries;
    std::vector<const TTableRow*> rowOf(entries.size(), nullptr);
    for (const TTableRow& row : table.rows) {
        std::size_t at = basis.empty() ? entries.size() : BaseEntryOf(row, base.entries);
        if (!row.replaces.empty() && at == base.entries.size()) {
            problems.push_back(
                {tableName, row.line, 0,
                 Quoted(row.replaces) + " (nach »statt«) gibt es im Grundsatz nicht."});
            continue;
        }
        if (at < rowOf.size() && rowOf[at]) {
            problems.push_back({tableName, row.line, 0,
                                "Zeile " + std::to_string(rowOf[at]->line) + " ersetzt schon " +
                                    Quoted(base.entries[at].vegetable.Name) + "."});
            continue;
        }
        if (at == entries.size()) {
            entries.emplace_back();
            rowOf.push_back(nullptr);
        }
        entries[at].vegetable = row.vegetable;
        rowOf[at] = &row;
    }
    if (!problems.empty())
        return Refuse(out, problems);
    const std::size_t beyondKept = table.rowCount - table.rows.size();
    problems = CheckAsList(entries, rowOf, entries.size() + beyondKept, tableName,
                           PathUtf8(basis / quiz::kVegetableListFile));
    if (!problems.empty()) {
        if (!basis.empty() && entries.size() > quiz::kVegetableCount)
            problems.push_back({tableName, 0, 0,
                                "Ein neues Gemüse nimmt den Platz eines alten ein: dazu im "
                                "vierten Feld »statt NAME« angeben, etwa »Portulak;;3;statt "
                                "Mangold«."});
        return Refuse(out, problems);
    }

    std::map<std::string, TSource> byName;
    for (const fs::directory_entry& file : listing.entries) {
        TSource& source = byName[Loose(PathUtf8(file.path().filename()))];
        const fs::file_status status = file.status(error);
        if (fs::is_regular_file(status))
            source.regular.push_back(file.path());
        else
            source.other.emplace_back(file.path(), KindOf(status));
    }

    // Pictures are looked for under the file name the quiz uses and under the
    // plain name, so that both "rote_bete.png" and "Rote Bete.png" are found.
    std::set<fs::path> usedSources;
    std::size_t newPictures = 0;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        if (!rowOf[at])
            continue;
        const TTableRow& row = *rowOf[at];
        const std::string& name = row.vegetable.Name;
        const std::string fileName = quiz::PictureBaseName(name);
        const std::string stem = fileName.substr(0, fileName.size() - 4);
        std::set<fs::path> found;
        std::vector<std::pair<fs::path, quiz::TFileKind>> unusable;
        for (const std::string& candidate : {stem, name})
            for (const char* suffix : kSuffixes)
                if (const auto hit = byName.find(Loose(candidate + "." + suffix));
                    hit != byName.end()) {
                    found.insert(hit->second.regular.begin(), hit->second.regular.end());
                    unusable.insert(unusable.end(), hit->second.other.begin(),
                                    hit->second.other.end());
                }
        if (found.empty() && !unusable.empty()) {
            problems.push_back({tableName, row.line, 0,
                                "Das Bild für " + Quoted(name) + ", " +
                                    Quoted(PathUtf8(unusable.front().first.filename())) +
                                    ", ist keine normale Datei, sondern " +
                                    quiz::KindName(unusable.front().second) + "."});
            continue;
        }
        // A row of the base set's own vegetable may change its names and
        // group alone and keep the picture.
        if (found.empty() && unusable.empty() && at < base.entries.size() &&
            quiz::PictureBaseName(base.entries[at].vegetable.Name) == fileName)
            continue;
        if (found.empty()) {
            problems.push_back(
                {tableName, row.line, 0,
                 "Kein Bild für " + Quoted(name) + " gefunden. Gesucht: " + Quoted(stem + ".jpg") +
                     ", .jpeg, .png oder .svg, auch " + Quoted(name + ".jpg") + " usw."});
            continue;
        }
        if (found.size() > 1) {
            std::string names;
            for (const fs::path& p : found)
                names += (names.empty() ? "" : ", ") + Quoted(PathUtf8(p.filename()));
            problems.push_back({tableName, row.line, 0,
                                "Mehrere Bilder passen zu " + Quoted(name) + ": " + names +
                                    ". Bitte nur eines behalten."});
            continue;
        }
        usedSources.insert(*found.begin());
        ++newPictures;
        entries[at].picture = TPictureSource{};
        entries[at].picture.render = PathQString(*found.begin());
    }

    // A picture in the target's pics/ that the new set does not have would
    // be lost when pics/ is replaced.
    if (targetExists) {
        const TProblems lost = PicturesLostIn(target, entries);
        problems.insert(problems.end(), lost.begin(), lost.end());
    }
    if (!problems.empty())
        return Refuse(out, problems);

    const TWriteResult written = WriteSet(entries, target);
    if (written.checkFailed)
        out << "Die Prüfung des neuen Ordners findet noch Fehler:\n";
    if (!written.problems.empty())
        return Refuse(out, written.problems);

    if (!basis.empty())
        out << newPictures << " neue Bilder, " << entries.size() - newPictures
            << " aus dem Grundsatz " << PathUtf8(basis) << ".\n";
    out << entries.size() << " Bilder und die Liste " << quiz::kVegetableListFile
        << " geschrieben nach " << PathUtf8(target) << ".\n";
    for (const auto& [name, source] : byName)
        for (const fs::path& p : source.regular)
            if (!usedSources.contains(p) && PathUtf8(p.filename()).front() != '.')
                out << "Hinweis: " << Quoted(PathUtf8(p.filename()))
                    << " gehört zu keinem Eintrag der Tabelle.\n";
    out << "Prüfung bestanden: " << written.summary.entries << " Einträge, "
        << written.summary.pictures << " Bilder.\n";
    return 0;
}

} // namespace bilder
