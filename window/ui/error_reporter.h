#pragma once

#include <QString>

#include <functional>

namespace ui {

// The error box's title: the executable's file name without folder and
// extension.
QString ErrorBoxTitle();

// The error box's text: the message with its full stop, then how to go on.
QString ErrorBoxText(const QString& message);

// Shows the error box. OK, Escape or closing it carry on; Abort ends the
// program at once with exit code 0.
void ReportError(const QString& message);

// Reports the exception being handled; call only inside a catch block.
void ReportCurrentException();

// Runs one event handler: an error ends the handler and is reported, and the
// event loop goes on.
void RunHandler(const std::function<void()>& handler);

// How Abort ends the process; tests put in their own.
using TTerminator = void (*)(int exitCode);
TTerminator SetTerminator(TTerminator terminator);

} // namespace ui
