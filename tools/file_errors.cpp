/*
 * Puts failed file operations into German words. Error numbers and std::error_code values end in
 * one switch, the latter by way of their portable condition, and OpenProblem builds its sentence
 * for an unopened file on the same reasons. The status helpers and the folder listing take or
 * collect error codes instead of relying on file-system exceptions, so a caller gets a text or a
 * flag to act on. No state is kept between calls.
 */
#include "tools/file_errors.h"

#include <cerrno>
#include <cstring>

namespace bilder {

std::string GermanReason(int error) {
    switch (error) {
    case ENOENT:
        return "gibt es nicht";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "ist ein Ordner";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen hintereinander";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case EROFS:
        return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
        return "auf dem Datenträger ist kein Platz mehr";
#ifdef EDQUOT
    // Not every platform defines this error number, so the case is compiled only where the macro
    // exists.
    case EDQUOT:
        return "der erlaubte Speicherplatz ist aufgebraucht";
#endif
    case EIO:
        return "Ein-/Ausgabefehler des Datenträgers";
    case EEXIST:
        return "gibt es schon";
    case ENOTEMPTY:
        return "der Ordner ist nicht leer";
    case EXDEV:
        return "liegt auf einem anderen Datenträger";
    case EBUSY:
        return "wird gerade benutzt";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOMEM:
        return "zu wenig Speicher";
    case EAGAIN:
        return "gerade nicht lesbar";
    case EFBIG:
        return "die Datei ist zu groß";
    default:
        // An error not listed keeps its number and the C library's text, which need not be German.
        return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string GermanReason(const std::error_code& error) {
    // On Windows the code holds a system number: 5 means access denied there, but the switch would
    // take 5 for EIO. The portable condition turns it into EACCES first.
    const std::error_condition portable = error.default_error_condition();
    if (portable.category() == std::generic_category())
        return GermanReason(portable.value());
    // Without a counterpart in errno the number would mean nothing to the switch, so the category
    // words it.
    return error.message();
}

std::string OpenProblem(const quiz::TOpenedFile& failed) {
    // Error 0 means the system refused nothing, so only the kind can explain the failure. A folder
    // is named as such whatever its error number.
    if (failed.error == 0 || failed.kind == quiz::TFileKind::Directory)
        return std::string("ist keine normale Datei, sondern ") + quiz::KindName(failed.kind) + ".";
    if (failed.error == ENOENT)
        return "gibt es nicht.";
    if (failed.error == EACCES || failed.error == EPERM)
        return "darf nicht gelesen werden (Zugriff verweigert).";
    return "lässt sich nicht öffnen: " + GermanReason(failed.error) + ".";
}

quiz::TFileKind KindOf(const std::filesystem::file_status& status) {
    namespace fs = std::filesystem;
    // Both device types become one kind. Whatever is not listed, a missing file or an unfollowed
    // link included, ends as Other.
    switch (status.type()) {
    case fs::file_type::regular:
        return quiz::TFileKind::Regular;
    case fs::file_type::directory:
        return quiz::TFileKind::Directory;
    case fs::file_type::fifo:
        return quiz::TFileKind::Pipe;
    case fs::file_type::socket:
        return quiz::TFileKind::Socket;
    case fs::file_type::block:
    case fs::file_type::character:
        return quiz::TFileKind::Device;
    default:
        return quiz::TFileKind::Other;
    }
}

std::string KindText(const std::filesystem::file_status& status) {
    return quiz::KindName(KindOf(status));
}

bool Unreachable(const std::filesystem::file_status& status, const std::error_code& error) {
    // A missing file gives false, a status of type none with "permission denied" gives true. An
    // error beside a status that exists does not count.
    return !std::filesystem::exists(status) && error &&
           error != std::errc::no_such_file_or_directory;
}

TFolderListing ListFolder(const std::filesystem::path& folder) {
    TFolderListing listing;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // The increment that takes an error code does not throw on a read error; it leaves the end
    // iterator, so only the test after the loop tells a broken listing from a finished one.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        listing.entries.push_back(*it);
    if (error) {
        // A half-read folder must not pass for a whole one. No entries and no problem means the
        // folder is empty.
        listing.entries.clear();
        listing.problem = "Der Ordner lässt sich nicht lesen: " + GermanReason(error) + ".";
    }
    return listing;
}

} // namespace bilder
