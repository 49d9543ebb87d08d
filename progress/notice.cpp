/*
 * Puts together the German sentences about storing progress. Reason turns a result code into a
 * clause without a full stop, which CannotStore, CannotDelete and NotStoredNow set after a colon
 * and finish. TooNew gives such a clause too, while SetAside is a whole message.
 */
#include "progress/notice.h"

namespace progress {

// Expects a primary code, as TConnection::Error() gives it: the extended code 266 would fall to
// the default, while 266 & 0xff is 10, the I/O error.
std::string Reason(int sqliteCode, const std::string& file) {
    const std::string quoted = "„" + file + "“";
    switch (sqliteCode) {
    case kSqliteBusy:
    case kSqliteLocked:
        return "die Datei " + quoted + " wird gerade von einem anderen Programm benutzt";
    case kSqliteReadOnly:
        return "die Datei " + quoted + " ist schreibgeschützt";
    case kSqliteCantOpen:
        return "die Datei " + quoted +
               " lässt sich nicht öffnen oder anlegen (ist ihr Ordner schreibgeschützt?)";
    case kSqliteFull:
        return "der Datenträger ist voll";
    case kSqliteIoError:
        return "beim Lesen oder Schreiben der Datei " + quoted + " ist ein Fehler aufgetreten";
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return "die Datei " + quoted + " ist beschädigt";
    // Negative, so it cannot collide with a code that TConnection has masked to 0..255.
    case kNoDriver:
        return "Qt findet seinen SQLite-Treiber nicht (das Paket libqt6sql6-sqlite fehlt)";
    default:
        return "die Datei " + quoted + " meldet den Fehler " + std::to_string(sqliteCode);
    }
}

std::string CannotStore(const std::string& reason) {
    return "Der Fortschritt kann nicht gespeichert werden: " + reason + ".";
}

std::string CannotDelete(const std::string& reason) {
    return "Der Fortschritt kann nicht gelöscht werden: " + reason + ".";
}

std::string NotStoredNow(const std::string& reason) {
    return "Eine Antwort wurde nicht gespeichert: " + reason +
           ". Die nächsten Antworten werden wieder gespeichert, sobald die Datei frei ist.";
}

std::string SetAside(const std::string& asideName) {
    return "Die Datei mit dem Fortschritt war beschädigt. Sie wurde als „" + asideName +
           "“ beiseitegelegt, und der Fortschritt beginnt neu.";
}

// Goes through Fail into CannotStore, which adds the beginning and the full stop.
std::string TooNew(const std::string& file) {
    return "die Datei „" + file + "“ stammt von einer neueren Version von Didirur";
}

} // namespace progress
