#include "quiz/vegetable_list.h"

#include "quiz/errors.h"
#include "quiz/file_path.h"
#include "quiz/utf8_text.h"
#include "quiz/visible_text.h"
#include "quiz/working_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quiz {

namespace {

constexpr char kEndOfFile = 26; // Ctrl-Z

// A list of 50 lines takes a few kilobytes; beyond this it is no list.
constexpr std::uint64_t kMaxListBytes = 64u << 20;
constexpr char kListTooLarge[] = "Datei zu groß: eine Liste hat höchstens 64 MiB";

FileHandle OpenList(TOpenedFile opened) {
    if (!opened.file) {
        const int error = opened.error;
        if (error == ENOENT || error == ENOTDIR)
            throw TextFileError("File not found");
        if (error == EACCES || error == EPERM)
            throw TextFileError("Access denied");
        throw TextFileError(OpenFailureText(opened));
    }
    if (opened.size > kMaxListBytes)
        throw TextFileError(kListTooLarge);
    return std::move(opened.file);
}

std::int32_t GroupDigit(std::string_view piece) {
    if (piece.size() != 1 || piece[0] < '0' || piece[0] > '9')
        throw ConversionError("\"" + VisibleText(piece) + "\" is an invalid integer");
    return piece[0] - '0';
}

// The next piece of the file. The bound holds also for what the file's size
// does not tell: a pseudo-file of size 0 can be read without end.
std::size_t ReadPiece(std::FILE* file, char* buffer, std::size_t size, std::uint64_t& total) {
    const std::size_t got = std::fread(buffer, 1, size, file);
    total += got;
    if (total > kMaxListBytes)
        throw TextFileError(kListTooLarge);
    return got;
}

// Reads what is left of `file` up to a Ctrl-Z, for its read errors only.
void ReadToEnd(std::FILE* file, char* buffer, std::size_t size, std::uint64_t& total) {
    for (;;) {
        const std::size_t got = ReadPiece(file, buffer, size, total);
        if (std::memchr(buffer, kEndOfFile, got))
            return;
        if (got < size) {
            if (std::ferror(file))
                throw TextFileError(std::strerror(errno));
            return;
        }
    }
}

// Hands every line of `file` to `onLine` as a view into the read buffer, or
// into `carry` for the lines that cross a buffer's end, until `onLine`
// returns false. The three bytes that end a line are each found with memchr
// and remembered until passed.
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
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = ReadPiece(file, buffer, sizeof buffer, total);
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
            bool more;
            if (carry.empty()) {
                more = onLine(std::string_view(p, static_cast<std::size_t>(stop - p)), ++number);
            } else {
                carry.append(p, stop);
                more = onLine(std::string_view(carry), ++number);
                carry.clear();
            }
            if (*stop == kEndOfFile)
                return;
            p = stop + 1;
            if (!more) {
                if (std::memchr(p, kEndOfFile, static_cast<std::size_t>(end - p)))
                    return;
                if (got == sizeof buffer)
                    ReadToEnd(file, buffer, sizeof buffer, total);
                else if (std::ferror(file))
                    throw TextFileError(std::strerror(errno));
                return;
            }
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
    ForEachLine(OpenRegularFile(path), onLine);
}

void ForEachLine(TOpenedFile opened, const LineHandler& onLine) {
    const FileHandle file = OpenList(std::move(opened));
    SplitLines(file.get(), [&](std::string_view line, std::size_t number) {
        onLine(line, number);
        return true;
    });
}

void ParseVegetableLine(std::string_view line, TKnolli& entry) {
    // One pass over the 41 characters that follow the leading trim: where
    // each name field's kept characters begin and end, and the group
    // character, which belongs to the trimmed line only if it or something
    // after it is kept.
    struct Field {
        std::size_t first = std::string_view::npos, last = 0;
        void Into(std::string& out, std::string_view in) const {
            if (first == std::string_view::npos)
                out.clear();
            else
                out.assign(in.substr(first, last - first));
        }
    };
    Field fields[2];
    std::string_view group;
    std::size_t pos = utf8::FindKept(line, 0);
    for (std::size_t index = 0; index < kGroupColumn && pos < line.size(); ++index) {
        // ASCII, nearly all of a list, without the general decoding.
        const auto byte = static_cast<unsigned char>(line[pos]);
        const bool ascii = byte < 0x80;
        const utf8::Char c = ascii ? utf8::Char{1, byte, true} : utf8::CharAt(line, pos);
        const bool kept = ascii ? byte > 0x20 && byte != 0x7F : !utf8::IsTrimmable(c);
        if (index + 1 == kGroupColumn) {
            if (kept || utf8::FindKept(line, pos + c.length) < line.size())
                group = line.substr(pos, c.length);
        } else if (kept) {
            Field& field = fields[index / kFieldWidth];
            if (field.first == std::string_view::npos)
                field.first = pos;
            field.last = pos + c.length;
        }
        pos += c.length;
    }
    fields[0].Into(entry.Name, line);
    fields[1].Into(entry.AltName, line);
    entry.Group = GroupDigit(group);
}

void ReadVegetableFile(const std::string& path, TDidirur& vegetables) {
    ReadVegetableFile(OpenRegularFile(path), vegetables);
}

void ReadVegetableFile(TOpenedFile opened, TDidirur& vegetables) {
    for (TKnolli& entry : vegetables) {
        entry.Name.clear();
        entry.AltName.clear();
    }
    const FileHandle file = OpenList(std::move(opened));
    std::size_t entries = 0;
    SplitLines(file.get(), [&](std::string_view raw, std::size_t) {
        // A line that trims to nothing is no entry.
        if (utf8::FindKept(raw, 0) == raw.size())
            return true;
        ParseVegetableLine(raw, vegetables[entries++]);
        // Once the table is full no later line can change it: entries past
        // its end would be counted and dropped unread, so what is left of
        // the file only has to be read, for its read errors.
        return entries < vegetables.size();
    });
}

void ReadVegetableList(TDidirur& vegetables) {
    ReadVegetableFile(InWorkingDirectory(kVegetableListFile), vegetables);
}

} // namespace quiz
