#pragma once

#include <QCommandLineOption>

namespace children {

// --kind NAME: the quiz starts with that child's profile, made if missing.
QCommandLineOption KindOption();

} // namespace children
