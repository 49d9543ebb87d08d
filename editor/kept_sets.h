#pragma once

#include <filesystem>
#include <vector>

// Whether `target` is one of the `kept` folders or lies inside one, as the
// file system resolves them: through links, "..", a trailing slash. Empty
// entries of `kept` stand for nothing.
bool InsideAnyOf(const std::filesystem::path& target,
                 const std::vector<std::filesystem::path>& kept);
