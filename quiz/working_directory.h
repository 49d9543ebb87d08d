#pragma once

#include <string>

namespace quiz {

// The process's current working directory as UTF-8 text, read anew each call.
std::string WorkingDirectory();

// Joins the working directory and a relative path with the native separator.
// Only the relative part is normalised: the directory is taken as the system
// gives it.
std::string InWorkingDirectory(const std::string& relative);

} // namespace quiz
