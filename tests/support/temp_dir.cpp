/*
 * Makes and removes a test's temporary folder, and writes and reads whole files as raw bytes. The
 * constructor may move the process into the folder; the destructor goes back first, then unlocks
 * and deletes it, ignoring errors because a destructor must not throw.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testing_support {

TTempDir::TTempDir(Enter enter) {
    std::string templ = (std::filesystem::temp_directory_path() / "didirur-test-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs a writable string, which holds the real
    // name only afterwards.
    if (mkdtemp(templ.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    dir_ = templ;
    if (enter == Enter::Yes) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
}

TTempDir::~TTempDir() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (previous_)
        fs::current_path(*previous_, ignored);
    // Folders a test made unreadable must be opened again to be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // A folder is visited before the increment descends into it, so it is opened in time. Links
    // are skipped, as the change would reach their targets outside.
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testing_support
