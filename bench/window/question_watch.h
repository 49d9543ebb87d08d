#pragma once

// What the question benchmarks share: boxes that never wait, a watch on the
// slots' paints, and the files of the window's next question.
#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/picture_slot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace bench {

// An error ends the benchmark: its figures would mean nothing.
class TSilentDialogs : public ui::TDialogs {
public:
    void Information(const QString&, const QString&) override {}
    ui::TErrorAnswer Error(const QString& title, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        std::exit(1);
    }
};

// Notes which slots have painted.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(const TfDidirur& window) {
        for (ui::TImage* slot : window.aPictures)
            slot->installEventFilter(this);
    }
    std::set<QObject*> painted;

    void UntilAllPainted() {
        for (int spin = 0; painted.size() < quiz::kSlotCount; ++spin) {
            if (spin > 100000) {
                std::fprintf(stderr, "the slots never painted\n");
                std::exit(1);
            }
            QCoreApplication::processEvents();
        }
    }

protected:
    bool eventFilter(QObject* slot, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.insert(slot);
        return false;
    }
};

// Frage, until the eight slots have painted; then the answer, untimed.
struct TQuestionDriver {
    TfDidirur& window;
    TPaintWatch watch{window};

    void Ask() {
        if (window.Quiz.iQuestion == window.Quiz.iQuestionsMax)
            window.mQuizNewClick();
        watch.painted.clear();
        window.btStart->click();
        watch.UntilAllPainted();
    }
    void Answer() {
        window.imKnolli1Click();
        QCoreApplication::processEvents();
    }
};

// The nine files the window's next question will show: its quiz drawn
// once more from a copy.
inline std::vector<std::string> NextNineFiles(const TfDidirur& window) {
    quiz::TQuiz copy = window.Quiz;
    if (copy.iQuestion == copy.iQuestionsMax)
        copy.NewQuiz();
    const quiz::TQuestionPlan plan = copy.DrawQuestion();
    std::vector<std::string> files;
    for (const int index : plan.Distractors)
        files.push_back(quiz::PictureFileName(copy.aVegetables[index].Name));
    files.push_back(quiz::PictureFileName(copy.aVegetables[plan.AskedIndex].Name));
    return files;
}

// The program's own start-up, in the run folder with the default set:
// offscreen unless the caller chose a platform, Qt's scaling off, and boxes
// that never wait. Lives for the whole benchmark.
class TBenchProgram {
public:
    TBenchProgram(int& argc, char** argv) : entered_(Prepare()), app_(argc, argv) {
        ui::SetDialogs(&dialogs_);
    }
    ~TBenchProgram() { ui::SetDialogs(nullptr); }
    // False when the run folder could not be entered.
    bool Entered() const { return entered_; }

private:
    static bool Prepare() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ui::SwitchOffQtScaling();
        return QDir::setCurrent(QStringLiteral(DIDIRUR_RUN_DIR));
    }

    bool entered_;
    ui::TApplication app_;
    TSilentDialogs dialogs_;
};

} // namespace bench
