#include "progress/progress_store.h"

#include "progress/connection.h"
#include "progress/notice.h"
#include "progress/profile_name.h"
#include "progress/zeitpunkt.h"

#include <QStringList>

#include <system_error>

namespace progress {

namespace fs = std::filesystem;

namespace {

// Names are the keys the answers refer to, so a renamed child keeps its
// answers through the cascade, and a removed one takes them along.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS kinder ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " symbol TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS quizze ("
    " id INTEGER PRIMARY KEY,"
    " kind TEXT NOT NULL REFERENCES kinder(name) ON UPDATE CASCADE ON DELETE CASCADE,"
    " beginn TEXT NOT NULL,"
    " satz TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS antworten ("
    " id INTEGER PRIMARY KEY,"
    " quiz INTEGER NOT NULL REFERENCES quizze(id) ON DELETE CASCADE,"
    " kind TEXT NOT NULL REFERENCES kinder(name) ON UPDATE CASCADE ON DELETE CASCADE,"
    " zeitpunkt TEXT NOT NULL,"
    " satz TEXT NOT NULL,"
    " gemuese TEXT NOT NULL,"
    " frage_name TEXT NOT NULL,"
    " richtig INTEGER NOT NULL CHECK (richtig IN (0, 1)),"
    " geklickt TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS quizze_kind ON quizze(kind)",
    "CREATE INDEX IF NOT EXISTS antworten_kind_gemuese ON antworten(kind, gemuese)",
    "CREATE INDEX IF NOT EXISTS antworten_quiz ON antworten(quiz)",
};

const QString kInsertQuiz =
    QStringLiteral("INSERT INTO quizze (kind, beginn, satz) VALUES (?, ?, ?)");
const QString kInsertAnswer = QStringLiteral(
    "INSERT INTO antworten (quiz, kind, zeitpunkt, satz, gemuese, frage_name, richtig, geklickt)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

bool CreateSchema(TConnection& connection) {
    return connection.Transaction([&connection] {
        for (const char* statement : kSchema)
            if (!connection.Exec(QString::fromLatin1(statement)))
                return false;
        return connection.Exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    });
}

// What an existing file holds.
struct TFound {
    enum { Whole, Damaged, Failed } State = Whole;
    int Error = 0; // when Failed
    int Version = 0;
    std::vector<TProfile> Profiles = {};
};

// Looks at the file through a connection that cannot write: closing a
// writing one would fold the journal into a damaged file and delete it.
// A lock is no damage: that file stays where it is.
TFound Probe(const QString& file) {
    TConnection probe(file, TConnection::TMode::ReadOnly);
    QStringList problems;
    const bool read =
        probe.Exec(QStringLiteral("PRAGMA integrity_check"), {},
                   [&problems](const QSqlQuery& row) { problems << row.value(0).toString(); });
    if (read ? problems != QStringList{QStringLiteral("ok")}
             : probe.Error() == kSqliteCorrupt || probe.Error() == kSqliteNotADatabase)
        return {TFound::Damaged};
    TFound found{TFound::Whole};
    found.Version = probe.Value(QStringLiteral("PRAGMA user_version")).toInt();
    // Read before anything is written, so that the children of a file that
    // cannot be written to can still be chosen and play.
    if (read && found.Version > 0 && found.Version <= kSchemaVersion)
        probe.Exec(QStringLiteral("SELECT name, symbol FROM kinder ORDER BY rowid"), {},
                   [&found](const QSqlQuery& row) {
                       found.Profiles.push_back({row.value(0).toString().toStdString(),
                                                 row.value(1).toString().toStdString()});
                   });
    if (!read || probe.Error() != 0)
        return {TFound::Failed, probe.Error()};
    return found;
}

// Another program's lock passes; the file itself is fine.
bool Busy(int error) {
    return error == kSqliteBusy || error == kSqliteLocked;
}

// Deleted rows would stay readable in the journal's older page images:
// folding it into the file (zeroed by secure_delete) and emptying it
// leaves them nowhere. A reader elsewhere may keep it from finishing; then
// the next checkpoint does it.
void ForgetDeleted(TConnection& connection) {
    connection.Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The file with `suffix` appended to its name.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file).concat(suffix);
}

} // namespace

TProgressStore::TProgressStore(fs::path folder) : folder_(std::move(folder)) {}

TProgressStore::~TProgressStore() = default;

TStoreStatus TProgressStore::Open() {
    std::error_code ignored;
    if (state_ != TState::Lazy || connection_ || !fs::exists(File(), ignored))
        return Status();
    return Connect(false);
}

TStoreStatus TProgressStore::Connect(bool create) {
    const std::string file = File().string();
    if (create) {
        std::error_code failed;
        fs::create_directories(folder_, failed);
        if (failed)
            return {false, Fail("der Ordner „" + folder_.string() + "“ lässt sich nicht anlegen")};
    }
    TFound found{TFound::Whole};
    std::error_code ignored;
    // A journal that the look itself makes is no part of what is kept.
    const bool hadJournal = fs::exists(WithSuffix(File(), "-wal"), ignored);
    if (fs::exists(File(), ignored))
        found = Probe(QString::fromStdString(file));
    if (found.State == TFound::Damaged)
        return SetAsideDamaged(hadJournal);
    if (found.State == TFound::Failed)
        return {false, Fail(Reason(found.Error, file))};
    if (found.Version > kSchemaVersion)
        return {false, Fail(TooNew(file))};
    profiles_ = std::move(found.Profiles);
    connection_ = std::make_unique<TConnection>(QString::fromStdString(file),
                                                create ? TConnection::TMode::Create
                                                       : TConnection::TMode::ReadWrite);
    // WAL with a synced commit per answer: a crash, a kill or a power cut
    // loses at most the answer being written, and the file stays whole.
    const bool ready = connection_->Value(QStringLiteral("PRAGMA journal_mode = WAL")).isValid() &&
                       connection_->Exec(QStringLiteral("PRAGMA synchronous = FULL")) &&
                       connection_->Exec(QStringLiteral("PRAGMA foreign_keys = ON")) &&
                       // Deleted answers are overwritten, not left in free pages.
                       connection_->Exec(QStringLiteral("PRAGMA secure_delete = ON")) &&
                       (found.Version == kSchemaVersion || CreateSchema(*connection_));
    if (!ready)
        return {false, Fail(Reason(connection_->Error(), file))};
    state_ = TState::Open;
    return Status();
}

TStoreStatus TProgressStore::SetAsideDamaged(bool withJournal) {
    const fs::path file = File();
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    fs::path aside = WithSuffix(file, ".beschaedigt-" + stamp);
    std::error_code failed;
    for (int n = 2; fs::exists(aside, failed); ++n)
        aside = WithSuffix(file, ".beschaedigt-" + stamp + "-" + std::to_string(n));
    fs::rename(file, aside, failed);
    if (failed)
        return {false, Fail(Reason(kSqliteCorrupt, file.string()) +
                            " und lässt sich nicht beiseitelegen")};
    // Its journal goes along, or SQLite would replay it into the new file;
    // the shared-memory index is rebuilt from the journal anyway.
    std::error_code ignored;
    if (withJournal)
        fs::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ignored);
    fs::remove(WithSuffix(file, "-wal"), ignored);
    fs::remove(WithSuffix(file, "-shm"), ignored);
    profiles_.clear();
    quiz_.reset();
    state_ = TState::Lazy;
    return {true, SetAside(aside.filename().string())};
}

std::string TProgressStore::Fail(const std::string& reason) {
    state_ = TState::Off;
    failure_ = reason;
    if (told_)
        return {};
    told_ = true;
    return CannotStore(reason);
}

std::string TProgressStore::Change(const std::function<bool(TConnection&)>& change) {
    if (state_ != TState::Open || change(*connection_))
        return {};
    return Fail(Reason(connection_->Error(), File().string()));
}

TProfile* TProgressStore::Find(std::string_view name) {
    for (TProfile& p : profiles_)
        if (p.Name == name)
            return &p;
    return nullptr;
}

namespace {

std::string NoSuchChild(std::string_view name) {
    return "Ein Kind mit dem Namen „" + std::string(name) + "“ gibt es nicht.";
}

} // namespace

TProfileChange TProgressStore::AddProfile(std::string_view name, std::string_view symbol) {
    // The file comes with the first profile: it may hold others by now.
    std::string notice;
    if (state_ == TState::Lazy && CheckName(name, profiles_).Refusal.empty())
        notice = Connect(true).Notice;
    const TCheckedName checked = CheckName(name, profiles_);
    if (!checked.Refusal.empty())
        return {checked.Refusal, notice};
    profiles_.push_back({checked.Name, std::string(symbol)});
    const std::string failed = Change([&](TConnection& c) {
        return c.Exec(QStringLiteral("INSERT INTO kinder (name, symbol) VALUES (?, ?)"),
                      {Utf8(checked.Name), Utf8(symbol)});
    });
    return {{}, notice.empty() ? failed : notice};
}

TProfileChange TProgressStore::RenameProfile(std::string_view name, std::string_view newName) {
    TProfile* profile = Find(name);
    if (!profile)
        return {NoSuchChild(name), {}};
    const TCheckedName checked = CheckName(newName, profiles_, name);
    if (!checked.Refusal.empty())
        return {checked.Refusal, {}};
    const std::string notice = Change([&](TConnection& c) {
        return c.Exec(QStringLiteral("UPDATE kinder SET name = ? WHERE name = ?"),
                      {Utf8(checked.Name), Utf8(name)});
    });
    if (quiz_ && quiz_->Kind == profile->Name)
        quiz_->Kind = checked.Name;
    profile->Name = checked.Name;
    return {{}, notice};
}

TProfileChange TProgressStore::SetSymbol(std::string_view name, std::string_view symbol) {
    TProfile* profile = Find(name);
    if (!profile)
        return {NoSuchChild(name), {}};
    profile->Symbol = std::string(symbol);
    return {{}, Change([&](TConnection& c) {
                return c.Exec(QStringLiteral("UPDATE kinder SET symbol = ? WHERE name = ?"),
                              {Utf8(symbol), Utf8(name)});
            })};
}

TProfileChange TProgressStore::RemoveProfile(std::string_view name) {
    TProfile* profile = Find(name);
    if (!profile)
        return {NoSuchChild(name), {}};
    const std::string notice = Change([&](TConnection& c) {
        if (!c.Exec(QStringLiteral("DELETE FROM kinder WHERE name = ?"), {Utf8(name)}))
            return false;
        ForgetDeleted(c);
        return true;
    });
    if (quiz_ && quiz_->Kind == name)
        quiz_.reset();
    profiles_.erase(profiles_.begin() + (profile - profiles_.data()));
    return {{}, notice};
}

TStoreStatus TProgressStore::BeginQuiz(std::string_view kind, std::string_view satz,
                                       const QDateTime& beginn) {
    quiz_.reset();
    if (!Find(kind))
        return {false, {}};
    const QDateTime start = beginn.isValid() ? beginn : QDateTime::currentDateTime();
    quiz_ = TQuiz{std::string(kind), std::string(satz), FormatZeitpunkt(start).toStdString()};
    return {state_ == TState::Open, {}};
}

TStoreStatus TProgressStore::Record(const TAnswer& answer) {
    if (!quiz_ || state_ != TState::Open)
        return {false, {}};
    const QDateTime when =
        answer.Zeitpunkt.isValid() ? answer.Zeitpunkt : QDateTime::currentDateTime();
    TConnection& c = *connection_;
    const auto stored = [&] {
        const auto insertAnswer = [&] {
            return c.Exec(kInsertAnswer,
                          {quiz_->Id, Utf8(quiz_->Kind), FormatZeitpunkt(when), Utf8(quiz_->Satz),
                           Utf8(answer.Gemuese), Utf8(answer.FrageName), answer.Richtig ? 1 : 0,
                           Utf8(answer.Geklickt)});
        };
        if (quiz_->Id != 0)
            return insertAnswer();
        // The quiz's first answer brings the quiz along, in the same transaction.
        if (c.Transaction([&] {
                if (!c.Exec(kInsertQuiz,
                            {Utf8(quiz_->Kind), Utf8(quiz_->Beginn), Utf8(quiz_->Satz)}))
                    return false;
                quiz_->Id = c.LastId();
                return insertAnswer();
            }))
            return true;
        quiz_->Id = 0; // rolled back with the answer
        return false;
    };
    if (stored()) {
        busyTold_ = false;
        return {true, {}};
    }
    // A lock costs this answer only: the next one tries again, and the
    // parent hears of it once while the lock lasts.
    if (Busy(c.Error())) {
        const bool tell = !busyTold_;
        busyTold_ = true;
        return {true, tell ? NotStoredNow(Reason(c.Error(), File().string())) : std::string()};
    }
    return {false, Fail(Reason(c.Error(), File().string()))};
}

TStoreStatus TProgressStore::DeleteAnswers(std::string_view kind) {
    if (!Find(kind))
        return {Recording(), NoSuchChild(kind)};
    if (quiz_ && quiz_->Kind == kind)
        quiz_->Id = 0; // its row goes too; the next answer brings a new one
    if (state_ == TState::Lazy)
        return Status();
    if (!connection_)
        return {false, CannotDelete(failure_)};
    // Without relying on the cascade, which a failed start may have left off.
    TConnection& c = *connection_;
    if (!c.Transaction([&] {
            return c.Exec(QStringLiteral("DELETE FROM antworten WHERE kind = ?"), {Utf8(kind)}) &&
                   c.Exec(QStringLiteral("DELETE FROM quizze WHERE kind = ?"), {Utf8(kind)});
        }))
        return {Recording(), CannotDelete(Reason(c.Error(), File().string()))};
    ForgetDeleted(c);
    return Status();
}

TStoreStatus TProgressStore::DeleteAll() {
    connection_.reset();
    quiz_.reset();
    profiles_.clear();
    const fs::path file = File();
    std::vector<fs::path> files = {file, WithSuffix(file, "-wal"), WithSuffix(file, "-shm")};
    std::error_code failed;
    const std::string aside = file.filename().string() + ".beschaedigt-";
    for (fs::directory_iterator it(folder_, failed), end; !failed && it != end;
         it.increment(failed))
        if (it->path().filename().string().rfind(aside, 0) == 0)
            files.push_back(it->path());
    for (const fs::path& f : files) {
        std::error_code removeFailed;
        if (!fs::remove(f, removeFailed) && removeFailed) {
            state_ = TState::Off;
            return {false,
                    CannotDelete("die Datei „" + f.string() + "“ lässt sich nicht entfernen")};
        }
    }
    // Nothing is left to keep apart from: the progress may begin anew.
    state_ = TState::Lazy;
    told_ = false;
    busyTold_ = false;
    return Status();
}

} // namespace progress
