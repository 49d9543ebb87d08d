#include "tools/set_build.h"

#include "quiz/picture_file_name.h"
#include "tools/file_errors.h"
#include "tools/list_lines.h"
#include "tools/picture_file.h"
#include "tools/picture_render.h"
#include "tools/set_check.h"
#include "tools/table.h"
#include "tools/utf8_path.h"

#include <QString>

#include <fstream>
#include <map>
#include <random>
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

// The folder a build writes into before it takes the target's place: beside
// the target, so that renaming it is one step on the same disk. Removed with
// everything in it unless kept.
class TScratchFolder {
public:
    TScratchFolder(const fs::path& target, std::error_code& error) {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = ".";
            name += PathUtf8(target.filename());
            name += ".neu-";
            name += std::to_string(random() % 1000000);
            path_ = target.parent_path() / Utf8Path(name);
            if (fs::create_directory(path_, error))
                return;
            if (error)
                break;
        }
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        path_.clear();
    }
    ~TScratchFolder() {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    void Release() { path_.clear(); }

private:
    fs::path path_;
};

struct TSource {
    std::vector<fs::path> regular;
    std::vector<std::pair<fs::path, quiz::TFileKind>> other; // pipes, devices, folders
};

struct TPlanned {
    const TTableRow* row;
    fs::path source;
};

// Renders, writes and decodes again one picture at a time on every core: at
// most one picture per worker is in memory, however large the set. Returns
// the error of each picture that failed, in the table's order; the verdict
// of decoding each written one goes into `examined`.
std::vector<std::pair<std::size_t, std::string>> RenderAll(const std::vector<TPlanned>& plan,
                                                           const fs::path& pictures,
                                                           TExaminedPictures& examined) {
    std::vector<TRenderJob> jobs;
    for (const TPlanned& p : plan)
        jobs.push_back(
            {PathQString(p.source),
             PathQString(pictures / Utf8Path(quiz::PictureBaseName(p.row->vegetable.Name)))});
    std::vector<TJpegFacts> facts(plan.size());
    std::vector<char> written(plan.size(), 0);
    const std::vector<std::string> errors = RenderPictures(jobs, kContentBox, [&](std::size_t i) {
        facts[i] = ExamineJpeg(jobs[i].target.toStdString(), kPictureSize);
        written[i] = 1;
    });
    std::vector<std::pair<std::size_t, std::string>> failed;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (!written[i])
            failed.emplace_back(i, errors[i].empty() ? "lässt sich nicht lesen." : errors[i]);
        else
            examined[std::string(quiz::kPictureFolder) + "/" +
                     quiz::PictureBaseName(plan[i].row->vegetable.Name)] = facts[i];
    return failed;
}

// Puts the finished set in place. A new target is the scratch folder
// renamed; into an existing one pics/ and the list are renamed, the old
// pics/ moved into the scratch folder to go with it. Any failed step is
// undone, so that the target stays as it was. Returns a German problem or "".
std::string MoveIntoPlace(const fs::path& scratch, const fs::path& target, bool targetExists) {
    std::error_code error;
    if (!targetExists) {
        fs::rename(scratch, target, error);
        return error ? "lässt sich nicht anlegen: " + GermanReason(error) + "." : "";
    }
    const fs::path pics = target / quiz::kPictureFolder;
    const fs::path oldPics = scratch / "alte-pics";
    const fs::path newPics = scratch / quiz::kPictureFolder;
    const bool hadPics = fs::exists(fs::symlink_status(pics, error));
    if (hadPics) {
        fs::rename(pics, oldPics, error);
        if (error)
            return "Der alte Bilderordner lässt sich nicht ersetzen: " + GermanReason(error) + ".";
    }
    std::error_code undo;
    fs::rename(newPics, pics, error);
    if (error) {
        if (hadPics)
            fs::rename(oldPics, pics, undo);
        return "Der Bilderordner lässt sich nicht hineinlegen: " + GermanReason(error) + ".";
    }
    fs::rename(scratch / quiz::kVegetableListFile, target / quiz::kVegetableListFile, error);
    if (error) {
        fs::rename(pics, newPics, undo);
        if (hadPics)
            fs::rename(oldPics, pics, undo);
        return std::string("Die Liste ") + quiz::kVegetableListFile +
               " lässt sich nicht hineinlegen: " + GermanReason(error) + ".";
    }
    return "";
}

// What the table would be as a list, judged by the list's own rules before
// anything is rendered: the places are the table's lines.
TProblems CheckTableAsList(const TTable& table, const std::string& tableName) {
    std::vector<TListEntry> entries;
    for (const TTableRow& row : table.rows) {
        TListEntry entry;
        entry.vegetable = row.vegetable;
        entry.line = row.line;
        entry.parsed = true;
        entries.push_back(std::move(entry));
    }
    TProblems problems = CheckEntries(entries, table.rowCount);
    for (TProblem& p : problems) {
        p.file = tableName;
        p.column = 0;
    }
    return problems;
}

} // namespace

int BuildSet(const fs::path& tablePath, const fs::path& sources, const fs::path& targetFolder,
             std::ostream& out) {
    std::error_code error;
    const fs::path target = fs::absolute(targetFolder, error);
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

    const fs::file_status targetStatus = fs::status(target, error);
    const bool targetExists = fs::exists(targetStatus);
    if (Unreachable(targetStatus, error))
        problems.push_back(
            {PathUtf8(target), 0, 0,
             "Der Zielordner lässt sich nicht öffnen: " + GermanReason(error) + "."});
    else if (targetExists && !fs::is_directory(targetStatus))
        problems.push_back({PathUtf8(target), 0, 0,
                            "Das Ziel ist kein Ordner, sondern " + KindText(targetStatus) + "."});
    if (!problems.empty())
        return Refuse(out, problems);

    problems = CheckTableAsList(table, tableName);
    if (!problems.empty())
        return Refuse(out, problems);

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
    std::vector<TPlanned> plan;
    for (const TTableRow& row : table.rows) {
        const std::string& name = row.vegetable.Name;
        const std::string base = quiz::PictureBaseName(name);
        const std::string stem = base.substr(0, base.size() - 4);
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
        plan.push_back({&row, *found.begin()});
    }

    // A picture in the target's pics/ that the new set does not have would
    // be lost when pics/ is replaced.
    if (targetExists) {
        std::set<std::string> planned;
        for (const TPlanned& p : plan)
            planned.insert(quiz::PictureBaseName(p.row->vegetable.Name));
        const fs::path oldPics = target / quiz::kPictureFolder;
        if (fs::exists(fs::symlink_status(oldPics, error))) {
            const TFolderListing old = ListFolder(oldPics);
            if (!old.problem.empty())
                problems.push_back({PathUtf8(oldPics), 0, 0, old.problem});
            for (const fs::directory_entry& file : old.entries)
                if (!planned.contains(PathUtf8(file.path().filename())))
                    problems.push_back(
                        {PathUtf8(oldPics / file.path().filename()), 0, 0,
                         "gehört nicht zum neuen Bildersatz und ginge verloren. Bitte "
                         "woanders hin verschieben oder einen neuen Zielordner wählen."});
        }
    }
    if (!problems.empty())
        return Refuse(out, problems);

    fs::create_directories(target.parent_path(), error);
    TScratchFolder scratch(target, error);
    if (scratch.Path().empty())
        return Refuse(out, {{PathUtf8(target.parent_path()), 0, 0,
                             "Hier lässt sich kein Ordner anlegen: " + GermanReason(error) + "."}});
    const fs::path newPics = scratch.Path() / quiz::kPictureFolder;
    if (fs::create_directory(newPics, error); error)
        return Refuse(out, {{PathUtf8(newPics), 0, 0,
                             "lässt sich nicht anlegen: " + GermanReason(error) + "."}});

    TExaminedPictures examined;
    for (const auto& [index, text] : RenderAll(plan, newPics, examined))
        problems.push_back({PathUtf8(plan[index].source.filename()), 0, 0, text});
    if (!problems.empty())
        return Refuse(out, problems);

    {
        std::string list;
        for (const TTableRow& row : table.rows)
            list += ListLine(row.vegetable) + "\n";
        std::ofstream file(scratch.Path() / quiz::kVegetableListFile, std::ios::binary);
        file.write(list.data(), static_cast<std::streamsize>(list.size()));
        file.close();
        if (!file)
            return Refuse(out, {{quiz::kVegetableListFile, 0, 0, "lässt sich nicht schreiben."}});
    }

    TCheckSummary summary;
    const TProblems after = CheckDataFolder(scratch.Path(), &summary, &examined);
    if (!after.empty()) {
        out << "Die Prüfung des neuen Ordners findet noch Fehler:\n";
        return Refuse(out, after);
    }
    if (const std::string moved = MoveIntoPlace(scratch.Path(), target, targetExists);
        !moved.empty())
        return Refuse(out, {{PathUtf8(target), 0, 0, moved}});
    if (!targetExists)
        scratch.Release();

    out << table.rows.size() << " Bilder und die Liste " << quiz::kVegetableListFile
        << " geschrieben nach " << PathUtf8(target) << ".\n";
    for (const auto& [name, source] : byName)
        for (const fs::path& p : source.regular)
            if (!usedSources.contains(p) && PathUtf8(p.filename()).front() != '.')
                out << "Hinweis: " << Quoted(PathUtf8(p.filename()))
                    << " gehört zu keinem Eintrag der Tabelle.\n";
    out << "Prüfung bestanden: " << summary.entries << " Einträge, " << summary.pictures
        << " Bilder.\n";
    return 0;
}

} // namespace bilder
