/*
 * Gives tests a view of a database file through a separate SQLite connection. Queries open the
 * file read-only and close it again on each call, so a missing file yields an error row and is not
 * created. A lock, by contrast, keeps its own connection open for as long as the object lives.
 */
#include "sqlite_probe.h"

#include <sqlite3.h>

namespace progress_test {

TRows Rows(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    TRows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
        sqlite3_close(db);
        return rows;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    if (step != SQLITE_DONE)
        rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    std::string result;
    for (const auto& row : Rows(file, "PRAGMA integrity_check"))
        result += (result.empty() ? "" : "\n") + row.at(0);
    return result;
}

TLock::TLock(const std::filesystem::path& file, bool exclusive) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
        return;
    const char* sql = exclusive ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE kinder SET symbol = symbol; COMMIT"
                                : "BEGIN IMMEDIATE; UPDATE kinder SET symbol = symbol";
    // Exclusive locking mode keeps the lock past COMMIT; the other statement leaves its
    // transaction open, and closing the connection rolls it back.
    held_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

TLock::~TLock() {
    sqlite3_close(db_);
}

} // namespace progress_test
