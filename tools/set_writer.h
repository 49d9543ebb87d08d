#pragma once

#include "quiz/vegetable_list.h"
#include "tools/photo_choice.h"
#include "tools/problem.h"
#include "tools/set_check.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace bilder {

// Where one vegetable's picture comes from when a set is written: exactly
// one of a finished picture to copy, a source to render as build renders
// it, or a photo cut to a chosen square.
struct TPictureSource {
    std::filesystem::path copy;        // a quiz picture, copied as it is
    std::filesystem::path copySharper; // with copy: its sharper source (.svg, .jpg), or empty
    QString render;                    // a drawing or photo, fitted as build fits it
    std::optional<TPhotoChoice> photo; // a photo's chosen square, with a sharper copy

    // The file the picture comes from, as a problem names it.
    std::filesystem::path Origin() const;
};

struct TSetEntry {
    quiz::TKnolli vegetable;
    TPictureSource picture;
};

// Writes a whole set, the list and pics/ (and pics-gross/ when a picture has
// a sharper source), into `target`. Everything is written into a folder
// beside it first and checked there as check checks; only a set that
// passes is renamed into place, so that no failure leaves a set half
// written. In an existing target the list, pics/ and pics-gross/ are
// replaced (pics-gross/ by an empty one when no picture has a sharper
// source), and every step undone should one fail.
struct TWriteResult {
    TProblems problems;       // none when the set was written
    bool checkFailed = false; // the problems are those the check found in the written set
    TCheckSummary summary;
};
TWriteResult WriteSet(const std::vector<TSetEntry>& entries, const std::filesystem::path& target);

// The target folder as an absolute path without a trailing "/" or "/.",
// so that its name is the folder's own.
std::filesystem::path TargetFolder(const std::filesystem::path& target, std::error_code& error);

// Whether a set's target folder exists, and the German problem when it
// cannot be reached or is not a folder.
struct TTargetState {
    bool exists = false;
    std::optional<TProblem> problem;
};
TTargetState ExamineTarget(const std::filesystem::path& target);

// The pictures in the target's pics/ that a set of `entries` would not
// have, each a problem: writing the set would lose them.
TProblems PicturesLostIn(const std::filesystem::path& target,
                         const std::vector<TSetEntry>& entries);

} // namespace bilder
