#include "progress/connection.h"

#include "progress/notice.h"

#include <QSqlError>
#include <QUrl>

#include <atomic>

namespace progress {

namespace {

// Long enough for another instance's single answer to finish, short enough
// that a held lock costs a child no noticeable wait.
constexpr int kBusyMilliseconds = 250;

QString NewConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("didirur-fortschritt-%1").arg(++count);
}

} // namespace

TConnection::TConnection(const QString& file, TMode mode) : name_(NewConnectionName()) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // As a URI, so that "mode=rw" can forbid SQLite to make a missing file.
    db_.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                        (mode == TMode::ReadOnly    ? QStringLiteral("?mode=ro")
                         : mode == TMode::ReadWrite ? QStringLiteral("?mode=rw")
                                                    : QStringLiteral("?mode=rwc")));
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMilliseconds));
}

TConnection::~TConnection() {
    statements_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool TConnection::Opened() {
    if (db_.isOpen())
        return true;
    if (!db_.isValid()) {
        error_ = kNoDriver;
        return false;
    }
    return db_.open() || Failed(db_.lastError());
}

bool TConnection::Failed(const QSqlError& error) {
    // Qt hands SQLite's code on as text; the low byte is the primary code.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    error_ = isNumber && code != 0 ? code & 0xff : kSqliteCantOpen;
    return false;
}

bool TConnection::Exec(const QString& sql, std::initializer_list<QVariant> values,
                       const TRow& onRow) {
    if (!Opened())
        return false;
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return Failed(query.lastError());
        found = statements_.insert(sql, std::move(query));
    }
    QSqlQuery& query = *found;
    int position = 0;
    for (const QVariant& value : values)
        query.bindValue(position++, value);
    const bool ran = query.exec();
    if (ran && onRow)
        while (query.next())
            onRow(query);
    // Ends the statement's read, so that it holds no snapshot of the file.
    const QSqlError error = query.lastError();
    query.finish();
    return ran ? error.type() == QSqlError::NoError || Failed(error) : Failed(error);
}

QVariant TConnection::Value(const QString& sql, std::initializer_list<QVariant> values) {
    QVariant first;
    if (!Exec(sql, values, [&first](const QSqlQuery& row) {
            if (!first.isValid())
                first = row.value(0);
        }))
        return {};
    return first;
}

bool TConnection::Transaction(const std::function<bool()>& work) {
    if (!Exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (work() && Exec(QStringLiteral("COMMIT")))
        return true;
    const int error = error_;
    Exec(QStringLiteral("ROLLBACK"));
    error_ = error;
    return false;
}

long long TConnection::LastId() {
    return Value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

} // namespace progress
