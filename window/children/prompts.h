#pragma once

// The questions the parent's dialogs ask, replaceable so that tests can
// answer them: a yes/no confirmation and the name of a file to save.
#include <QString>

#include <functional>

class QWidget;

namespace children {

using TConfirm = std::function<bool(QWidget* parent, const QString& question)>;
using TSaveName = std::function<QString(QWidget* parent, const QString& suggested)>;

// Empty: the real message box and file dialog.
void SetPrompts(TConfirm confirm, TSaveName saveName);

bool Confirm(QWidget* parent, const QString& question);
// Empty when the parent cancelled.
QString SaveFileName(QWidget* parent, const QString& suggested);

} // namespace children
