#pragma once

// One Qt SQL connection of the store's own to its SQLite file; every
// statement is prepared once and kept.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace progress {

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class TConnection {
public:
    enum class TMode { ReadOnly, ReadWrite, Create };
    // Nothing exists on disk before the first statement; only Create makes
    // a missing file.
    TConnection(const QString& file, TMode mode);
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    using TRow = std::function<void(const QSqlQuery&)>;
    // Runs one statement with `values` bound in order, calling `onRow` for
    // each row it gives. False on failure, with Error() set.
    bool Exec(const QString& sql, std::initializer_list<QVariant> values = {},
              const TRow& onRow = {});
    // The first column of the first row, or an invalid value.
    QVariant Value(const QString& sql, std::initializer_list<QVariant> values = {});
    bool Transaction(const std::function<bool()>& work);
    long long LastId();

    int Error() const { return error_; } // SQLite's primary result code, 0 before any failure

private:
    bool Opened();
    bool Failed(const QSqlError& error);

    QString name_;
    QSqlDatabase db_;
    QHash<QString, QSqlQuery> statements_;
    int error_ = 0;
};

} // namespace progress
