#include "quiz/file_path.h"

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

FileHandle OpenForReading(const std::string& utf8Path) {
#ifdef _WIN32
    return FileHandle(_wfopen(Utf8Path(utf8Path).c_str(), L"rb"));
#else
    return FileHandle(std::fopen(utf8Path.c_str(), "rb"));
#endif
}

} // namespace quiz
