// Didirur: a picture quiz about vegetables for children.
#include "window/didirur_form.h"
#include "window/full_screen.h"
#include "window/ui/app_icon.h"
#include "window/ui/application.h"

int main(int argc, char* argv[]) {
    // The layout scales itself to the screen; Qt must not scale it again.
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);
    QApplication::setWindowIcon(ui::AppIcon());

    // Loads the list and starts the first quiz; a failure is reported before
    // the window shows, and the window then opens as designed.
    TfDidirur fDidirur;
    // For a computer that runs only this program, maybe without a window
    // manager to give it the keyboard.
    const bool kiosk = QApplication::arguments().contains(QStringLiteral("--vollbild"));
    fDidirur.FullScreen->SetActive(kiosk);
    fDidirur.show();
    if (kiosk)
        fDidirur.activateWindow();
    QApplication::exec();
    return 0;
}
