// Didirur: a picture quiz about vegetables for children.
#include "window/child_view.h"
#include "window/child_view_start.h"
#include "window/children/child_progress.h"
#include "window/command_line.h"
#include "window/didirur_form.h"
#include "window/full_screen.h"
#include "window/own_pictures.h"
#include "window/read_aloud_start.h"
#include "window/ui/application.h"
#include "window/ui/speech_speaker.h"

int main(int argc, char* argv[]) {
    // Read before the application object, which would need a display.
    const command_line::TCommandLine line = command_line::Read(command_line::Arguments(argc, argv));
    if (!line.start) {
        command_line::Write(line);
        return line.exitCode;
    }
    if (line.options.folder) {
        const QString error = command_line::EnterFolder(*line.options.folder);
        if (!error.isEmpty()) {
            command_line::WriteError(error);
            return command_line::kBadCall;
        }
    }

    // The layout scales itself to the screen; Qt must not scale it again.
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);
    // Without a folder: the set of one's own that was played last, unless
    // the working folder holds a list other than the shipped set's.
    if (!line.options.folder)
        own_pictures::EnterStartSet();

    // Outlives the window; its engine starts only once the voice is wanted.
    ui::TSpeechSpeaker speaker;
    // Loads the list and starts the first quiz; a failure is reported before
    // the window shows, and the window then opens as designed.
    TfDidirur fDidirur;
    // For a computer that runs only this program, maybe without a window
    // manager to give it the keyboard.
    const bool kiosk = line.options.fullScreen;
    fDidirur.FullScreen->SetActive(kiosk);
    fDidirur.SetSpeaker(&speaker);
    fDidirur.SetReadAloud(ReadAloudAtStart(line.options.readAloud));
    own_pictures::AddMenuItem(fDidirur);
    QObject::connect(&fDidirur, &TfDidirur::readAloudChosen, &RememberReadAloud);
    // The child view: full screen, locked for parents.
    fDidirur.ChildView->SetActive(ChildViewAtStart(line.options.childView));
    QObject::connect(fDidirur.ChildView, &TChildView::chosen, &RememberChildView);
    // Profiles, the child's answers kept, the parent's view.
    children::StartChildProgress(fDidirur, line.options.kind);
    fDidirur.show();
    if (kiosk)
        fDidirur.activateWindow();
    QApplication::exec();
    return 0;
}
