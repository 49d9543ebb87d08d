#pragma once

#include "progress/progress_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace progress {

struct TCheckedName {
    std::string Name;    // trimmed
    std::string Refusal; // German; empty when the name may be used
};

// The name a profile would get, refused when it is empty, too long, holds
// control characters or broken UTF-8, or is already another child's (in
// any case: "anna" and "Anna" cannot be told apart on a screen for
// children). `own` is the profile being renamed, which may keep its name.
TCheckedName CheckName(std::string_view name, const std::vector<TProfile>& profiles,
                       std::string_view own = {});

} // namespace progress
