#pragma once

#include <filesystem>
#include <ostream>

namespace bilder {

// Builds a data folder from a table and a folder of the adult's own pictures:
// each picture fitted into 250 x 250 on white under the name the quiz looks
// for, and the list in fixed columns. Nothing is written when a picture is
// missing or unreadable. Ends with a check of the result. Returns the exit status.
// With a `basis` set, the table holds only the rows that replace the base
// set's vegetables of the same name (or the one named by "statt NAME"),
// and everything else comes from the base set, pictures and their sharper
// sources copied; a row of a base vegetable without a photo keeps its picture.
int BuildSet(const std::filesystem::path& table, const std::filesystem::path& sources,
             const std::filesystem::path& target, std::ostream& out,
             const std::filesystem::path& basis = {});

} // namespace bilder
