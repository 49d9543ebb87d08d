#pragma once

#include "window/ui/speaker.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QTimer>

#include <chrono>
#include <memory>

class QThread;

namespace ui {

// The text as a speech engine can take it: control characters and bytes
// that were not UTF-8 become blanks, runs of blanks one; empty when nothing
// is left to say.
QString SpeakableText(const QString& text);

// The system's speech engine (Qt TextToSpeech) with a German voice: the
// engine's default for de_DE, else any German one. The engine lives in a
// thread of its own, because on Linux every call of it waits for
// speech-dispatcher, which may be slow to start or hang; the window's thread
// only leaves the latest request in a mailbox. An engine that does not
// answer in time counts as gone.
class TSpeechSpeaker : public TSpeaker {
    Q_OBJECT
public:
    struct TTimeouts {
        std::chrono::milliseconds start{30000}; // engine up, voice chosen
        std::chrono::milliseconds answer{5000}; // one say or stop
        std::chrono::milliseconds close{2000};  // the thread ending on destruction
    };

    explicit TSpeechSpeaker(QObject* parent = nullptr);
    explicit TSpeechSpeaker(TTimeouts timeouts, QObject* parent = nullptr);
    // Waits at most the close timeout; a thread stuck in the engine is left
    // to the end of the process.
    ~TSpeechSpeaker() override;

    void Prepare() override;
    void Say(const QString& text) override;
    void Stop() override;
    bool Available() const override;
    QString WhyNot() const override;

    // The engine runs with a German voice.
    bool Ready() const { return phase_ == TPhase::Ready; }

    // Waits until the threads that destruction left stuck in an engine have
    // ended; true when none is left. The program never waits for them.
    static bool EndLeftThreads(QDeadlineTimer deadline);

signals:
    // The engine's own state, as it reports it.
    void engineStateChanged(QTextToSpeech::State state);

private:
    enum class TPhase { Idle, Starting, Ready, Off };
    struct TMailbox;
    class TWorker;

    void Post(const QString* text);
    void Started(int outcome);
    void EngineState(QTextToSpeech::State state);
    void Served(quint64 serial);
    void CheckAnswer();
    // Watches for an answer to the requests posted so far.
    void ArmAnswerTimer();
    void SwitchOff(const char* why);

    TTimeouts timeouts_;
    TPhase phase_ = TPhase::Idle;
    QString whyNot_;
    std::shared_ptr<TMailbox> mailbox_;
    QThread* thread_ = nullptr;
    TWorker* worker_ = nullptr;
    QTimer startTimer_, answerTimer_;
    quint64 posted_ = 0, served_ = 0, servedAtArm_ = 0;
};

} // namespace ui
