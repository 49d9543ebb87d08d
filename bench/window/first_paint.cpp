// Loaded into a Qt Widgets program with LD_PRELOAD: when its first window
// has painted, writes one line to the file descriptor named by
// DIDIRUR_FIRST_PAINT_FD and ends the process at once. The program itself
// stays as it is. The line, "painted CLASS DPI RATIO", names the window's
// class (an error box is a window too) and the resolution and device pixel
// ratio it painted at, so that a comparison can check that every side
// showed what it should on the same screen.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            const auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->isWindow()) {
                seen_ = true;
                char line[128];
                const int length = std::snprintf(
                    line, sizeof line, "painted %s %d %.2f\n", widget->metaObject()->className(),
                    widget->logicalDpiY(), widget->devicePixelRatioF());
                // Runs once the paint and its flush to the screen are done.
                QTimer::singleShot(0, [line = std::string(line, std::size_t(length))] {
                    const int fd = std::atoi(qgetenv("DIDIRUR_FIRST_PAINT_FD").constData());
                    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
                    _exit(0);
                });
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Watch() {
    QCoreApplication::instance()->installEventFilter(new TFirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
