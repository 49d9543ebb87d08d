/*
 * Turns a filesystem path into a QString by way of UTF-8 text.
 */
#pragma once

#include "quiz/file_path.h"

#include <QString>

namespace bilder {

using quiz::PathUtf8;
using quiz::Utf8Path;

inline QString PathQString(const std::filesystem::path& path) {
    return QString::fromStdString(PathUtf8(path));
}

} // namespace bilder
