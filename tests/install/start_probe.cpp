// Watches the installed program start, without changing it: reports the
// first message box (and ends the process), or waits for the main window,
// presses Frage, reports how many picture slots show a picture, and quits.
// Prints one line per finding. Preloaded (LD_PRELOAD), it arms itself as the
// application object is made.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

enum class TStage { Waiting, Asking, Done };
TStage stage = TStage::Waiting;

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("fDidirur") && widget->isVisible())
            return widget;
    return nullptr;
}

// An empty slot is transparent over the plain background: a single colour.
// Only the middle counts, where every picture has its vegetable and no
// focus mark is drawn.
bool ShowsPicture(QWidget* slot) {
    const QImage image = slot->grab().toImage();
    std::set<QRgb> colours;
    for (int y = image.height() / 4; y < image.height() * 3 / 4 && colours.size() < 2; y += 3)
        for (int x = image.width() / 4; x < image.width() * 3 / 4 && colours.size() < 2; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() > 1;
}

int PicturesShown(QWidget* window) {
    int pictures = 0;
    for (int slot = 1; slot <= 8; ++slot)
        if (auto* image = window->findChild<QWidget*>(QStringLiteral("imKnolli%1").arg(slot));
            image && ShowsPicture(image))
            ++pictures;
    return pictures;
}

void Look();

void LookSoon(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, &Look);
}

void Look() {
    if (stage == TStage::Done)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        const QString text = box ? box->text() : QString();
        Say("box: " + modal->windowTitle() + ": " +
            text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
        std::_Exit(3);
    }
    QWidget* window = MainWindow();
    if (stage == TStage::Asking || window == nullptr) {
        static int looks = 0;
        if (stage == TStage::Waiting && ++looks > 2000) {
            Say(QStringLiteral("no window"));
            std::_Exit(4);
        }
        LookSoon(10);
        return;
    }
    Say("window: " + window->windowTitle());
    auto* start = window->findChild<QAbstractButton*>(QStringLiteral("btStart"));
    if (start == nullptr) {
        Say(QStringLiteral("no button btStart"));
        std::_Exit(4);
    }
    Say(QStringLiteral("pictures before Frage: %1").arg(PicturesShown(window)));
    // A picture that fails to load shows its error box inside the click;
    // the look armed here runs in that box's event loop and reports it.
    stage = TStage::Asking;
    LookSoon(0);
    start->click();
    stage = TStage::Done;
    Say(QStringLiteral("pictures: %1").arg(PicturesShown(window)));
    window->close();
}

// Qt runs this inside the application object's constructor.
void ArmStartProbe() {
    LookSoon(0);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ArmStartProbe)
