#include "window/stored_choices.h"

#include <QSettings>

#ifndef _WIN32
#include "window/argument_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <optional>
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

// One line of the file as it stands, its line end apart.
struct TLine {
    QByteArray text;
    QByteArray end; // "\n", "\r\n" or, on the last line, none
    bool general;   // in [General], where lines before any section belong too
};

std::vector<TLine> Lines(const QByteArray& bytes) {
    std::vector<TLine> lines;
    bool general = true;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype stop = bytes.indexOf('\n', start);
        const qsizetype next = stop < 0 ? bytes.size() : stop + 1;
        if (stop < 0)
            stop = bytes.size();
        TLine line{bytes.mid(start, stop - start), bytes.mid(stop, next - stop), general};
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end.prepend('\r');
        }
        const QByteArray trimmed = line.text.trimmed();
        if (trimmed.startsWith('['))
            line.general = general = trimmed == "[General]";
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

// A "key=value" line of [General]. The value is the rest of the line as it
// stands, so that one with spaces at its ends comes back whole; only where
// a person spaced the "=" out, as in "key = value", do the spaces belong to it.
std::optional<std::pair<QString, QString>> Entry(const TLine& line) {
    if (!line.general || line.text.trimmed().startsWith('['))
        return std::nullopt;
    const QString text = argument_text::FromBytes(line.text);
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QString before = text.left(equals);
    const QString key = before.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    QString value = text.mid(equals + 1);
    if (before.back().isSpace())
        value = value.trimmed();
    return std::pair{key, value};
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
    for (const TLine& line : Lines(contents.bytes))
        if (const auto entry = Entry(line); entry && entry->first == key)
            return entry->second;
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
    // Every other line stays as it was: other sections, a person's notes.
    std::vector<TLine> lines = Lines(contents.bytes);
    const QByteArray entry = argument_text::ToBytes(key + u'=' + value);
    bool replaced = false;
    std::optional<std::size_t> lastGeneral;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto stored = Entry(lines[i]); stored && stored->first == key) {
            lines[i].text = entry;
            replaced = true;
        }
        if (lines[i].general && !lines[i].text.trimmed().isEmpty())
            lastGeneral = i;
    }
    if (!replaced && lastGeneral) {
        QByteArray& end = lines[*lastGeneral].end;
        if (end.isEmpty())
            end = "\n";
        const TLine added{entry, end, true};
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastGeneral) + 1, added);
    } else if (!replaced) {
        lines.insert(lines.begin(), {TLine{"[General]", "\n", true}, TLine{entry, "\n", true}});
    }
    QByteArray bytes;
    for (const TLine& line : lines)
        bytes += line.text + line.end;
    Replace(path, bytes);
}

#endif

} // namespace stored_choices
