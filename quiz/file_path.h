#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// Paths are kept as UTF-8 text throughout. On Windows the narrow conversions
// of std::filesystem::path and fopen would use the ANSI code page instead.
namespace quiz {

std::filesystem::path Utf8Path(const std::string& utf8);
std::string PathUtf8(const std::filesystem::path& path);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// What stands under a name that is not a file to read.
enum class TFileKind { Regular, Directory, Pipe, Socket, Device, Other };

struct TOpenedFile {
    FileHandle file;        // empty on failure
    std::uint64_t size = 0; // bytes, as the file system reports them
    int error = 0;          // the system's error number when opening failed
    TFileKind kind = TFileKind::Regular;
};

// Opens only a regular file. A pipe, socket or device is refused before it is
// opened, so that reading never blocks or runs without end; a directory gives
// EISDIR. Fails with `error` set, or with error 0 and `kind` naming what is there.
TOpenedFile OpenRegularFile(const std::string& utf8Path);

// The reason an opening failed, for a person: the system's text for the
// error, or for a pipe, socket or device "Keine normale Datei, sondern …".
std::string OpenFailureText(const TOpenedFile& failed);

// "eine Pipe", "ein Socket", "ein Gerät", "ein Ordner": what stands there.
const char* KindName(TFileKind kind);

} // namespace quiz
