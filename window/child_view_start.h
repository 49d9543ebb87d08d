#pragma once

#include <QCommandLineOption>

// Whether the child view is on when the program starts, and the memory of
// the user's choice beside that of the voice.

// --kinder: start in the child view.
QCommandLineOption ChildViewOption();

// On when asked for on the command line or when the last choice was on.
bool ChildViewAtStart(bool asked);

// Remembers the choice for the next start. A configuration that cannot be
// written only forgets it.
void RememberChildView(bool on);
