#include "window/child_view_start.h"

#include "window/texts.h"

#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("Didirur");
const QString kApplication = QStringLiteral("didirur");
const QString kKey = QStringLiteral("kinderansicht");

} // namespace

QCommandLineOption ChildViewOption() {
    return QCommandLineOption(texts::Text(texts::kChildViewOption),
                              texts::Text(texts::kChildViewOptionHelp));
}

bool ChildViewAtStart(bool asked) {
    // Only what this program wrote counts as on; anything else is off.
    if (asked)
        return true;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                             kApplication);
    return settings.value(kKey).toString() == QStringLiteral("true");
}

void RememberChildView(bool on) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(kKey, on);
    settings.sync();
}
