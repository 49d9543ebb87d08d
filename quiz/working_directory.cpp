#include "quiz/working_directory.h"

#include <filesystem>

namespace quiz {

std::string WorkingDirectory() {
#ifdef _WIN32
    const auto u8 = std::filesystem::current_path().u8string();
    return {u8.begin(), u8.end()};
#else
    return std::filesystem::current_path().string();
#endif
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
