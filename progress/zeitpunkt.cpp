/*
 * Writes the time's own clock fields, then the signed UTC offset.
 */
#include "progress/zeitpunkt.h"

#include <cstdlib>

namespace progress {

QString FormatZeitpunkt(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // The sign is written separately: -12600 seconds give 210 minutes, hence "-03:30".
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace progress
