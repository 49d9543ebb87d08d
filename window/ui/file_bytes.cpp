/*
 * Reads a whole file into memory, chunk by chunk. A failure to open or to read becomes a
 * PictureError with the path and the system's reason.
 */
#include "window/ui/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace ui {

namespace {

// unique_ptr skips its deleter for null, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenForReading(const std::string& path) {
#ifdef _WIN32
    // The path is UTF-8, which the u8string makes explicit for the conversion to wide characters.
    const std::filesystem::path native(std::u8string(path.begin(), path.end()));
    return FilePtr(_wfopen(native.c_str(), L"rb"));
#else
    return FilePtr(std::fopen(path.c_str(), "rb"));
#endif
}

[[noreturn]] void Fail(const std::string& path, int error) {
    throw PictureError("Unable to open file \"" + path + "\": " + std::strerror(error));
}

} // namespace

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    errno = 0;
    FilePtr file = OpenForReading(path);
    if (!file)
        Fail(path, errno);
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means end or error, told apart below. A file of 70000 bytes gives 65536,
        // then 4464 and stops.
        if (got < sizeof chunk)
            break;
    }
    // A directory opens on some systems and fails only on reading.
    if (std::ferror(file.get()))
        Fail(path, errno != 0 ? errno : EIO);
    return bytes;
}

} // namespace ui
