#pragma once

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

// Opens a file for reading in binary mode; empty with errno set on failure.
FileHandle OpenForReading(const std::string& utf8Path);

} // namespace quiz
