#pragma once

// Who opened what, as the kernel reports it: for tests that must show that a
// file was never opened.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

// Watches one file, or the files in one folder, for being opened; a
// symbolic link is watched at what it names.
class TOpenWatch {
public:
    explicit TOpenWatch(const std::filesystem::path& watched)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        EXPECT_GE(inotify_add_watch(fd_, watched.c_str(), IN_OPEN), 0)
            << watched << ": " << std::strerror(errno);
    }
    ~TOpenWatch() { close(fd_); }
    TOpenWatch(const TOpenWatch&) = delete;
    TOpenWatch& operator=(const TOpenWatch&) = delete;

    // The names opened since the last call, "." for the watched file itself.
    // The kernel folds repeated openings of one name in a row into one.
    std::vector<std::string> Opened() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names.emplace_back(event->len ? event->name : ".");
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

} // namespace testing_support
