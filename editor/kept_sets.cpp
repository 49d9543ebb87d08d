#include "editor/kept_sets.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error).lexically_normal();
    if (resolved.filename().empty() && resolved.has_relative_path())
        resolved = resolved.parent_path();
    return resolved;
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
