// The parent's view of one child's answers.
#include "progress/progress_store.h"

#include "progress/connection.h"

#include <map>

namespace progress {

namespace {

std::string S(const QSqlQuery& row, int column) {
    return row.value(column).toString().toStdString();
}

} // namespace

// Counts all of the child's answers in one query, then walks the given list: the result has that
// list's order and length. A vegetable without answers keeps the default counts and State, and a
// stored name that is not in the list is left out.
std::vector<TVegetableProgress>
TProgressStore::VegetableProgress(std::string_view kind,
                                  const std::vector<std::string>& vegetables) const {
    // Answers count in the order they were given (their id), not by their
    // times, which a changed clock or offset can put out of order.
    struct TCounts {
        int answers, right, lastAnswers, lastRight;
    };
    std::map<std::string, TCounts> counts;
    // The inner SELECT numbers each vegetable's answers from the newest, so neu <= 3 picks the
    // last three. SQLite's comparisons give 0 or 1, so their sums are counts: right, wrong, right,
    // right, newest first, gives 4 answers, 3 right, 3 recent and 2 recent right.
    if (connection_)
        connection_->Exec(
            QStringLiteral(
                "SELECT gemuese, COUNT(*), SUM(richtig), SUM(neu <= 3), SUM(neu <= 3 AND richtig)"
                " FROM (SELECT gemuese, richtig,"
                "  ROW_NUMBER() OVER (PARTITION BY gemuese ORDER BY id DESC) AS neu"
                "  FROM antworten WHERE kind = ?)"
                " GROUP BY gemuese"),
            {Utf8(kind)}, [&counts](const QSqlQuery& row) {
                // The columns fill TCounts by position, so their order must match its fields.
                counts[S(row, 0)] = {row.value(1).toInt(), row.value(2).toInt(),
                                     row.value(3).toInt(), row.value(4).toInt()};
            });
    std::vector<TVegetableProgress> progress;
    for (const std::string& vegetable : vegetables) {
        TVegetableProgress p{vegetable};
        if (const auto found = counts.find(vegetable); found != counts.end()) {
            const TCounts& c = found->second;
            p.Answers = c.answers;
            p.Right = c.right;
            // Two right answers out of two are still Learning. One mistake takes Known away until
            // three right answers have followed it.
            p.State = c.lastAnswers == 3 && c.lastRight == 3 ? TVegetableState::Known
                                                             : TVegetableState::Learning;
        }
        progress.push_back(p);
    }
    return progress;
}

// Groups wrong answers by the pair of asked and clicked, so taking A for B and B for A count
// apart. Ties are ordered by name, which keeps the list stable for the same data. SQLite reads a
// negative LIMIT as no limit.
std::vector<TMixUp> TProgressStore::MixUps(std::string_view kind, int most) const {
    std::vector<TMixUp> mixUps;
    if (connection_)
        connection_->Exec(QStringLiteral("SELECT gemuese, geklickt, COUNT(*) AS n FROM antworten"
                                         " WHERE kind = ? AND richtig = 0"
                                         " GROUP BY gemuese, geklickt"
                                         " ORDER BY n DESC, gemuese, geklickt LIMIT ?"),
                          {Utf8(kind), most}, [&mixUps](const QSqlQuery& row) {
                              mixUps.push_back({S(row, 0), S(row, 1), row.value(2).toInt()});
                          });
    return mixUps;
}

// The join leaves out a quiz without answers. Grouping by the quiz's key gives one entry per quiz,
// in id order: nine answers with seven right give 9 and 7.
std::vector<TQuizRate> TProgressStore::QuizRates(std::string_view kind) const {
    std::vector<TQuizRate> rates;
    if (connection_)
        connection_->Exec(
            QStringLiteral("SELECT q.beginn, q.satz, COUNT(*), SUM(a.richtig)"
                           " FROM quizze AS q JOIN antworten AS a ON a.quiz = q.id"
                           " WHERE q.kind = ? GROUP BY q.id ORDER BY q.id"),
            {Utf8(kind)}, [&rates](const QSqlQuery& row) {
                rates.push_back({S(row, 0), S(row, 1), row.value(2).toInt(), row.value(3).toInt()});
            });
    return rates;
}

} // namespace progress
