#include "quiz/working_directory.h"

#include "quiz/file_path.h"

namespace quiz {

std::string WorkingDirectory() {
    return PathUtf8(std::filesystem::current_path());
}

std::string InWorkingDirectory(const std::string& relative) {
    std::string path = WorkingDirectory();
#ifdef _WIN32
    path += '/';
    path += relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
#else
    // A backslash is an ordinary character in a POSIX file name, so the
    // directory is left alone.
    path += '/';
    path += relative;
#endif
    return path;
}

} // namespace quiz
