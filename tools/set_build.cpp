#include "tools/set_build.h"

#include "quiz/picture_file_name.h"
#include "tools/in_folder.h"
#include "tools/list_lines.h"
#include "tools/picture_render.h"
#include "tools/set_check.h"
#include "tools/table.h"
#include "tools/utf8_path.h"

#include <QImage>
#include <QSaveFile>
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

std::string Quoted(const std::string& text) {
    return "»" + text + "«";
}

void Print(std::ostream& out, const TProblems& problems) {
    for (const TProblem& p : problems)
        out << Describe(p) << '\n';
}

} // namespace

int BuildSet(const fs::path& tablePath, const fs::path& sources, const fs::path& targetFolder,
             std::ostream& out) {
    const fs::path target = fs::absolute(targetFolder);
    const std::string tableName = PathUtf8(tablePath.filename());
    TTable table = ReadTable(PathUtf8(tablePath), tableName);
    TProblems problems = table.problems;
    if (!fs::is_directory(sources))
        problems.push_back({PathUtf8(sources), 0, 0, "Diesen Bilderordner gibt es nicht."});
    if (!problems.empty()) {
        Print(out, problems);
        out << "Nichts geschrieben.\n";
        return 1;
    }

    std::map<std::string, std::vector<fs::path>> byName;
    for (const fs::directory_entry& file : fs::directory_iterator(sources))
        if (file.is_regular_file())
            byName[Loose(PathUtf8(file.path().filename()))].push_back(file.path());

    // Pictures are looked for under the file name the quiz uses and under the
    // plain name, so that both "rote_bete.png" and "Rote Bete.png" are found.
    std::set<fs::path> usedSources;
    std::map<std::string, std::size_t> targetNames;
    std::vector<QImage> rendered;
    for (const TTableRow& row : table.rows) {
        const std::string& name = row.vegetable.Name;
        const std::string base = quiz::PictureBaseName(name);
        const std::string stem = base.substr(0, base.size() - 4);
        if (const auto [it, fresh] = targetNames.try_emplace(base, row.line); !fresh) {
            problems.push_back({tableName, row.line, 0,
                                Quoted(name) + " bekäme dasselbe Bild " + Quoted(base) +
                                    " wie der Eintrag in Zeile " + std::to_string(it->second) +
                                    "."});
            continue;
        }
        std::set<fs::path> found;
        for (const std::string& candidate : {stem, name})
            for (const char* suffix : kSuffixes)
                if (const auto hit = byName.find(Loose(candidate + "." + suffix));
                    hit != byName.end())
                    found.insert(hit->second.begin(), hit->second.end());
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
        const fs::path source = *found.begin();
        usedSources.insert(source);
        std::string error;
        QImage picture = RenderPicture(PathQString(source), error);
        if (picture.isNull()) {
            problems.push_back({PathUtf8(source.filename()), 0, 0, error});
            continue;
        }
        rendered.push_back(std::move(picture));
    }
    if (!problems.empty()) {
        Print(out, problems);
        out << "Nichts geschrieben.\n";
        return 1;
    }

    std::error_code made;
    fs::create_directories(target / quiz::kPictureFolder, made);
    if (made) {
        out << PathUtf8(target) << ": lässt sich nicht anlegen: " << made.message() << '\n';
        return 1;
    }
    {
        const TInFolder inTarget(target);
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            std::string error;
            if (!WriteJpeg(
                    rendered[i],
                    QString::fromStdString(quiz::PictureFileName(table.rows[i].vegetable.Name)),
                    error)) {
                out << error << '\n';
                return 1;
            }
        }
        std::string list;
        for (const TTableRow& row : table.rows)
            list += ListLine(row.vegetable) + "\n";
        QSaveFile file(QString::fromUtf8(quiz::kVegetableListFile));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(list.data(), static_cast<qint64>(list.size())) !=
                static_cast<qint64>(list.size()) ||
            !file.commit()) {
            out << quiz::kVegetableListFile
                << ": lässt sich nicht schreiben: " << file.errorString().toStdString() << '\n';
            return 1;
        }
    }
    out << table.rows.size() << " Bilder und die Liste " << quiz::kVegetableListFile
        << " geschrieben nach " << PathUtf8(target) << ".\n";

    for (const auto& [name, paths] : byName)
        for (const fs::path& p : paths)
            if (!usedSources.contains(p) && PathUtf8(p.filename()).front() != '.')
                out << "Hinweis: " << Quoted(PathUtf8(p.filename()))
                    << " gehört zu keinem Eintrag der Tabelle.\n";

    TCheckSummary summary;
    const TProblems after = CheckDataFolder(target, &summary);
    if (!after.empty()) {
        out << "Die Prüfung des neuen Ordners findet noch Fehler:\n";
        Print(out, after);
        return 1;
    }
    out << "Prüfung bestanden: " << summary.entries << " Einträge, " << summary.pictures
        << " Bilder.\n";
    return 0;
}

} // namespace bilder
