/*
 * Checks a data folder, or a list still in memory, against what the quiz needs, and collects the
 * faults as German messages with their places. CheckEntries applies the list rules alone and opens
 * no file; CheckDataFolder enters the folder, reads the list, applies the same rules and then
 * looks at the pictures. Findings go into one TProblems in the order of the checks, and the
 * results of decoding, which runs last and in parallel, are slotted in at remembered positions.
 * The rules on groups, duplicates and pictures look at the first 50 entries, as many as the quiz
 * reads.
 */
#include "tools/set_check.h"

#include "quiz/errors.h"
#include "quiz/picture_file_name.h"
#include "quiz/quiz_state.h"
#include "quiz/utf8_text.h"
#include "quiz/vegetable_list.h"
#include "tools/file_errors.h"
#include "tools/in_folder.h"
#include "tools/list_lines.h"
#include "tools/picture_file.h"
#include "tools/picture_render.h"
#include "tools/utf8_path.h"
#include "tools/work_share.h"

#include <QString>

#include <map>
#include <set>
#include <string>

namespace bilder {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListName = "didirur.txt";

std::string Entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " Eintrag" : " Einträge");
}

// Names as a file system might spell them differently: case and composed accents.
QString Loose(const std::string& name) {
    // Used only to suggest a file that is probably meant, not to accept it: "Moehre.JPG" matches
    // "moehre.jpg" here, yet the check still reports the picture as missing.
    return QString::fromStdString(name).normalized(QString::NormalizationForm_C).toCaseFolded();
}

// `count` is the number of entries the list has, `entries` those that could be handed over, so
// `count` may be larger. With 53 counted and 51 handed over, the list is called too long, entry 51
// is named with its line, and the other 2 are reported as a number only.
void CheckRules(const std::vector<TListEntry>& entries, std::size_t count, TProblems& problems) {
    if (count != quiz::kVegetableCount)
        problems.push_back(
            {kListName, 0, 0,
             "Die Liste hat " + Entries(count) + "; das Quiz braucht genau " +
                 std::to_string(quiz::kVegetableCount) + "." +
                 (count > quiz::kVegetableCount ? " Einträge nach dem 50. liest es nicht." : "")});
    for (std::size_t i = quiz::kVegetableCount; i < entries.size(); ++i)
        problems.push_back({kListName, entries[i].line, 0,
                            "Eintrag Nr. " + std::to_string(i + 1) + " " +
                                Quoted(entries[i].vegetable.Name) +
                                " liegt hinter dem 50. und wird vom Quiz nicht gelesen."});
    // With fewer than 50 entries handed over, "behind them" would not mean behind the 50th, so the
    // difference is left to the message about the total.
    if (count > entries.size() && entries.size() >= quiz::kVegetableCount)
        problems.push_back({kListName, 0, 0,
                            "Dahinter folgen noch " + Entries(count - entries.size()) +
                                ", die das Quiz ebenso wenig liest."});

    // A quiz of a group asks as many questions as the menu promises; a
    // vegetable of group 0 counts for every group. Group 3 is the whole list.
    // Otherwise the count would blame the groups for what the broken lines did.
    bool someUnparsed = false;
    // Only decides whether the message on group counts adds that broken lines were left out.
    for (std::size_t i = 0; i < entries.size() && i < quiz::kVegetableCount; ++i)
        someUnparsed = someUnparsed || !entries[i].parsed;
    for (const int group : {1, 2}) {
        const auto needed = static_cast<std::size_t>(quiz::QuestionsOfGroup(group));
        std::size_t have = 0;
        // The comparison is cumulative: group 0 and group 1 entries count for both rounds, group 2
        // entries for the second only. The group of an unparsed line is not relied on.
        for (std::size_t i = 0; i < entries.size() && i < quiz::kVegetableCount; ++i)
            if (entries[i].parsed && entries[i].vegetable.Group <= group)
                ++have;
        if (have < needed)
            problems.push_back({kListName, 0, 0,
                                "Nur " + Entries(have) + " " + (have == 1 ? "gehört" : "gehören") +
                                    " zu Gruppe 1" + (group == 2 ? " oder 2" : "") +
                                    (someUnparsed ? " (ohne die fehlerhaften Zeilen)" : "") +
                                    "; ein Quiz der Gruppe " + std::to_string(group) + " stellt " +
                                    std::to_string(needed) + " Fragen und braucht mindestens " +
                                    std::to_string(needed) + " solche Gemüse."});
    }
}

// Two entries that give the same question or share one picture cannot be told apart.
void CheckDuplicates(const std::vector<TListEntry>& entries, TProblems& problems) {
    // The first entry to use a name or picture. try_emplace keeps it, so a third use is reported
    // against the first line, not the second.
    struct TSeen {
        std::size_t line;
        std::string spelled;
        bool asName;
    };
    std::map<std::string, TSeen> asked;    // upper case, as the question shows it
    std::map<std::string, TSeen> pictures; // picture file name
    for (std::size_t i = 0; i < entries.size() && i < quiz::kVegetableCount; ++i) {
        const TListEntry& e = entries[i];
        // Names and second names share one map, so a second name that equals another entry's name
        // is caught as well, whichever of the two comes first.
        for (const bool asName : {true, false}) {
            const std::string& name = asName ? e.vegetable.Name : e.vegetable.AltName;
            if (name.empty())
                continue;
            const std::string key = quiz::utf8::ToUpper(name);
            const auto [it, fresh] = asked.try_emplace(key, TSeen{e.line, name, asName});
            // Within one line this is a vegetable whose second name repeats its own name: both
            // mean the same picture, so it is let through.
            if (!fresh && !(it->second.line == e.line))
                problems.push_back(
                    {kListName, e.line,
                     asName ? e.lead + quiz::kNameColumn : e.lead + quiz::kAltNameColumn,
                     std::string(asName ? "Der Name " : "Der zweite Name ") + Quoted(name) +
                         " steht schon in Zeile " + std::to_string(it->second.line) +
                         (it->second.asName ? " (als Name)" : " (als zweiter Name)") +
                         ". Jede Frage muss genau ein Bild meinen."});
        }
        const std::string picture = quiz::PictureBaseName(e.vegetable.Name);
        const auto [it, fresh] =
            pictures.try_emplace(picture, TSeen{e.line, e.vegetable.Name, true});
        // Names equal in upper case were already reported by the loop above. What remains are
        // different names that PictureBaseName turns into the same file name.
        if (!fresh &&
            quiz::utf8::ToUpper(it->second.spelled) != quiz::utf8::ToUpper(e.vegetable.Name))
            problems.push_back({kListName, e.line, e.lead + quiz::kNameColumn,
                                Quoted(e.vegetable.Name) + " bekäme dasselbe Bild " +
                                    Quoted(picture) + " wie " + Quoted(it->second.spelled) +
                                    " aus Zeile " + std::to_string(it->second.line) + "."});
    }
}

// Works on paths relative to the data folder, so CheckDataFolder must have entered it first.
// `known` may be null; otherwise it holds facts of pictures already decoded, which are taken over
// without decoding them again. Only pictures that pass are counted in `summary`.
void CheckPictures(const std::vector<TListEntry>& entries, const TProblems& lineProblems,
                   const TExaminedPictures* known, TProblems& problems, TCheckSummary& summary) {
    // A badly laid out line gives a wrong name; its picture is looked for
    // once the line is right, and unused pictures only then make sense.
    std::set<std::size_t> badLines;
    // A problem without a line puts 0 in the set. No entry is skipped for that, but the set is no
    // longer empty, which is enough to hold back the reports of unused pictures.
    for (const TProblem& p : lineProblems)
        badLines.insert(p.line);
    const std::string folder = quiz::kPictureFolder;
    std::error_code error;
    const fs::file_status status = fs::status(Utf8Path(folder), error);
    if (!fs::exists(status)) {
        problems.push_back(
            {folder, 0, 0,
             Unreachable(status, error)
                 ? "Der Bilderordner lässt sich nicht öffnen: " + GermanReason(error) + "."
                 : "Der Bilderordner fehlt."});
        return;
    }
    if (!fs::is_directory(status)) {
        problems.push_back(
            {folder, 0, 0, "Der Bilderordner ist kein Ordner, sondern " + KindText(status) + "."});
        return;
    }
    const TFolderListing listing = ListFolder(Utf8Path(folder));
    if (!listing.problem.empty()) {
        problems.push_back({folder, 0, 0, listing.problem});
        return;
    }
    std::vector<std::string> present;
    for (const fs::directory_entry& file : listing.entries)
        present.push_back(PathUtf8(file.path().filename()));

    // A picture waiting for its facts. `path` is what gets opened, `shown` is the name in messages
    // and the key into `known`, and `owner` is the ending that names the entry.
    struct TExamined {
        std::size_t at; // where its problem goes among the others
        std::string path, shown, owner;
        TJpegFacts facts;
    };
    std::vector<TExamined> examined;
    std::set<std::string> used;
    for (std::size_t i = 0; i < entries.size() && i < quiz::kVegetableCount; ++i) {
        const TListEntry& e = entries[i];
        if (badLines.contains(e.line))
            continue;
        const std::string base = quiz::PictureBaseName(e.vegetable.Name);
        const std::string shown = folder + "/" + base;
        const std::string owner =
            " (Bild zu " + Quoted(e.vegetable.Name) + ", Zeile " + std::to_string(e.line) + ")";
        // The name counts as used before the file is looked at, so a picture that turns out to be
        // too large or unreadable is not also called unused.
        if (!used.insert(base).second)
            continue; // reported as a duplicate
        const std::string path = quiz::PictureFileName(e.vegetable.Name);
        const fs::file_status picture = fs::status(Utf8Path(path), error);
        if (fs::exists(picture) && !fs::is_regular_file(picture)) {
            problems.push_back(
                {shown, 0, 0,
                 "ist keine normale Datei, sondern " + KindText(picture) + owner + "."});
            continue;
        }
        // Asked before absence: when the lookup itself failed, "missing" would be the wrong
        // message.
        if (Unreachable(picture, error)) {
            problems.push_back(
                {shown, 0, 0, "lässt sich nicht öffnen: " + GermanReason(error) + owner + "."});
            continue;
        }
        if (!fs::exists(picture)) {
            std::string text = "fehlt" + owner + ".";
            // The loader takes such a name, but it is more often a second
            // name that slipped into the name column.
            if (e.vegetable.Name.find("  ") != std::string::npos)
                text += " Der Name " + Quoted(e.vegetable.Name) +
                        " enthält mehrere Leerzeichen hintereinander: ist der zweite Name in die "
                        "Spalten des Namens gerutscht? Der Name beginnt in Spalte 1, der zweite "
                        "Name in Spalte 21.";
            // Comparing the names without their endings also finds a picture of the wrong format,
            // such as "moehre.png" where "moehre.jpg" is needed.
            for (const std::string& name : present)
                if (name != base &&
                    (Loose(name) == Loose(base) || Loose(PathUtf8(Utf8Path(name).stem())) ==
                                                       Loose(PathUtf8(Utf8Path(base).stem()))))
                    text +=
                        " Es gibt " + Quoted(name) + ", doch der Name muss genau " + Quoted(base) +
                        " lauten (Klein- und Großschreibung, Akzente und die Endung .jpg zählen).";
            problems.push_back({shown, 0, 0, text});
            continue;
        }
        // The current number of problems is the place where this picture's own problem belongs,
        // should decoding find one.
        examined.push_back({problems.size(), path, shown, owner, {}});
    }

    // Decoding is the bulk of the check: pictures not decoded yet are
    // decoded on all cores, and their problems put where the entries' order
    // has them.
    std::vector<TExamined*> undecoded;
    // The pointers collected here go into `examined`, which must not grow from now on, or they
    // would dangle.
    for (TExamined& e : examined) {
        const auto hit = known ? known->find(e.shown) : TExaminedPictures::const_iterator();
        if (known && hit != known->end())
            e.facts = hit->second;
        else
            undecoded.push_back(&e);
    }
    // Each job writes the facts of its own picture alone, so the workers need no lock. `problems`
    // is left untouched until all of them are done.
    OnAllCores(undecoded.size(), [&undecoded](std::size_t i, TWorkShare&) {
        undecoded[i]->facts = ExamineJpeg(undecoded[i]->path, kPictureSize);
    });
    // From back to front, so that an insertion does not shift the places still to come. If two
    // pictures both remember place 3, the later one is inserted there first and the earlier one
    // then goes in front of it, which restores the order of the entries.
    for (auto e = examined.rbegin(); e != examined.rend(); ++e) {
        const TJpegFacts& facts = e->facts;
        const auto at = problems.begin() + static_cast<std::ptrdiff_t>(e->at);
        // The last character, the message's full stop, is cut off so that the owner can follow
        // inside the same sentence.
        if (!facts.problem.empty())
            problems.insert(at,
                            {e->shown, 0, 0,
                             facts.problem.substr(0, facts.problem.size() - 1) + e->owner + "."});
        else if (facts.width > kPictureSize || facts.height > kPictureSize)
            problems.insert(
                at, {e->shown, 0, 0,
                     "ist " + std::to_string(facts.width) + " × " + std::to_string(facts.height) +
                         " Pixel groß, erlaubt sind höchstens " + std::to_string(kPictureSize) +
                         " × " + std::to_string(kPictureSize) + e->owner +
                         ". Das Quiz zeigt Bilder unverkleinert; »didirur-bilder build« "
                         "verkleinert sie."});
        else
            ++summary.pictures;
    }
    for (const std::string& name : present)
        if (badLines.empty() && !used.contains(name))
            problems.push_back(
                {folder + "/" + name, 0, 0, "Kein Eintrag der Liste benutzt dieses Bild."});
}

} // namespace

// Needs no folder, so a list can be judged before any picture is rendered or written. Places are
// the `line` values the caller put into the entries.
TProblems CheckEntries(const std::vector<TListEntry>& entries, std::size_t count) {
    TProblems problems;
    CheckRules(entries, count, problems);
    CheckDuplicates(entries, problems);
    return problems;
}

// `examined` may be null, and so may `summaryOut`. When the folder cannot be entered, the function
// returns early and leaves the caller's summary as it was.
TProblems CheckDataFolder(const fs::path& folder, TCheckSummary* summaryOut,
                          const TExaminedPictures* examined) {
    TProblems problems;
    TCheckSummary summary;
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::is_directory(status)) {
        problems.push_back(
            {PathUtf8(folder), 0, 0,
             Unreachable(status, error)
                 ? "Dieser Ordner lässt sich nicht öffnen: " + GermanReason(error) + "."
             : fs::exists(status) ? "Das ist kein Ordner, sondern " + KindText(status) + "."
                                  : "Diesen Ordner gibt es nicht."});
        return problems;
    }
    // Must stay alive to the end of the function: the list and the pictures are opened by relative
    // names.
    const TInFolder inFolder(folder);
    if (!inFolder.Entered()) {
        problems.push_back(
            {PathUtf8(folder), 0, 0,
             "Dieser Ordner lässt sich nicht öffnen: " + GermanReason(inFolder.Error()) + "."});
        return problems;
    }
    const TListReading reading = ReadListLines(quiz::kVegetableListFile);
    problems = reading.problems;
    if (reading.opened) {
        summary.entries = reading.entryCount;
        // The line-wise reading uses the loader's own pieces; loading the
        // list the way the quiz does guards against the two drifting apart.
        bool allParsed = true;
        for (const TListEntry& e : reading.entries)
            allParsed = allParsed && e.parsed;
        // The loaded table is thrown away; what counts is whether loading throws. If a line failed
        // to parse, an exception is expected and that line has its own message, so the exception
        // is reported only when every line had parsed.
        try {
            quiz::TDidirur table{};
            quiz::ReadVegetableList(table);
        } catch (const std::exception& e) {
            if (allParsed)
                problems.push_back(
                    {kListName, 0, 0,
                     std::string("Das Quiz kann die Liste nicht laden: ") + e.what()});
        }
        CheckRules(reading.entries, reading.entryCount, problems);
        CheckDuplicates(reading.entries, problems);
        CheckPictures(reading.entries, reading.problems, examined, problems, summary);
    }
    if (summaryOut)
        *summaryOut = summary;
    return problems;
}

} // namespace bilder
