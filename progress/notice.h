#pragma once

// The German texts the store tells its caller.
#include <string>

namespace progress {

// SQLite's primary result codes that the store tells apart.
inline constexpr int kSqliteBusy = 5, kSqliteLocked = 6, kSqliteReadOnly = 8, kSqliteIoError = 10,
                     kSqliteCorrupt = 11, kSqliteFull = 13, kSqliteCantOpen = 14,
                     kSqliteNotADatabase = 26;
// Not SQLite's: Qt has no SQLite driver.
inline constexpr int kNoDriver = -1;

// Why a statement failed, as a clause for a parent: "die Datei … wird
// gerade von einem anderen Programm benutzt".
std::string Reason(int sqliteCode, const std::string& file);

// "Der Fortschritt kann nicht gespeichert werden: <reason>."
std::string CannotStore(const std::string& reason);

// "Der Fortschritt kann nicht gelöscht werden: <reason>."
std::string CannotDelete(const std::string& reason);

// One answer waited in vain for another program's lock and is lost; the
// next one is tried again.
std::string NotStoredNow(const std::string& reason);

// The damaged file was renamed to `asideName` and a new one is begun.
std::string SetAside(const std::string& asideName);

// The reason for a file made by a newer version, whose layout this one
// does not know.
std::string TooNew(const std::string& file);

} // namespace progress
