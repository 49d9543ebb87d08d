/*
 * Builds the lines of the protocol, splits them into word and argument, and cuts a byte stream
 * back into lines.
 */
#include "window/speech/speech_protocol.h"

namespace speech {

QByteArray Line(QByteArrayView word, QByteArrayView argument) {
    QByteArray line = word.toByteArray();
    if (!argument.isEmpty()) {
        line += ' ';
        line += argument;
        line.replace('\n', ' ').replace('\r', ' ');
    }
    return line + '\n';
}

TMessage Split(const QByteArray& line) {
    const qsizetype blank = line.indexOf(' ');
    // Only the first blank separates: "say a b" gives "say" and "a b".
    if (blank < 0)
        return {line, {}};
    return {line.left(blank), line.mid(blank + 1)};
}

bool TLineReader::Feed(QByteArrayView bytes, std::vector<QByteArray>& lines) {
    while (!overflowed_ && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const qsizetype taken = end < 0 ? bytes.size() : end;
        // Checked before anything is appended; the 1 counts the line end, so 8191 bytes of text
        // pass and 8192 do not.
        if (partial_.size() + taken + 1 > kMaxLine) {
            overflowed_ = true;
            partial_.clear();
            break;
        }
        partial_ += bytes.first(taken);
        if (end < 0)
            break;
        lines.push_back(std::exchange(partial_, {}));
        bytes = bytes.sliced(end + 1);
    }
    return !overflowed_;
}

} // namespace speech
