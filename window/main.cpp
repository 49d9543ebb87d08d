// Didirur: a picture quiz about vegetables for children.
#include "window/command_line.h"
#include "window/didirur_form.h"
#include "window/ui/app_icon.h"
#include "window/ui/application.h"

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
    QApplication::setWindowIcon(ui::AppIcon());

    // Loads the list and starts the first quiz; a failure is reported before
    // the window shows, and the window then opens as designed.
    TfDidirur fDidirur;
    fDidirur.show();
    QApplication::exec();
    return 0;
}
