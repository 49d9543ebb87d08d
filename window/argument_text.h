#pragma once

#include <QByteArray>
#include <QString>

// Command-line words as text that gives their bytes back unchanged. A name
// need not be UTF-8 (a folder from an old stick may be Latin-1); each byte
// that is not part of a UTF-8 character is carried as one of the code units
// U+DC80 to U+DCFF, which well-formed text never holds on its own.
namespace argument_text {

QString FromBytes(const QByteArray& bytes);
QByteArray ToBytes(const QString& text);

// For people: every carried byte shown as U+FFFD.
QString Readable(const QString& text);

} // namespace argument_text
