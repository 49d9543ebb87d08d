#pragma once

#include <filesystem>
#include <system_error>

namespace bilder {

// Makes a data folder the working directory for as long as it lives, so that
// the core's loader and picture names see the folder just as the quiz does
// when started there. The tool runs in one thread, so this is safe.
class TInFolder {
public:
    explicit TInFolder(const std::filesystem::path& folder) {
        std::error_code error;
        previous_ = std::filesystem::current_path(error);
        if (!error)
            std::filesystem::current_path(folder, error);
        error_ = error;
    }
    ~TInFolder() {
        std::error_code ignored;
        if (Entered())
            std::filesystem::current_path(previous_, ignored);
    }
    TInFolder(const TInFolder&) = delete;
    TInFolder& operator=(const TInFolder&) = delete;

    // False when the folder could not be entered; Error() says why.
    bool Entered() const { return !error_; }
    const std::error_code& Error() const { return error_; }

private:
    std::filesystem::path previous_;
    std::error_code error_;
};

} // namespace bilder
