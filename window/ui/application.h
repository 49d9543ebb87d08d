#pragma once

#include <QApplication>

namespace ui {

// The layout scales itself from the screen's logical resolution, so Qt must
// not scale as well. Call before the application object exists.
void SwitchOffQtScaling();

// The application object; an error that escapes an event handler ends up in
// the error reporter here instead of ending the program.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
