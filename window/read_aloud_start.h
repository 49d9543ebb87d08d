#pragma once

#include <QCommandLineOption>

// Whether "Frage vorlesen" is on when the program starts, and the memory of
// the user's choice in the user's own configuration (never the data folder).

// --vorlesen: start with reading aloud on.
QCommandLineOption ReadAloudOption();

// On when asked for on the command line or when the last choice was on.
bool ReadAloudAtStart(bool asked);

// Remembers the choice for the next start. A configuration that cannot be
// written only forgets it.
void RememberReadAloud(bool on);
