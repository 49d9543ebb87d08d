// The answers as CSV for a spreadsheet: RFC 4180, UTF-8.
#include "progress/progress_store.h"

#include "progress/connection.h"

#include <iterator>

namespace progress {

namespace {

// Quoted when it holds a comma, a quote or a line end; quotes doubled.
void AppendField(std::string& csv, const std::string& field) {
    // A field without special characters goes in as it is; a,b becomes "a,b", and 6" lang becomes
    // "6"" lang".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        csv += field;
        return;
    }
    csv += '"';
    for (const char c : field) {
        if (c == '"')
            csv += '"';
        csv += c;
    }
    csv += '"';
}

} // namespace

std::string TProgressStore::ExportCsv(std::string_view kind) const {
    // These names stand in the order of the SELECT's columns below, and addRow reads by index: a
    // column added or moved in one must be added or moved in the other.
    const char* const columns[] = {"kind",    "quiz",       "zeitpunkt", "satz",
                                   "gemuese", "frage_name", "richtig",   "geklickt"};
    constexpr int kColumns = static_cast<int>(std::size(columns));
    std::string csv;
    for (int i = 0; i < kColumns; ++i)
        csv += std::string(i ? "," : "") + columns[i];
    csv += "\r\n";
    // Without a connection the result is the header line alone, still a valid table.
    if (!connection_)
        return csv;
    const QString select =
        QStringLiteral("SELECT kind, quiz, zeitpunkt, satz, gemuese, frage_name, richtig, geklickt"
                       " FROM antworten");
    const QString order = QStringLiteral(" ORDER BY id");
    const auto addRow = [&csv](const QSqlQuery& row) {
        for (int i = 0; i < kColumns; ++i) {
            if (i)
                csv += ',';
            // Numbers pass through text as well, so richtig comes out as 0 or 1.
            AppendField(csv, row.value(i).toString().toStdString());
        }
        csv += "\r\n";
    };
    // An empty kind exports the answers of all children. Otherwise the name is bound as a
    // parameter, so a quote in it needs no escaping.
    if (kind.empty())
        connection_->Exec(select + order, {}, addRow);
    else
        connection_->Exec(select + QStringLiteral(" WHERE kind = ?") + order, {Utf8(kind)}, addRow);
    return csv;
}

} // namespace progress
