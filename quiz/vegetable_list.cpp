#include "quiz/vegetable_list.h"

#include "quiz/errors.h"
#include "quiz/file_path.h"
#include "quiz/utf8_text.h"
#include "quiz/visible_text.h"
#include "quiz/working_directory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quiz {

namespace {

constexpr char kEndOfFile = 26; // Ctrl-Z

// A list of 50 lines takes a few kilobytes; beyond this it is no list.
constexpr std::uint64_t kMaxListBytes = 64u << 20;

FileHandle OpenList(const std::string& path) {
    TOpenedFile opened = OpenRegularFile(path);
    if (!opened.file) {
        const int error = opened.error;
        if (error == ENOENT || error == ENOTDIR)
            throw TextFileError("File not found");
        if (error == EACCES || error == EPERM)
            throw TextFileError("Access denied");
        throw TextFileError(OpenFailureText(opened));
    }
    if (opened.size > kMaxListBytes)
        throw TextFileError("Datei zu groß: eine Liste hat höchstens 64 MiB");
    return std::move(opened.file);
}

std::int32_t GroupDigit(std::string_view piece) {
    if (piece.size() != 1 || piece[0] < '0' || piece[0] > '9')
        throw ConversionError("\"" + VisibleText(piece) + "\" is an invalid integer");
    return piece[0] - '0';
}

} // namespace

void ForEachLine(const std::string& path, const LineHandler& onLine) {
    const FileHandle file = OpenList(path);
    std::string line;
    std::size_t number = 0;
    bool afterCr = false; // an LF right after a CR ends no second line
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        for (std::size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\n' || c == '\r') {
                onLine(line, ++number);
                line.clear();
            } else if (c == kEndOfFile) {
                onLine(line, ++number);
                return;
            } else {
                line += c;
            }
        }
        if (got < sizeof buffer) {
            if (std::ferror(file.get()))
                throw TextFileError(std::strerror(errno));
            break;
        }
    }
    if (!line.empty())
        onLine(line, ++number);
}

void ParseVegetableLine(std::string_view trimmedLine, TKnolli& entry) {
    const std::string_view line = trimmedLine;
    const std::size_t altStart = utf8::Advance(line, 0, kAltNameColumn - kNameColumn);
    const std::size_t groupStart = utf8::Advance(line, altStart, kGroupColumn - kAltNameColumn);
    const std::size_t groupEnd = utf8::Advance(line, groupStart, 1);
    entry.Name = utf8::Trim(line.substr(0, altStart));
    entry.AltName = utf8::Trim(line.substr(altStart, groupStart - altStart));
    entry.Group = GroupDigit(line.substr(groupStart, groupEnd - groupStart));
}

void ReadVegetableFile(const std::string& path, TDidirur& vegetables) {
    for (TKnolli& entry : vegetables) {
        entry.Name.clear();
        entry.AltName.clear();
    }
    std::size_t entries = 0;
    ForEachLine(path, [&](std::string_view raw, std::size_t) {
        const std::string_view line = utf8::Trim(raw);
        if (line.empty())
            return;
        // Entries past the table's end are counted and dropped unread.
        if (++entries > vegetables.size())
            return;
        ParseVegetableLine(line, vegetables[entries - 1]);
    });
}

void ReadVegetableList(TDidirur& vegetables) {
    ReadVegetableFile(InWorkingDirectory(kVegetableListFile), vegetables);
}

} // namespace quiz
