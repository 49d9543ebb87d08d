#pragma once

#include "tools/list_lines.h"
#include "tools/picture_file.h"
#include "tools/problem.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace bilder {

struct TCheckSummary {
    std::size_t entries = 0;
    std::size_t pictures = 0; // sound pictures that an entry uses
};

// Everything that would keep the quiz from running well when started in
// `folder`: the list, the rules the menu relies on, duplicate names, and the
// pictures in pics/. The folder is looked at as the quiz sees it.
// The list's rules and duplicates for entries already read: `count` of
// them in all, of which `entries` holds the first.
TProblems CheckEntries(const std::vector<TListEntry>& entries, std::size_t count);

// Verdicts on pictures already decoded, by their path in the folder
// ("pics/moehre.jpg"): a build decodes each picture as soon as it has
// written it, and the check takes these instead of decoding it again.
using TExaminedPictures = std::map<std::string, TJpegFacts>;

TProblems CheckDataFolder(const std::filesystem::path& folder, TCheckSummary* summary = nullptr,
                          const TExaminedPictures* examined = nullptr);

} // namespace bilder
