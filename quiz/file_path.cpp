/*
 * Converts between UTF-8 text and paths, and opens files for reading while turning away whatever
 * is not a regular file. OpenRegularFile checks the kind under the name before opening and that of
 * the opened handle afterwards, because the name may come to stand for something else in between.
 * Its result holds either a handle with its size, or an error number or kind that OpenFailureText
 * turns into words.
 */
#include "quiz/file_path.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace quiz {

std::filesystem::path Utf8Path(const std::string& utf8) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(utf8);
#endif
}

std::string PathUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
#else
    return path.string();
#endif
}

namespace {

// Leaves file empty; with error 0 the reason lies in kind, not in the system's number.
TOpenedFile Failed(int error, TFileKind kind = TFileKind::Regular) {
    TOpenedFile failed;
    failed.error = error;
    failed.kind = kind;
    return failed;
}

#ifdef _WIN32
TFileKind KindOf(unsigned short mode) {
    if ((mode & _S_IFMT) == _S_IFREG)
        return TFileKind::Regular;
    if ((mode & _S_IFMT) == _S_IFDIR)
        return TFileKind::Directory;
    if ((mode & _S_IFMT) == _S_IFCHR)
        return TFileKind::Device;
    return TFileKind::Other;
}
#else
TFileKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISDIR(mode))
        return TFileKind::Directory;
    if (S_ISFIFO(mode))
        return TFileKind::Pipe;
    if (S_ISSOCK(mode))
        return TFileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return TFileKind::Device;
    return TFileKind::Other;
}
#endif

// A directory keeps the system's own text, as reading one always gave.
TOpenedFile Refused(TFileKind kind) {
    return kind == TFileKind::Directory ? Failed(EISDIR, kind) : Failed(0, kind);
}

} // namespace

TOpenedFile OpenRegularFile(const std::string& utf8Path) {
    // The system would take the name only up to a NUL: some other file.
    if (utf8Path.find('\0') != std::string::npos)
        return Failed(ENOENT);
#ifdef _WIN32
    struct _stat64 before;
    const std::filesystem::path path = Utf8Path(utf8Path);
    if (_wstat64(path.c_str(), &before) != 0)
        return Failed(errno);
    if (KindOf(before.st_mode) != TFileKind::Regular)
        return Refused(KindOf(before.st_mode));
    TOpenedFile opened;
    opened.file.reset(_wfopen(path.c_str(), L"rb"));
    if (!opened.file)
        return Failed(errno);
    // Asked of the open handle rather than the name, so that kind and size belong to the very file
    // that will be read.
    struct _stat64 after;
    if (_fstat64(_fileno(opened.file.get()), &after) != 0)
        return Failed(errno);
    // Returning destroys opened, whose FileCloser closes the handle.
    if (KindOf(after.st_mode) != TFileKind::Regular)
        return Refused(KindOf(after.st_mode));
    opened.size = static_cast<std::uint64_t>(after.st_size);
    return opened;
#else
    // Looked at before opening: opening a device can already do something.
    struct stat before;
    // stat follows symbolic links, so a link to a regular file is accepted and a link to a device
    // is refused.
    if (stat(utf8Path.c_str(), &before) != 0)
        return Failed(errno);
    if (KindOf(before.st_mode) != TFileKind::Regular)
        return Refused(KindOf(before.st_mode));
    // Without blocking, should a pipe have taken the name meanwhile. The flag
    // stays: it changes nothing for a regular file, and a pseudo-file that
    // honours it fails instead of waiting.
    const int fd = open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failed(errno);
    struct stat after;
    // No FileHandle owns fd yet, so each early return from here on has to close it.
    if (fstat(fd, &after) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(fd);
        return Failed(error);
    }
    if (KindOf(after.st_mode) != TFileKind::Regular) {
        close(fd);
        return Refused(KindOf(after.st_mode));
    }
    TOpenedFile opened;
    // Once fdopen succeeds, the FILE owns fd and fclose closes it too; only after a failure is fd
    // still ours to close.
    opened.file.reset(fdopen(fd, "rb"));
    if (!opened.file) {
        const int error = errno;
        close(fd);
        return Failed(error);
    }
    opened.size = static_cast<std::uint64_t>(after.st_size);
    return opened;
#endif
}

const char* KindName(TFileKind kind) {
    switch (kind) {
    case TFileKind::Regular:
        return "eine Datei";
    case TFileKind::Directory:
        return "ein Ordner";
    case TFileKind::Pipe:
        return "eine Pipe";
    case TFileKind::Socket:
        return "ein Socket";
    case TFileKind::Device:
        return "ein Gerät";
    case TFileKind::Other:
        break;
    }
    // Reached for Other and for a value outside the enum, so the caller gets a text in either
    // case.
    return "etwas anderes";
}

std::string OpenFailureText(const TOpenedFile& failed) {
    // Tested before kind: a directory carries both EISDIR and its kind, and gets the system's text
    // rather than "ein Ordner".
    if (failed.error != 0)
        return std::strerror(failed.error);
    return std::string("Keine normale Datei, sondern ") + KindName(failed.kind);
}

} // namespace quiz
