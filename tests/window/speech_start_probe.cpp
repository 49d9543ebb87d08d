// Watches the program start with "Frage vorlesen" on, without changing it:
// once the main window shows, waits for the item to be greyed out, prints
// its tooltip, presses Frage, prints whether the question was asked, and
// closes the window. Preloaded (LD_PRELOAD), it arms itself as the
// application object is made.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Looks every 10 ms; a hang guard, not a speed target.
constexpr int kLooks = 1500;

void Print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void Look() {
    static int looks = 0;
    static bool shown = false;
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("fDidirur") && widget->isVisible())
            window = widget;
    auto* item =
        window ? window->findChild<QAction*>(QStringLiteral("mOptionsReadAloud")) : nullptr;
    if (window && !shown) {
        shown = true;
        Print(QStringLiteral("window"));
    }
    if ((!item || item->isEnabled()) && ++looks < kLooks) {
        QTimer::singleShot(10, qApp, &Look);
        return;
    }
    if (!item) {
        Print(QStringLiteral("no window"));
        QApplication::exit(4);
        return;
    }
    Print(item->isEnabled() ? QStringLiteral("read aloud: still on")
                            : QStringLiteral("read aloud: greyed: ") + item->toolTip());
    if (auto* start = window->findChild<QAbstractButton*>(QStringLiteral("btStart"))) {
        start->click();
        if (!start->isEnabled())
            Print(QStringLiteral("question asked"));
    }
    window->close();
}

// Qt runs this inside the application object's constructor.
// The speech helper inherits the probe too, and has no window.
void ArmSpeechStartProbe() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QTimer::singleShot(0, qApp, &Look);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ArmSpeechStartProbe)
