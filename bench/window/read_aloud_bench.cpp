// Reading the question aloud: from the click on Frage to the engine's
// speaking state, against the floor of a bare QTextToSpeech::say of the same
// sentence, each in turn, against a speech-dispatcher of the run's own that
// plays into no device. Prints both medians and their ratio.
//   read_aloud_bench [rounds]
#include "../floor_ratio.h"
#include "private_dispatcher.h"

#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/speech_speaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextToSpeech>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Hands everything on to the real speaker and keeps the last sentence, so
// that the floor can say the very same one.
class TTappedSpeaker : public ui::TSpeaker {
public:
    explicit TTappedSpeaker(ui::TSpeechSpeaker& real) : real_(real) {}
    void Prepare() override { real_.Prepare(); }
    void Say(const QString& text) override {
        last = text;
        real_.Say(text);
    }
    void Stop() override { real_.Stop(); }
    bool Available() const override { return real_.Available(); }
    QString WhyNot() const override { return real_.WhyNot(); }
    QString last;

private:
    ui::TSpeechSpeaker& real_;
};

// Runs the event loop until the engine reports the state; false after a
// hang guard of ten seconds.
template <class Sender, class Signal>
bool Reaches(Sender* sender, Signal signal, QTextToSpeech::State wanted) {
    bool seen = false;
    const auto connection = QObject::connect(
        sender, signal, [&](QTextToSpeech::State state) { seen = seen || state == wanted; });
    const bool reached = QTest::qWaitFor([&] { return seen; }, 10000);
    QObject::disconnect(connection);
    return reached;
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::SwitchOffQtScaling();
    ui::TApplication app(argc, argv);

    const QString missing = testing_support::TPrivateDispatcher::MissingPackage();
    if (!missing.isEmpty()) {
        std::printf("skipped: the package %s is not installed\n", qPrintable(missing));
        return 0;
    }
    testing_support::TPrivateDispatcher dispatcher;
    if (!dispatcher.Error().isEmpty()) {
        std::printf("no speech-dispatcher: %s\n", qPrintable(dispatcher.Error()));
        return 1;
    }
    // The list and pictures the build gathers for the program.
    QDir::setCurrent(QStringLiteral(DIDIRUR_RUN_DIR));

    ui::TSpeechSpeaker real;
    TTappedSpeaker speaker(real);
    real.Prepare();
    if (!QTest::qWaitFor([&] { return real.Ready() || !real.Available(); }, 30000) ||
        !real.Ready()) {
        std::printf("the engine did not start: %s\n", qPrintable(real.WhyNot()));
        return 1;
    }
    // Every quiz draws the same first question.
    auto random = std::make_shared<std::mt19937>();
    TfDidirur window(
        [random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*random); });
    window.SetSpeaker(&speaker);
    window.SetReadAloud(true);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("the window never showed\n");
        return 1;
    }

    QTextToSpeech bare;
    bare.setLocale(QLocale(QLocale::German, QLocale::Germany));
    auto bareReaches = [&](QTextToSpeech::State wanted) {
        return Reaches(&bare, &QTextToSpeech::stateChanged, wanted);
    };
    auto windowReaches = [&](QTextToSpeech::State wanted) {
        return Reaches(&real, &ui::TSpeechSpeaker::engineStateChanged, wanted);
    };

    std::vector<double> frage, floor;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        window.mQuizNewClick();
        random->seed(20240611);
        clock.start();
        QTest::mouseClick(window.btStart, Qt::LeftButton);
        if (!windowReaches(QTextToSpeech::Speaking)) {
            std::printf("the window's question was never spoken\n");
            return 1;
        }
        frage.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        windowReaches(QTextToSpeech::Ready);

        clock.start();
        bare.say(speaker.last);
        if (!bareReaches(QTextToSpeech::Speaking)) {
            std::printf("the bare engine never spoke\n");
            return 1;
        }
        floor.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        bareReaches(QTextToSpeech::Ready);
    }
    const double frageMs = bench::Median(frage), floorMs = bench::Median(floor);
    std::printf("sentence: %s\n", qPrintable(speaker.last));
    std::printf("Frage click to speaking:   median %.2f ms over %d rounds\n", frageMs, rounds);
    std::printf("bare say to speaking:      median %.2f ms over %d rounds\n", floorMs, rounds);
    std::printf("ratio Frage / bare say:    %.2f\n", floorMs > 0 ? frageMs / floorMs : 0.0);
    return 0;
}
