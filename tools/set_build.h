#pragma once

#include <filesystem>
#include <ostream>

namespace bilder {

// Builds a data folder from a table and a folder of the adult's own pictures:
// each picture fitted into 250 x 250 on white under the name the quiz looks
// for, and the list in fixed columns. Nothing is written when a picture is
// missing or unreadable. Ends with a check of the result. Returns the exit status.
int BuildSet(const std::filesystem::path& table, const std::filesystem::path& sources,
             const std::filesystem::path& target, std::ostream& out);

} // namespace bilder
