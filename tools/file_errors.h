#pragma once

#include "quiz/file_path.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bilder {

// The system's error in German, as an adult reads it: "Zugriff verweigert".
std::string GermanReason(int error);
std::string GermanReason(const std::error_code& error);

// Why a file could not be opened for reading, in German: the reason, or for
// a pipe, socket, device or folder "ist keine normale Datei, sondern …".
// Written to follow the file's name: "didirur.txt: " + text.
std::string OpenProblem(const quiz::TOpenedFile& failed);

// A folder's entries, or a German problem in `problem` when it cannot be
// read. Never throws.
struct TFolderListing {
    std::vector<std::filesystem::directory_entry> entries;
    std::string problem;
};
TFolderListing ListFolder(const std::filesystem::path& folder);

// What stands under a name, for "ist keine normale Datei, sondern …".
quiz::TFileKind KindOf(const std::filesystem::file_status& status);
// The same in German: "eine Pipe", "ein Ordner", …
std::string KindText(const std::filesystem::file_status& status);

// A name that could not even be looked at: nothing found there, for another
// reason than that nothing is there (access denied, say).
bool Unreachable(const std::filesystem::file_status& status, const std::error_code& error);

} // namespace bilder
