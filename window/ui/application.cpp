#include "window/ui/application.h"

#include "window/ui/error_reporter.h"

namespace ui {

void SwitchOffQtScaling() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt applies these two even with its scaling switched off.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace ui
