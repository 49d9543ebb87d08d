#include "window/read_aloud_start.h"

#include "window/texts.h"

#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("Didirur");
const QString kApplication = QStringLiteral("didirur");
const QString kKey = QStringLiteral("vorlesen");

} // namespace

QCommandLineOption ReadAloudOption() {
    return QCommandLineOption(texts::Text(texts::kReadAloudOption),
                              texts::Text(texts::kReadAloudOptionHelp));
}

bool ReadAloudAtStart(bool asked) {
    // Only what this program wrote counts as on; anything else is off.
    if (asked)
        return true;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                             kApplication);
    return settings.value(kKey).toString() == QStringLiteral("true");
}

void RememberReadAloud(bool on) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(kKey, on);
    settings.sync();
}
