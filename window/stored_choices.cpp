#include "window/stored_choices.h"

#include <QSettings>

#ifndef _WIN32
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace stored_choices {

namespace {

const QString kOrganisation = QStringLiteral("Didirur");
const QString kApplication = QStringLiteral("didirur");
const QString kOn = QStringLiteral("true");
const QString kOff = QStringLiteral("false");

} // namespace

bool ReadSwitch(const QString& key) {
    return Read(key) == kOn;
}

void WriteSwitch(const QString& key, bool on) {
    Write(key, on ? kOn : kOff);
}

#ifdef _WIN32

// The registry has no pipes or links to fear.
std::optional<QString> Read(const QString& key) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                             kApplication);
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void Write(const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(key, value);
    settings.sync();
}

QString Location() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication)
        .fileName();
}

#else

namespace {

// A few lines; anything larger is no file of ours.
constexpr off_t kMaxBytes = 64 * 1024;

// QSettings would open the file itself, and wait on a pipe or write through
// a link; it is asked only where it keeps the user's files, for a name no
// file system allows, so that it finds nothing there to open.
QString UserFolder() {
    const QString unreachable(300, u'x');
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, unreachable, kApplication);
    const QString file = probe.fileName();
    return file.left(file.lastIndexOf(unreachable));
}

enum class TKind { Missing, Regular, Foreign };

struct TContents {
    TKind kind = TKind::Foreign;
    QByteArray bytes;
};

bool ReadAll(int fd, QByteArray& bytes) {
    bytes.resize(kMaxBytes + 1);
    qsizetype total = 0;
    for (;;) {
        const ssize_t got =
            read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        if (total > kMaxBytes)
            return false;
    }
    bytes.resize(total);
    return true;
}

// What stands at `path`, and its bytes when it is a regular file of ours.
TContents Look(const QByteArray& path) {
    struct stat seen {};
    if (lstat(path.constData(), &seen) != 0)
        return {errno == ENOENT ? TKind::Missing : TKind::Foreign, {}};
    if (!S_ISREG(seen.st_mode) || seen.st_size > kMaxBytes)
        return {};
    // Should a link or a pipe have taken the file's place since, the opening
    // neither follows the one nor waits on the other.
    const int fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    TContents contents;
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ReadAll(fd, contents.bytes))
        contents.kind = TKind::Regular;
    close(fd);
    return contents;
}

using TEntries = std::vector<std::pair<QString, QString>>;

// The "key=value" lines of [General], which is also where lines before any
// section belong.
TEntries Parse(const QByteArray& bytes) {
    TEntries entries;
    bool general = true;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            general = line == QStringLiteral("[General]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (general && equals > 0)
            entries.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entries;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Writes a new file beside the old one and renames it over: the rename
// replaces the name itself, never what a link put there meanwhile names.
void Replace(const QByteArray& path, const QByteArray& bytes) {
    QByteArray temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.constData(), path.constData()) != 0)
        unlink(temporary.constData());
}

} // namespace

QString Location() {
    return UserFolder() + kOrganisation + u'/' + kApplication + QStringLiteral(".conf");
}

std::optional<QString> Read(const QString& key) {
    const TContents contents = Look(QFile::encodeName(Location()));
    if (contents.kind != TKind::Regular)
        return std::nullopt;
    for (const auto& [storedKey, value] : Parse(contents.bytes))
        if (storedKey == key)
            return value;
    return std::nullopt;
}

void Write(const QString& key, const QString& value) {
    if (value.contains(u'\n') || value.contains(u'\r'))
        return;
    const QString file = Location();
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    const QByteArray path = QFile::encodeName(file);
    const TContents contents = Look(path);
    if (contents.kind == TKind::Foreign)
        return;
    TEntries entries = Parse(contents.bytes);
    bool replaced = false;
    for (auto& [storedKey, storedValue] : entries)
        if (storedKey == key) {
            storedValue = value;
            replaced = true;
        }
    if (!replaced)
        entries.emplace_back(key, value);
    QByteArray bytes = "[General]\n";
    for (const auto& [storedKey, storedValue] : entries)
        bytes += (storedKey + u'=' + storedValue + u'\n').toUtf8();
    Replace(path, bytes);
}

#endif

} // namespace stored_choices
