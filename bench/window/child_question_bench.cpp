// One question through the real window in the child view, full screen on a
// 1920 x 1080 screen at 96 ppi (offscreen): Frage clicked, the real handler
// run, until all eight slots have painted; against the nine pictures made at
// the slots' size from the same sources the cheapest way: each drawing
// rendered once at that size (or, for a picture without one, decoded and
// scaled smoothly once).
#include "../floor_ratio.h"
#include "question_watch.h"

#include "pictures/fitted_picture.h"
#include "pictures/picture_loader.h"
#include "window/child_view.h"
#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/picture_slot.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

// The least any program spends on the same pictures at that size.
void MakeAlone(const std::vector<std::string>& files, QSize slot) {
    for (const std::string& file : files) {
        const std::string drawing = pictures::SharperSourceOf(file);
        if (drawing.ends_with(".svg")) {
            QSvgRenderer renderer(QString::fromStdString(drawing));
            QImage image(renderer.defaultSize().scaled(slot, Qt::KeepAspectRatio),
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
        } else {
            const QImage image = pictures::LoadPictureFile(drawing.empty() ? file : drawing)
                                     .scaled(slot, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            (void)image;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DIDIRUR_SCREEN_1920);
    qputenv("QT_FONT_DPI", "96");
    bench::TBenchProgram program(argc, argv);
    if (!program.Entered())
        return 1;
    TfDidirur window;
    window.show();
    window.ChildView->SetActive(true);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    for (int spin = 0; window.Client->size() != screen && spin < 100000; ++spin)
        QCoreApplication::processEvents();
    const QSize slot = window.imKnolli1->size();
    if (screen != QSize(1920, 1080) || slot.width() < 380) {
        std::fprintf(stderr, "not the child view on 1920 x 1080: screen %dx%d, slot %d\n",
                     screen.width(), screen.height(), slot.width());
        return 1;
    }

    window.mOptionsDidirur3Click(); // 50 questions
    window.mQuizNewClick();
    bench::TQuestionDriver driver{window};
    std::vector<std::string> files = bench::NextNineFiles(window);

    bench::PrintMachine();
    std::printf("slot %d px\n", slot.width());
    bench::CompareToFloor(
        "one question, child view 1920x1080", 201, 1, [&] { MakeAlone(files, slot); },
        [&] { driver.Ask(); },
        [&] {
            driver.Answer();
            files = bench::NextNineFiles(window);
        });
    return 0;
}
