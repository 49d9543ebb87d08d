/*
 * Builds a complete picture set in a scratch folder beside the target and swaps it in by renaming.
 * WriteSet settles the target path, creates the scratch folder with its parts, has workers write
 * and examine the pictures, then writes the list and runs the folder check. MoveIntoPlace touches
 * the target only after all of that has succeeded, so each earlier return just leaves the scratch
 * folder to its destructor. The workers need no lock for their results, since each one writes to
 * the slots of the entry it was given. Problems travel as German text, and an empty string means
 * success.
 */
#include "tools/set_writer.h"

#include "pictures/fitted_picture.h"
#include "quiz/picture_file_name.h"
#include "tools/file_errors.h"
#include "tools/list_lines.h"
#include "tools/picture_file.h"
#include "tools/picture_render.h"
#include "tools/utf8_path.h"
#include "tools/work_share.h"

#include <fstream>
#include <random>
#include <set>
#include <string>

namespace bilder {

namespace fs = std::filesystem;

namespace {

// The folder a set is written into before it takes the target's place:
// beside the target, so that renaming it is one step on the same disk.
// Removed with everything in it unless released.
class TScratchFolder {
public:
    // Tries names such as ".obst.neu-4711" for a target "obst". create_directory returns false
    // without an error when the folder is already there, so the loop goes on to another name and
    // never adopts a folder it did not make. Afterwards Path() is empty exactly when `error` is
    // set.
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
        // A hundred taken names leave no error behind, so one is set for the caller's message.
        // Clearing the path keeps the destructor from removing a folder that was not made here.
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        path_.clear();
    }
    ~TScratchFolder() {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still relies on it.
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    void Release() { path_.clear(); }

private:
    // Empty means there is nothing to remove: creation failed or Release() was called.
    fs::path path_;
};

std::string Shown(const std::string& part) {
    if (part == quiz::kPictureFolder)
        return "Bilderordner";
    if (part == quiz::kVegetableListFile)
        return std::string("Liste ") + quiz::kVegetableListFile;
    return "Ordner " + part;
}

// Puts the finished set in place. A new target is the scratch folder
// renamed; into an existing one each of `parts` is renamed, the old one
// moved into the scratch folder to go with it. Any failed step is undone,
// so that the target stays as it was. Returns a German problem or "".
std::string MoveIntoPlace(const fs::path& scratch, const fs::path& target, bool targetExists,
                          const std::vector<std::string>& parts) {
    std::error_code error;
    if (!targetExists) {
        fs::rename(scratch, target, error);
        return error ? "lässt sich nicht anlegen: " + GermanReason(error) + "." : "";
    }
    // The places of one part: for "pics" these are target/pics, scratch/alt-pics and scratch/pics.
    struct TMoved {
        fs::path in, old, fresh;
        bool hadOld;
    };
    std::vector<TMoved> done;
    // Goes backwards through the finished parts. The new one has to leave first, since the old one
    // needs its name back.
    const auto undo = [&] {
        std::error_code ignored;
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            fs::rename(it->in, it->fresh, ignored);
            if (it->hadOld)
                fs::rename(it->old, it->in, ignored);
        }
    };
    for (const std::string& part : parts) {
        TMoved moved{target / Utf8Path(part), scratch / Utf8Path("alt-" + part),
                     scratch / Utf8Path(part), false};
        // symlink_status looks at a link itself, so even one that points nowhere counts as an old
        // part and is moved aside.
        moved.hadOld = fs::exists(fs::symlink_status(moved.in, error));
        if (moved.hadOld) {
            fs::rename(moved.in, moved.old, error);
            if (error) {
                undo();
                return "Der alte " + Shown(part) +
                       " lässt sich nicht ersetzen: " + GermanReason(error) + ".";
            }
        }
        fs::rename(moved.fresh, moved.in, error);
        if (error) {
            // This part is not in `done` yet, so its old version is put back here before undo()
            // sees to the earlier parts.
            std::error_code ignored;
            if (moved.hadOld)
                fs::rename(moved.old, moved.in, ignored);
            undo();
            return (part == quiz::kVegetableListFile ? "Die " : "Der ") + Shown(part) +
                   " lässt sich nicht hineinlegen: " + GermanReason(error) + ".";
        }
        done.push_back(moved);
    }
    return "";
}

// Follows links, so a link to a normal file is copied as that file. Without options, copy_file
// refuses a destination that already exists.
std::string CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_regular_file(fs::status(from, error)))
        return "»" + PathUtf8(from.filename()) + "« ist keine normale Datei mehr.";
    fs::copy_file(from, to, error);
    return error ? "»" + PathUtf8(from.filename()) +
                       "« lässt sich nicht kopieren: " + GermanReason(error) + "."
                 : "";
}

// Writes one entry's picture into the scratch folder's pics/ (and
// pics-gross/). Returns the German problem, or "".
std::string WritePicture(const TPictureSource& source, const fs::path& scratch,
                         const std::string& stem, TWorkShare& share) {
    const fs::path picture = scratch / quiz::kPictureFolder / Utf8Path(stem + ".jpg");
    const fs::path sharper = scratch / pictures::kSharperFolder;
    std::string error;
    if (source.photo) {
        WriteChosenPhoto(*source.photo, PathQString(picture),
                         PathQString(sharper / Utf8Path(stem + ".jpg")), error);
        return error;
    }
    if (!source.render.isEmpty()) {
        const QImage rendered = RenderPicture(source.render, error, kContentBox, &share);
        if (!rendered.isNull())
            WriteJpeg(rendered, PathQString(picture), error);
        // An empty string would count as success, so a null image that came without a reason gets
        // a text of its own.
        return rendered.isNull() && error.empty() ? "lässt sich nicht lesen." : error;
    }
    // The sharper source is copied only once the quiz picture is in place, and keeps its own
    // extension: with the stem "moehre", an .svg becomes moehre.svg.
    error = CopyFile(source.copy, picture);
    if (error.empty() && !source.copySharper.empty())
        error = CopyFile(source.copySharper,
                         sharper / Utf8Path(stem + PathUtf8(source.copySharper.extension())));
    return error;
}

TWriteResult Failed(TProblem problem) {
    TWriteResult result;
    result.problems.push_back(std::move(problem));
    return result;
}

// Has to agree with WritePicture: a source that writes a sharper file needs its folder to be
// created first. A rendered source writes none.
bool WantsSharper(const TPictureSource& source) {
    return source.photo || !source.copySharper.empty();
}

} // namespace

// Asks in the same order as WritePicture, so that a problem names the source that was really used.
fs::path TPictureSource::Origin() const {
    if (photo)
        return Utf8Path(photo->path.toStdString());
    if (!render.isEmpty())
        return Utf8Path(render.toStdString());
    return copy;
}

// With /work as the current folder, "obst/." normalizes to "/work/obst/", whose last name is
// empty, and the parent step makes it "/work/obst". The root "/" has no relative path and stays as
// it is. WriteSet relies on this last name for the scratch folder's name and place.
fs::path TargetFolder(const fs::path& target, std::error_code& error) {
    fs::path normal = fs::absolute(target, error).lexically_normal();
    if (normal.filename().empty() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

TTargetState ExamineTarget(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    TTargetState state;
    state.exists = fs::exists(status);
    if (Unreachable(status, error))
        state.problem = {PathUtf8(target), 0, 0,
                         "Der Zielordner lässt sich nicht öffnen: " + GermanReason(error) + "."};
    else if (state.exists && !fs::is_directory(status))
        state.problem = {PathUtf8(target), 0, 0,
                         "Das Ziel ist kein Ordner, sondern " + KindText(status) + "."};
    return state;
}

// Compares file names only: with Möhre as the sole entry, an old moehre.jpg is passed over and any
// other file in the folder is reported. A target without the folder has nothing to lose. WriteSet
// does not call this, so a caller who wants the warning must ask before writing.
TProblems PicturesLostIn(const fs::path& target, const std::vector<TSetEntry>& entries) {
    std::set<std::string> planned;
    for (const TSetEntry& entry : entries)
        planned.insert(quiz::PictureBaseName(entry.vegetable.Name));
    TProblems problems;
    const fs::path oldPics = target / quiz::kPictureFolder;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(oldPics, error)))
        return problems;
    const TFolderListing old = ListFolder(oldPics);
    if (!old.problem.empty())
        problems.push_back({PathUtf8(oldPics), 0, 0, old.problem});
    for (const fs::directory_entry& file : old.entries)
        if (!planned.contains(PathUtf8(file.path().filename())))
            problems.push_back({PathUtf8(oldPics / file.path().filename()), 0, 0,
                                "gehört nicht zum neuen Bildersatz und ginge verloren. Bitte "
                                "woanders hin verschieben oder einen neuen Zielordner wählen."});
    return problems;
}

TWriteResult WriteSet(const std::vector<TSetEntry>& entries, const fs::path& targetFolder) {
    std::error_code error;
    const fs::path target = TargetFolder(targetFolder, error);
    const TTargetState state = ExamineTarget(target);
    if (state.problem)
        return Failed(*state.problem);
    const bool targetExists = state.exists;

    // The result is not looked at here: if the parent is missing, creating the scratch folder in
    // it fails too and sets `error` again.
    fs::create_directories(target.parent_path(), error);
    TScratchFolder scratch(target, error);
    if (scratch.Path().empty())
        return Failed({PathUtf8(target.parent_path()), 0, 0,
                       "Hier lässt sich kein Ordner anlegen: " + GermanReason(error) + "."});
    std::vector<std::string> parts{quiz::kPictureFolder, quiz::kVegetableListFile};
    bool sharper = false;
    for (const TSetEntry& entry : entries)
        sharper = sharper || WantsSharper(entry.picture);
    // An old pics-gross/ goes even when the new set has no sharper source:
    // none of it may outlive the picture it was made for.
    if (sharper || fs::exists(fs::symlink_status(target / pictures::kSharperFolder, error)))
        parts.push_back(pictures::kSharperFolder);
    // The comma expression tests `error` after the call, because create_directory's own result
    // does not tell a failure from a folder that was already there.
    for (const std::string& part : parts)
        if (part != quiz::kVegetableListFile &&
            (fs::create_directory(scratch.Path() / part, error), error))
            return Failed({PathUtf8(scratch.Path() / part), 0, 0,
                           "lässt sich nicht anlegen: " + GermanReason(error) + "."});

    // One picture per worker at a time: a set of large photos never lies
    // in memory whole.
    std::vector<std::string> errors(entries.size());
    // Both vectors have their full size before the workers start, so no slot moves while another
    // thread writes to its own.
    std::vector<TJpegFacts> facts(entries.size());
    std::vector<QString> sources;
    for (const TSetEntry& entry : entries)
        sources.push_back(PathQString(entry.picture.Origin()));
    // `sources` runs parallel to `entries`, so the numbers in `order` are indices into both. A
    // worker's turn `n` must go through it to find its entry.
    const std::vector<std::size_t> order = RenderOrder(sources);
    OnAllCores(entries.size(), [&](std::size_t n, TWorkShare& share) {
        const std::size_t i = order[n];
        const std::string base = quiz::PictureBaseName(entries[i].vegetable.Name);
        // Cuts off the four characters of ".jpg", "moehre.jpg" becoming "moehre", because
        // WritePicture adds the extension itself.
        errors[i] = WritePicture(entries[i].picture, scratch.Path(),
                                 base.substr(0, base.size() - 4), share);
        if (errors[i].empty())
            facts[i] = ExamineJpeg(PathUtf8(scratch.Path() / quiz::kPictureFolder / Utf8Path(base)),
                                   kPictureSize);
    });
    TProblems problems;
    TExaminedPictures examined;
    // Runs in the order of the entries, so the problems come out the same whichever worker
    // finished first. The verdicts get keys relative to the set's folder, as CheckDataFolder
    // expects them.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!errors[i].empty())
            problems.push_back({PathUtf8(entries[i].picture.Origin().filename()), 0, 0, errors[i]});
        else
            examined[std::string(quiz::kPictureFolder) + "/" +
                     quiz::PictureBaseName(entries[i].vegetable.Name)] = facts[i];
    }
    if (!problems.empty()) {
        TWriteResult failed;
        failed.problems = std::move(problems);
        return failed;
    }

    std::string list;
    for (const TSetEntry& entry : entries)
        list += ListLine(entry.vegetable) + "\n";
    // Binary mode keeps each "\n" a single byte on Windows too.
    std::ofstream file(scratch.Path() / quiz::kVegetableListFile, std::ios::binary);
    file.write(list.data(), static_cast<std::streamsize>(list.size()));
    // Buffered bytes may reach the disk only on closing, so the stream is tested after that.
    file.close();
    if (!file)
        return Failed({quiz::kVegetableListFile, 0, 0, "lässt sich nicht schreiben."});

    TWriteResult result;
    result.problems = CheckDataFolder(scratch.Path(), &result.summary, &examined);
    if (!result.problems.empty()) {
        result.checkFailed = true;
        return result;
    }
    if (const std::string moved = MoveIntoPlace(scratch.Path(), target, targetExists, parts);
        !moved.empty())
        return Failed({PathUtf8(target), 0, 0, moved});
    // The scratch folder has become the target, so its former path is given up. With an existing
    // target it is kept, and the destructor removes it together with the old parts moved into it.
    if (!targetExists)
        scratch.Release();
    return result;
}

} // namespace bilder
