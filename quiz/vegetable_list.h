#pragma once

#include "quiz/file_path.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quiz {

struct TKnolli {
    std::string Name;
    std::string AltName;
    std::int32_t Group = 0;
};

inline constexpr std::size_t kVegetableCount = 50;
using TDidirur = std::array<TKnolli, kVegetableCount>;

inline constexpr const char* kVegetableListFile = "didirur.txt";

// Column layout of a list line, in characters counted from 1.
inline constexpr std::size_t kNameColumn = 1;
inline constexpr std::size_t kAltNameColumn = 21;
inline constexpr std::size_t kGroupColumn = 41;
inline constexpr std::size_t kFieldWidth = 20;

// Loads "didirur.txt" from the current working directory into `vegetables`.
// Throws TextFileError or ConversionError; entries read before stay stored.
void ReadVegetableList(TDidirur& vegetables);

// The same for a list file at `path`.
void ReadVegetableFile(const std::string& path, TDidirur& vegetables);
// The same for a list already opened, with OpenRegularFile or in memory.
void ReadVegetableFile(TOpenedFile opened, TDidirur& vegetables);

// Calls `onLine` for every line of the file (ends at LF, CR LF or a lone CR;
// a Ctrl-Z ends the file), with its 1-based line number.
using LineHandler = std::function<void(std::string_view line, std::size_t number)>;
void ForEachLine(const std::string& path, const LineHandler& onLine);
// The same for a file already opened with OpenRegularFile.
void ForEachLine(TOpenedFile opened, const LineHandler& onLine);

// Cuts one non-empty line, trimmed or not (the columns count from its first
// character that trimming keeps), into `entry`: Name, then AltName, then
// Group, so that a bad group digit leaves both names set.
void ParseVegetableLine(std::string_view trimmedLine, TKnolli& entry);

} // namespace quiz
