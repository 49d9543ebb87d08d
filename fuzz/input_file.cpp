/*
 * Keeps one memfd open for the whole process and hands out its path, so each call overwrites the
 * previous input.
 */
#include "input_file.h"

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace fuzzing {

std::string AsFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = [] {
        const int made = memfd_create("fuzz-input", MFD_CLOEXEC);
        if (made < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return made;
    }();
    // Emptied first, or the tail of a longer earlier input would remain.
    if (ftruncate(fd, 0) != 0 ||
        (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) {
        std::perror("fuzz input");
        std::abort();
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace fuzzing
