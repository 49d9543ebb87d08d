#pragma once

#include <QDateTime>
#include <QString>

namespace progress {

// ISO 8601 to the second with the time's own offset from UTC, also for UTC
// itself: "2026-12-25T21:30:00+01:00", "2026-06-01T08:00:00+00:00".
QString FormatZeitpunkt(const QDateTime& time);

} // namespace progress
