#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace bilder {

// The tool keeps paths as UTF-8 text, as the core does. On Windows the narrow
// conversions of std::filesystem::path would use the ANSI code page instead.

inline std::filesystem::path Utf8Path(const std::string& utf8) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(utf8);
#endif
}

inline std::string PathUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
#else
    return path.string();
#endif
}

inline QString PathQString(const std::filesystem::path& path) {
    return QString::fromStdString(PathUtf8(path));
}

} // namespace bilder
