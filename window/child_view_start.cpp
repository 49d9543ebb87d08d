/*
 * The switch is read and written under one shared key; asking on the command line wins without
 * reading the stored choice, and does not change it.
 */
#include "window/child_view_start.h"

#include "window/stored_choices.h"
#include "window/texts.h"

namespace {

const QString kKey = QStringLiteral("kinderansicht");

} // namespace

QCommandLineOption ChildViewOption() {
    return QCommandLineOption(texts::Text(texts::kChildViewOption),
                              texts::Text(texts::kChildViewOptionHelp));
}

bool ChildViewAtStart(bool asked) {
    return asked || stored_choices::ReadSwitch(kKey);
}

void RememberChildView(bool on) {
    stored_choices::WriteSwitch(kKey, on);
}
