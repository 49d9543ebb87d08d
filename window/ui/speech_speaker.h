#pragma once

#include "window/speech/speech_protocol.h"
#include "window/ui/speaker.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QTimer>

#include <chrono>
#include <optional>

class QProcess;

namespace ui {

// The text as a speech engine can take it: control characters and bytes
// that were not UTF-8 become blanks, runs of blanks one; empty when nothing
// is left to say.
QString SpeakableText(const QString& text);

// The speech helper, didirur-sprache: next to the program (the build's run
// folder, Windows), else where the package puts it; empty when neither
// holds it.
QString FindSpeechHelper(const QString& programFolder);

// The system's speech engine with a German voice, in the speech helper's
// process: on Linux the engine's library may end or crash its process when
// speech-dispatcher answers nonsense, and every call of it waits for
// speech-dispatcher, which may be slow to start or hang. The window only
// keeps the latest request until the helper took the one before. A helper
// that does not answer in time counts as gone and is ended; one that ends
// by itself is started again, a few times.
class TSpeechSpeaker : public TSpeaker {
    Q_OBJECT
public:
    struct TTimeouts {
        std::chrono::milliseconds start{30000}; // engine up, voice chosen
        std::chrono::milliseconds answer{5000}; // one say or stop
        std::chrono::milliseconds close{2000};  // the helper ending on destruction
    };

    explicit TSpeechSpeaker(QObject* parent = nullptr);
    explicit TSpeechSpeaker(TTimeouts timeouts, QObject* parent = nullptr);
    // With the helper to run; an empty path looks for it.
    TSpeechSpeaker(TTimeouts timeouts, QString helper, QObject* parent = nullptr);
    // Ends the helper, waiting at most the close timeout; a helper that
    // outlives even its kill is left to EndLeftThreads.
    ~TSpeechSpeaker() override;

    void Prepare() override;
    void Say(const QString& text) override;
    void Stop() override;
    bool Available() const override;
    QString WhyNot() const override;

    // The engine runs with a German voice.
    bool Ready() const { return phase_ == TPhase::Ready; }

    // Waits until the helpers that destruction left running have ended;
    // true when none is left. The program never waits for them.
    static bool EndLeftThreads(QDeadlineTimer deadline);

    // How often a helper that ended by itself is started again.
    static constexpr int kRestarts = 2;

signals:
    // The engine's own state, as it reports it.
    void engineStateChanged(QTextToSpeech::State state);

private:
    enum class TPhase { Idle, Starting, Ready, Off };
    struct TRequest {
        std::optional<QString> text; // none: only stop
    };

    void StartHelper();
    void Read(QProcess* helper);
    // False for a line the helper should never write.
    bool Heard(const QByteArray& line);
    void Ended(QProcess* helper);
    void Post(TRequest request);
    void SendNext();
    void SwitchOff(const char* why);
    void EndHelper();

    TTimeouts timeouts_;
    QString helperPath_;
    TPhase phase_ = TPhase::Idle;
    QString whyNot_;
    QProcess* helper_ = nullptr;
    speech::TLineReader reader_;
    std::optional<TRequest> waiting_, inFlight_;
    int restarts_ = 0;
    bool sendQueued_ = false;
    QTimer startTimer_, answerTimer_;
};

} // namespace ui
