// Preloaded (LD_PRELOAD) into the real program, it reports the main window
// the moment the start-up first shows it, after everything main() hands the
// window and before any event of the loop (a speech engine that fails has
// not answered yet). Then it runs the steps that DIDIRUR_PROBE_STEPS lists
// and closes the window. One line per finding; a message box is reported
// and ends the process with exit code 3.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString ReadAloudState(const QAction* item) {
    return QStringLiteral("vorlesen: %1, %2")
        .arg(item->isChecked() ? "an" : "aus", item->isEnabled() ? "wählbar" : "grau");
}

void Report(const QMainWindow* window) {
    // Where the window's frame lies, and the size inside it.
    Say(QStringLiteral("platz: %1,%2").arg(window->x()).arg(window->y()));
    Say(QStringLiteral("größe: %1x%2").arg(window->width()).arg(window->height()));
    Say(QStringLiteral("vollbild: %1").arg(window->isFullScreen() ? "ja" : "nein"));
    Say(QStringLiteral("pixelverhältnis: %1").arg(window->devicePixelRatio()));
    if (const auto* item = window->findChild<QAction*>(QStringLiteral("mOptionsReadAloud")))
        Say(ReadAloudState(item));
}

// "vorlesen": chooses Einstellungen > Frage vorlesen, as a click would.
void RunSteps(QMainWindow* window) {
    const QStringList steps =
        qEnvironmentVariable("DIDIRUR_PROBE_STEPS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        auto* item = window->findChild<QAction*>(QStringLiteral("mOptionsReadAloud"));
        if (step != QStringLiteral("vorlesen") || item == nullptr) {
            Say("cannot do " + step);
            continue;
        }
        item->trigger();
        Say("nach dem Klick " + ReadAloudState(item));
    }
}

class TWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || seen_)
            return false;
        if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
            Say("box: " + box->windowTitle() + ": " +
                box->text().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
            std::_Exit(3);
        }
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (window == nullptr || window->objectName() != QStringLiteral("fDidirur"))
            return false;
        seen_ = true;
        Report(window);
        RunSteps(window);
        QTimer::singleShot(0, window, &QWidget::close);
        return false;
    }

private:
    bool seen_ = false;
};

// Qt runs this inside the application object's constructor.
void ArmWindowProbe() {
    qApp->installEventFilter(new TWatch(qApp));
    // A start-up that never shows its window.
    QTimer::singleShot(8000, qApp, [] {
        Say(QStringLiteral("no window"));
        std::_Exit(4);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ArmWindowProbe)
