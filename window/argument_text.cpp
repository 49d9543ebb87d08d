/*
 * Converts command-line bytes to text and back without loss, even where they are not UTF-8.
 * FromBytes hides each malformed byte in a lone low surrogate, ToBytes turns such units back into
 * bytes, and Readable goes through ToBytes to get text fit for display.
 */
#include "window/argument_text.h"

#include "quiz/utf8_text.h"

#include <string_view>

namespace argument_text {

namespace {

constexpr char16_t kCarriedBase = 0xDC00;

bool IsCarriedByte(QChar unit) {
    return unit.unicode() >= kCarriedBase + 0x80 && unit.unicode() <= kCarriedBase + 0xFF;
}

} // namespace

QString FromBytes(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QString text;
    for (std::size_t pos = 0; pos < view.size();) {
        const quiz::utf8::Char c = quiz::utf8::CharAt(view, pos);
        if (c.wellFormed) {
            text += QString::fromUcs4(&c.code, 1);
        } else {
            // Each byte of a malformed stretch gets its own unit: 0xE4 becomes U+DCE4.
            for (std::size_t i = pos; i < pos + c.length; ++i)
                text += QChar(kCarriedBase + static_cast<unsigned char>(view[i]));
        }
        pos += c.length;
    }
    return text;
}

QByteArray ToBytes(const QString& text) {
    QByteArray bytes;
    qsizetype pending = 0; // start of the text not yet converted
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The low half of a pair may fall into the carried range.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // U+1F480 is the pair D83D DC80; without this skip its second half would be taken for
            // the byte 0x80.
            ++i;
            continue;
        }
        if (IsCarriedByte(text[i])) {
            // The text before the carried byte is converted first to keep the order. The unit
            // itself stays out of toUtf8, which cannot encode a lone surrogate.
            bytes += text.mid(pending, i - pending).toUtf8();
            bytes += static_cast<char>(text[i].unicode() - kCarriedBase);
            pending = i + 1;
        }
    }
    return bytes + text.mid(pending).toUtf8();
}

QString Readable(const QString& text) {
    // The restored bytes are decoded as plain UTF-8, and Qt puts the replacement character where
    // they are malformed.
    return QString::fromUtf8(ToBytes(text));
}

} // namespace argument_text
