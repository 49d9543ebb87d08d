// The answer's handler with a child's answers kept against the same handler
// without: one real window offscreen on the run folder's set, its child
// chosen for the subject's rounds and none for the floor's (two windows
// differ by some per cent on their own). Each answer is a click on the
// right slot through the window's handler; the next question is drawn
// untimed.
//   answer_record_bench [FOLDER]   the store's folder; default a fresh one
//                                  on tmpfs (/dev/shm)
#include "../floor_ratio.h"
#include "question_watch.h"

#include "window/children/child_progress.h"
#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/picture_slot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct TPlayer {
    TfDidirur& window;
    children::TChildProgress& progress;
    QString child; // empty: nothing is kept
    void Ask() {
        if (progress.Child() != child)
            progress.Choose(child);
        if (!window.btStart->isEnabled())
            window.mQuizNewClick();
        window.btStart->click();
        QCoreApplication::processEvents();
    }
    void Answer() {
        emit window.aPictures[static_cast<std::size_t>(window.Quiz.iCorrectPos)]->clicked();
    }
};

// The mean time of `batch` answers, each to a question asked untimed.
double Sample(TPlayer& player, int batch) {
    double total = 0;
    for (int i = 0; i < batch; ++i) {
        player.Ask();
        total += bench::TimeOnce([&] { player.Answer(); });
        QCoreApplication::processEvents();
    }
    return total / batch;
}

} // namespace

int main(int argc, char** argv) {
    bench::TBenchProgram program(argc, argv);
    if (!program.Entered())
        return 1;
    bench::PrintMachine();

    QTemporaryDir shm(QStringLiteral("/dev/shm/didirur-bench-XXXXXX"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : shm.path();
    std::printf("store: %s\n", qPrintable(folder));

    TfDidirur window;
    auto* progress = new children::TChildProgress(window, folder.toStdString());
    progress->Start(QStringLiteral("Bench"));
    window.show();
    window.mOptionsDidirur3Click();
    window.mQuizNewClick();
    QCoreApplication::processEvents();
    TPlayer floor{window, *progress, {}}, subject{window, *progress, QStringLiteral("Bench")};
    bench::CompareSamples(
        "answer, the child's kept", 41, [&] { return Sample(floor, 20); },
        [&] { return Sample(subject, 20); });
    progress->Flush();
    return 0;
}
