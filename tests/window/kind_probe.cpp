// The program's start with its profiles, as main makes it, followed by a
// whole quiz answered by the probe, for tests that watch the process:
//   window_kind_probe [--kind NAME] [ORDNER]
// Answers right, except the questions listed in DIDIRUR_PROBE_WRONG
// ("2,5"); with DIDIRUR_PROBE_STOP_AFTER=N it waits, once the Nth answer
// is stored, to be killed. Prints "child: NAME", each box, "answered N",
// and at the end the notices told in the window and "finished".
#include "window/children/child_progress.h"
#include "window/command_line.h"
#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/picture_slot.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <set>

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class TPrintingDialogs : public ui::TDialogs {
public:
    void Information(const QString& caption, const QString& text) override {
        Say("information: " + caption + ": " + text);
    }
    ui::TErrorAnswer Error(const QString& title, const QString& text) override {
        Say("error: " + title + ": " + text);
        return ui::TErrorAnswer::CarryOn;
    }
};

std::set<int> WrongQuestions() {
    std::set<int> wrong;
    for (const QString& n :
         qEnvironmentVariable("DIDIRUR_PROBE_WRONG").split(u',', Qt::SkipEmptyParts))
        wrong.insert(n.toInt());
    return wrong;
}

} // namespace

int main(int argc, char* argv[]) {
    const command_line::TCommandLine line = command_line::Read(command_line::Arguments(argc, argv));
    if (!line.start) {
        command_line::Write(line);
        return line.exitCode;
    }
    if (line.options.folder && !command_line::EnterFolder(*line.options.folder).isEmpty())
        return command_line::kBadCall;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("didirur"));
    TPrintingDialogs dialogs;
    ui::SetDialogs(&dialogs);

    TfDidirur window;
    children::TChildProgress* progress = children::StartChildProgress(window, line.options.kind);
    window.show();
    QApplication::processEvents();
    Say("child: " + progress->Child());

    const std::set<int> wrong = WrongQuestions();
    const int stopAfter = qEnvironmentVariableIntValue("DIDIRUR_PROBE_STOP_AFTER");
    for (int answered = 1; window.btStart->isEnabled(); ++answered) {
        window.btStart->click();
        const int right = window.Quiz.iCorrectPos;
        const int slot = wrong.contains(answered) ? (right + 1) % quiz::kSlotCount : right;
        emit window.aPictures[static_cast<std::size_t>(slot)]->clicked();
        if (answered == stopAfter) {
            progress->Flush();
            Say(QStringLiteral("answered %1").arg(answered));
            for (;;) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
        }
    }
    progress->Flush();
    QApplication::processEvents();
    Say(QStringLiteral("notices: %1").arg(progress->NoticesTold()));
    if (progress->NoticesTold() > 0)
        Say("notice: " + progress->Notice->text());
    Say(QStringLiteral("finished"));
    window.close();
    ui::SetDialogs(nullptr);
    return 0;
}
