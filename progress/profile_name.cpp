/*
 * Trims a proposed name and tests it in a fixed order, from broken UTF-8 to a name already in use,
 * so that the first rule broken gives the message.
 */
#include "progress/profile_name.h"

#include <QString>

#include <algorithm>

namespace progress {

namespace {

// Format characters such as the zero-width joiner count too: they are invisible, so two different
// names could look the same.
bool HoldsControl(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

} // namespace

// Length is counted in code points: an emoji outside the BMP is one, where QString's size gives 2.
TCheckedName CheckName(std::string_view name, const std::vector<TProfile>& profiles,
                       std::string_view own) {
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    // Broken bytes decode to U+FFFD, so encoding the text again no longer gives the same bytes.
    const QString decoded = QString::fromUtf8(bytes);
    const QString trimmed = decoded.trimmed();
    TCheckedName checked{trimmed.toStdString(), {}};
    if (decoded.toUtf8() != bytes)
        checked.Refusal = "Der Name enthält ungültige Zeichen.";
    else if (trimmed.isEmpty())
        checked.Refusal = "Bitte einen Namen eingeben.";
    else if (trimmed.toUcs4().size() > kMaxNameLength)
        checked.Refusal =
            "Der Name ist zu lang: höchstens " + std::to_string(kMaxNameLength) + " Zeichen.";
    else if (HoldsControl(trimmed))
        checked.Refusal = "Der Name darf keine Steuerzeichen enthalten.";
    else {
        // Renaming "anna" to "Anna" passes, because the entry equal to own is skipped.
        const QString folded = trimmed.toCaseFolded();
        for (const TProfile& p : profiles)
            if (p.Name != own && QString::fromStdString(p.Name).toCaseFolded() == folded)
                checked.Refusal = "Den Namen „" + p.Name + "“ gibt es schon.";
    }
    return checked;
}

} // namespace progress
