#pragma once

#include <filesystem>
#include <ostream>

namespace bilder {

// Draws every picture of a data folder with its name, second name and group
// onto one PNG, in list order, each in a thin frame of the 250 x 250 area the
// quiz shows it in. Returns the exit status: 1 when a picture is missing or
// unreadable or the list cannot be read.
int MakeContactSheet(const std::filesystem::path& folder, const std::filesystem::path& png,
                     std::ostream& out);

} // namespace bilder
