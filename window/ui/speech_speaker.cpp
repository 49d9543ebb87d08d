#include "window/ui/speech_speaker.h"

#include "window/texts.h"

#include <QLoggingCategory>
#include <QThread>

#include <mutex>
#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(lcSpeech, "didirur.speech", QtWarningMsg)

namespace ui {

QString SpeakableText(const QString& text) {
    std::u32string kept;
    for (const char32_t c : text.toUcs4()) {
        const bool control = QChar::category(c) == QChar::Other_Control;
        kept.push_back(control || c == QChar::ReplacementCharacter ? U' ' : c);
    }
    return QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size())).simplified();
}

namespace {

enum TOutcome { kReady, kNoEngine, kNoGermanVoice, kNotStarting };

// de_DE if the engine has it, else the first German locale; C when none.
QLocale GermanLocale(const QList<QLocale>& locales) {
    const QLocale germany(QLocale::German, QLocale::Germany);
    if (locales.contains(germany))
        return germany;
    for (const QLocale& locale : locales)
        if (locale.language() == QLocale::German)
            return locale;
    return QLocale::c();
}

// Threads stuck in an engine that never answered: kept, not deleted, so
// that the end of the process takes them.
std::vector<QThread*>& Abandoned() {
    static std::vector<QThread*> threads;
    return threads;
}

} // namespace

// The one request waiting for the engine: a newer one replaces it.
struct TSpeechSpeaker::TMailbox {
    std::mutex mutex;
    bool waiting = false;
    std::optional<QString> text; // none: only stop
    quint64 serial = 0;
};

// Lives in the engine's thread and makes every call of the engine there.
class TSpeechSpeaker::TWorker : public QObject {
    Q_OBJECT
public:
    explicit TWorker(std::shared_ptr<TMailbox> mailbox) : mailbox_(std::move(mailbox)) {}

    void Start() { emit started(StartEngine()); }

    void Serve() {
        std::optional<QString> text;
        quint64 serial;
        {
            const std::lock_guard lock(mailbox_->mutex);
            mailbox_->waiting = false;
            text = std::move(mailbox_->text);
            mailbox_->text.reset();
            serial = mailbox_->serial;
        }
        if (engine_) {
            // Every request cuts off what is still being said.
            engine_->stop();
            if (text)
                engine_->say(*text);
        }
        emit served(serial);
    }

signals:
    void started(int outcome);
    void stateChanged(QTextToSpeech::State state);
    void served(quint64 serial);

private:
    TOutcome StartEngine() {
        if (QTextToSpeech::availableEngines().isEmpty())
            return kNoEngine;
        auto* engine = new QTextToSpeech(this);
        if (engine->state() == QTextToSpeech::Error)
            return kNotStarting;
        const QLocale german = GermanLocale(engine->availableLocales());
        if (german.language() != QLocale::German)
            return kNoGermanVoice;
        engine->setLocale(german);
        if (engine->state() == QTextToSpeech::Error ||
            engine->locale().language() != QLocale::German || engine->availableVoices().isEmpty())
            return kNoGermanVoice;
        connect(engine, &QTextToSpeech::stateChanged, this, &TWorker::stateChanged);
        engine_ = engine;
        return kReady;
    }

    std::shared_ptr<TMailbox> mailbox_;
    QTextToSpeech* engine_ = nullptr;
};

TSpeechSpeaker::TSpeechSpeaker(QObject* parent) : TSpeechSpeaker(TTimeouts{}, parent) {}

TSpeechSpeaker::TSpeechSpeaker(TTimeouts timeouts, QObject* parent)
    : TSpeaker(parent), timeouts_(timeouts), mailbox_(std::make_shared<TMailbox>()) {
    startTimer_.setSingleShot(true);
    answerTimer_.setSingleShot(true);
    connect(&startTimer_, &QTimer::timeout, this,
            [this] { SwitchOff(texts::kSpeechNotAnswering); });
    connect(&answerTimer_, &QTimer::timeout, this, &TSpeechSpeaker::CheckAnswer);
}

TSpeechSpeaker::~TSpeechSpeaker() {
    if (!thread_)
        return;
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(timeouts_.close)))
        delete thread_;
    else
        Abandoned().push_back(thread_);
}

bool TSpeechSpeaker::EndLeftThreads(QDeadlineTimer deadline) {
    auto& left = Abandoned();
    std::erase_if(left, [&](QThread* thread) {
        if (!thread->wait(deadline))
            return false;
        delete thread;
        return true;
    });
    return left.empty();
}

void TSpeechSpeaker::Prepare() {
    if (phase_ != TPhase::Idle)
        return;
    phase_ = TPhase::Starting;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    worker_ = new TWorker(mailbox_);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::started, worker_, &TWorker::Start);
    // The engine is the worker's child: both end in the engine's thread.
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &TWorker::started, this, &TSpeechSpeaker::Started);
    connect(worker_, &TWorker::stateChanged, this, &TSpeechSpeaker::EngineState);
    connect(worker_, &TWorker::served, this, &TSpeechSpeaker::Served);
    startTimer_.start(timeouts_.start);
    thread_->start();
}

void TSpeechSpeaker::Say(const QString& text) {
    const QString speakable = SpeakableText(text);
    if (speakable.isEmpty())
        return;
    Prepare();
    Post(&speakable);
}

void TSpeechSpeaker::Stop() {
    if (phase_ != TPhase::Idle) // nothing speaks before the engine starts
        Post(nullptr);
}

bool TSpeechSpeaker::Available() const {
    return phase_ != TPhase::Off;
}

QString TSpeechSpeaker::WhyNot() const {
    return whyNot_;
}

void TSpeechSpeaker::Post(const QString* text) {
    if (phase_ == TPhase::Off)
        return;
    bool wake;
    {
        const std::lock_guard lock(mailbox_->mutex);
        wake = !mailbox_->waiting;
        mailbox_->waiting = true;
        if (text)
            mailbox_->text = *text;
        else
            mailbox_->text.reset();
        mailbox_->serial = ++posted_;
    }
    qCDebug(lcSpeech) << "request" << posted_ << (text ? *text : QStringLiteral("(stop)"))
                      << (wake ? "wakes the engine" : "replaces the waiting one");
    if (wake)
        QMetaObject::invokeMethod(worker_, &TWorker::Serve, Qt::QueuedConnection);
    // While starting, the start timeout watches the engine.
    if (phase_ == TPhase::Ready && !answerTimer_.isActive())
        ArmAnswerTimer();
}

void TSpeechSpeaker::ArmAnswerTimer() {
    servedAtArm_ = served_;
    answerTimer_.start(timeouts_.answer);
}

void TSpeechSpeaker::Started(int outcome) {
    qCDebug(lcSpeech) << "engine started, outcome" << outcome;
    startTimer_.stop();
    if (phase_ != TPhase::Starting)
        return;
    switch (outcome) {
    case kReady:
        phase_ = TPhase::Ready;
        if (served_ < posted_)
            ArmAnswerTimer();
        return;
    case kNoEngine:
        return SwitchOff(texts::kNoSpeechEngine);
    case kNoGermanVoice:
        return SwitchOff(texts::kNoGermanVoice);
    default:
        return SwitchOff(texts::kSpeechNotStarting);
    }
}

void TSpeechSpeaker::EngineState(QTextToSpeech::State state) {
    qCDebug(lcSpeech) << "engine state" << state;
    emit engineStateChanged(state);
    if (state == QTextToSpeech::Error)
        SwitchOff(texts::kSpeechFailed);
}

void TSpeechSpeaker::Served(quint64 serial) {
    qCDebug(lcSpeech) << "served up to" << serial << "of" << posted_;
    served_ = serial;
    if (served_ >= posted_)
        answerTimer_.stop();
}

void TSpeechSpeaker::CheckAnswer() {
    qCDebug(lcSpeech) << "answer check: served" << served_ << "of" << posted_ << "since"
                      << servedAtArm_;
    if (served_ >= posted_ || phase_ != TPhase::Ready)
        return;
    if (served_ == servedAtArm_)
        return SwitchOff(texts::kSpeechNotAnswering);
    // Slow but alive: give the rest its own time.
    ArmAnswerTimer();
}

void TSpeechSpeaker::SwitchOff(const char* why) {
    if (phase_ == TPhase::Off)
        return;
    phase_ = TPhase::Off;
    whyNot_ = texts::Text(why);
    qCDebug(lcSpeech) << "off:" << whyNot_;
    startTimer_.stop();
    answerTimer_.stop();
    emit availabilityChanged();
}

} // namespace ui

#include "speech_speaker.moc"
