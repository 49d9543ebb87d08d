#pragma once

// Reads a progress file through SQLite's own interface, apart from the store.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace progress_test {

using TRows = std::vector<std::vector<std::string>>;

// The rows of `sql`, every value as text (NULL as "NULL"); a failure is one
// row holding "error: " and SQLite's message.
TRows Rows(const std::filesystem::path& file, const std::string& sql);

// "ok" when SQLite finds the file whole.
std::string IntegrityCheck(const std::filesystem::path& file);

// A connection that holds the file locked until it is destroyed.
class TLock {
public:
    // `exclusive`: not even a reader gets in; else a writing transaction.
    TLock(const std::filesystem::path& file, bool exclusive);
    ~TLock();
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;
    bool Held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

} // namespace progress_test
