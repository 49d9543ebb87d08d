#include "editor/kept_sets.h"

#include "tools/set_writer.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The folder as a set is written into it, its links resolved.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    return fs::weakly_canonical(bilder::TargetFolder(path, error), error);
}

} // namespace

bool InsideAnyOf(const fs::path& target, const std::vector<fs::path>& kept) {
    const fs::path resolved = Resolved(target);
    for (const fs::path& folder : kept) {
        if (folder.empty())
            continue;
        // By whole names: "Satz-2" does not lie inside "Satz".
        const fs::path keptFolder = Resolved(folder);
        if (std::mismatch(keptFolder.begin(), keptFolder.end(), resolved.begin(), resolved.end())
                .first == keptFolder.end())
            return true;
    }
    return false;
}
