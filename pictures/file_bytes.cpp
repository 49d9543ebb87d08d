/*
 * Reads a file in 64 KiB chunks until a short read, then tells the end of the file from an error.
 */
#include "pictures/file_bytes.h"

#include "quiz/file_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pictures {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw PictureError("Unable to open file \"" + path + "\": " + std::strerror(error));
}

} // namespace

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    // Cleared so that a nonzero value seen later comes from this call.
    errno = 0;
    const quiz::FileHandle file = quiz::OpenForReading(path);
    if (!file)
        Fail(path, errno);
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A file of exactly 65536 bytes takes a second read, which gets 0.
        if (got < sizeof chunk)
            break;
    }
    // A directory opens on some systems and fails only on reading.
    if (std::ferror(file.get()))
        Fail(path, errno != 0 ? errno : EIO);
    return bytes;
}

} // namespace pictures
