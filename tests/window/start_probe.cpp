// The program's start-up with the error box answered from the command line
// ("ok" or "abort"), for tests that watch the whole process:
//   window_start_probe ok|abort
// Prints each box it answers, "created" and "shown" as it gets there.
#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/menu_item.h"

#include <cstdio>
#include <cstring>

namespace {

class TAnsweringDialogs : public ui::TDialogs {
public:
    explicit TAnsweringDialogs(bool abort) : abort_(abort) {}
    void Information(const QString& caption, const QString&) override {
        std::printf("information: %s\n", caption.toUtf8().constData());
        std::fflush(stdout);
    }
    ui::TErrorAnswer Error(const QString& title, const QString& text) override {
        std::printf("error: %s: %s\n", title.toUtf8().constData(),
                    text.section(u'\r', 0, 0).toUtf8().constData());
        std::fflush(stdout);
        return abort_ ? ui::TErrorAnswer::Abort : ui::TErrorAnswer::CarryOn;
    }

private:
    bool abort_;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool abort = argc > 1 && std::strcmp(argv[1], "abort") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);
    TAnsweringDialogs dialogs(abort);
    ui::SetDialogs(&dialogs);

    TfDidirur fDidirur;
    std::printf("created\n");
    fDidirur.show();
    std::printf("shown\n");
    std::fflush(stdout);
    fDidirur.mQuizExit->trigger();
    QApplication::processEvents();
    ui::SetDialogs(nullptr);
    return 0;
}
