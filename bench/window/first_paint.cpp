// Loaded into a Qt Widgets program with LD_PRELOAD: when its first window
// has painted, writes one line to the file descriptor named by
// DIDIRUR_FIRST_PAINT_FD and ends the process at once. The program itself
// stays as it is.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

namespace {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            const auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->isWindow()) {
                seen_ = true;
                // Runs once the paint and its flush to the screen are done.
                QTimer::singleShot(0, [] {
                    const int fd = std::atoi(qgetenv("DIDIRUR_FIRST_PAINT_FD").constData());
                    [[maybe_unused]] const ssize_t written = write(fd, "painted\n", 8);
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
