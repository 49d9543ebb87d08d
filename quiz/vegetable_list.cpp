#include "quiz/vegetable_list.h"

#include "quiz/errors.h"
#include "quiz/file_path.h"
#include "quiz/utf8_text.h"
#include "quiz/working_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quiz {

namespace {

constexpr char kEndOfFile = 26; // Ctrl-Z

FileHandle OpenList(const std::string& path) {
    errno = 0;
    FileHandle file = OpenForReading(path);
    if (!file) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw TextFileError("File not found");
        if (error == EACCES || error == EPERM)
            throw TextFileError("Access denied");
        throw TextFileError(std::strerror(error));
    }
    return file;
}

std::int32_t GroupDigit(std::string_view piece) {
    if (piece.size() != 1 || piece[0] < '0' || piece[0] > '9')
        throw ConversionError("\"" + std::string(piece) + "\" is an invalid integer");
    return piece[0] - '0';
}

// Hands every line of `file` to `onLine` as a view into the read buffer, or
// into `carry` for the lines that cross a buffer's end. The three bytes that
// end a line are each found with memchr and remembered until passed.
template <typename OnLine> void SplitLines(std::FILE* file, OnLine&& onLine) {
    struct NextByte {
        char byte;
        const char* at = nullptr;
        const char* From(const char* from, const char* end) {
            if (at == nullptr || at < from) {
                const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
                at = found ? static_cast<const char*>(found) : end;
            }
            return at;
        }
    };
    std::string carry;
    std::size_t number = 0;
    bool afterCr = false; // an LF right after a CR ends no second line
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        const char* p = buffer;
        const char* const end = buffer + got;
        if (afterCr && p < end) {
            afterCr = false;
            if (*p == '\n')
                ++p;
        }
        NextByte lf{'\n'}, cr{'\r'}, eof{kEndOfFile};
        while (p < end) {
            const char* stop = std::min({lf.From(p, end), cr.From(p, end), eof.From(p, end)});
            if (stop == end) {
                carry.append(p, end);
                break;
            }
            if (carry.empty()) {
                onLine(std::string_view(p, static_cast<std::size_t>(stop - p)), ++number);
            } else {
                carry.append(p, stop);
                onLine(std::string_view(carry), ++number);
                carry.clear();
            }
            if (*stop == kEndOfFile)
                return;
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    afterCr = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        if (got < sizeof buffer) {
            if (std::ferror(file))
                throw TextFileError(std::strerror(errno));
            break;
        }
    }
    if (!carry.empty())
        onLine(std::string_view(carry), ++number);
}

} // namespace

void ForEachLine(const std::string& path, const LineHandler& onLine) {
    const FileHandle file = OpenList(path);
    SplitLines(file.get(), onLine);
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
    const FileHandle file = OpenList(path);
    std::size_t entries = 0;
    SplitLines(file.get(), [&](std::string_view raw, std::size_t) {
        // Whether a line is an entry shows at its first kept character.
        if (utf8::FindKept(raw, 0) == raw.size())
            return;
        // Entries past the table's end are counted and dropped unread.
        if (++entries > vegetables.size())
            return;
        ParseVegetableLine(utf8::TrimmedHead(raw, kGroupColumn), vegetables[entries - 1]);
    });
}

void ReadVegetableList(TDidirur& vegetables) {
    ReadVegetableFile(InWorkingDirectory(kVegetableListFile), vegetables);
}

} // namespace quiz
