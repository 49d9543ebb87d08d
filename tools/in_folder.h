#pragma once

#include <filesystem>
#include <system_error>

namespace bilder {

// Makes a data folder the working directory for as long as it lives, so that
// the core's loader and picture names see the folder just as the quiz does
// when started there. The tool runs in one thread, so this is safe.
class TInFolder {
public:
    explicit TInFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TInFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    TInFolder(const TInFolder&) = delete;
    TInFolder& operator=(const TInFolder&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace bilder
