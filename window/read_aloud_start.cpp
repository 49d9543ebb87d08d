/*
 * Settles whether reading aloud is on at the start, from the command line or the stored choice,
 * and stores later choices under the same key.
 */
#include "window/read_aloud_start.h"

#include "window/stored_choices.h"
#include "window/texts.h"

namespace {

const QString kKey = QStringLiteral("vorlesen");

} // namespace

QCommandLineOption ReadAloudOption() {
    return QCommandLineOption(texts::Text(texts::kReadAloudOption),
                              texts::Text(texts::kReadAloudOptionHelp));
}

bool ReadAloudAtStart(bool asked) {
    return asked || stored_choices::ReadSwitch(kKey);
}

void RememberReadAloud(bool on) {
    stored_choices::WriteSwitch(kKey, on);
}
