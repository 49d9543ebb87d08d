// Didirur: a picture quiz about vegetables for children.
#include "window/didirur_form.h"
#include "window/full_screen.h"
#include "window/read_aloud_start.h"
#include "window/ui/app_icon.h"
#include "window/ui/application.h"
#include "window/ui/speech_speaker.h"

#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    // The layout scales itself to the screen; Qt must not scale it again.
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);
    QApplication::setWindowIcon(ui::AppIcon());

    QCommandLineParser parser;
    const QCommandLineOption readAloud = ReadAloudOption();
    parser.addOption(readAloud);
    const QCommandLineOption fullScreen(QStringLiteral("vollbild"));
    parser.addOption(fullScreen);
    // Whatever else the command line holds is passed over, as it always was.
    parser.parse(QCoreApplication::arguments());

    // Outlives the window; its engine starts only once the voice is wanted.
    ui::TSpeechSpeaker speaker;
    // Loads the list and starts the first quiz; a failure is reported before
    // the window shows, and the window then opens as designed.
    TfDidirur fDidirur;
    // For a computer that runs only this program, maybe without a window
    // manager to give it the keyboard.
    const bool kiosk = parser.isSet(fullScreen);
    fDidirur.FullScreen->SetActive(kiosk);
    fDidirur.SetSpeaker(&speaker);
    fDidirur.SetReadAloud(ReadAloudAtStart(parser.isSet(readAloud)));
    QObject::connect(&fDidirur, &TfDidirur::readAloudChosen, &RememberReadAloud);
    fDidirur.show();
    if (kiosk)
        fDidirur.activateWindow();
    QApplication::exec();
    return 0;
}
