/*
 * Speaks text through a helper process, which is started on demand, watched by timeouts, and
 * replaced or given up when it fails. Say and Stop leave a request in waiting_; SendNext, run from
 * the event loop, moves it to inFlight_ and writes it to the helper, whose answers come back
 * through Read and Heard and release the next one. phase_ goes from Idle over Starting to Ready,
 * back to Starting when a helper that ended is replaced, and to Off, which nothing leaves. Only
 * the process in helper_ counts; output from one that was let go is ignored.
 */
#include "window/ui/speech_speaker.h"

#include "window/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>

#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcSpeech, "didirur.speech", QtWarningMsg)

namespace ui {

QString SpeakableText(const QString& text) {
    std::u32string kept;
    // Whole code points, not UTF-16 halves: a character beyond the basic plane is judged and kept
    // as one.
    for (const char32_t c : text.toUcs4()) {
        const bool control = QChar::category(c) == QChar::Other_Control;
        kept.push_back(control || c == QChar::ReplacementCharacter ? U' ' : c);
    }
    return QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size())).simplified();
}

QString FindSpeechHelper(const QString& programFolder) {
    const QString name = QStringLiteral(DIDIRUR_SPEECH_HELPER);
    const QDir folder(programFolder);
    for (const QString& candidate :
         {folder.filePath(name),
          folder.filePath(QStringLiteral(DIDIRUR_SPEECH_HELPER_FROM_PROGRAM "/") + name)}) {
        const QFileInfo file(candidate);
        // A folder can carry the executable bit too, hence the check for a file.
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return {};
}

namespace {

// Helpers that did not end even when killed: kept, so that the end of the
// process or EndLeftThreads takes them.
std::vector<QProcess*>& Abandoned() {
    static std::vector<QProcess*> helpers;
    return helpers;
}

const char* OffReason(const QByteArray& reason) {
    if (reason == speech::kNoEngine)
        return texts::kNoSpeechEngineHere;
    if (reason == speech::kNoGermanVoice)
        return texts::kNoGermanVoice;
    return texts::kSpeechNotStarting;
}

} // namespace

TSpeechSpeaker::TSpeechSpeaker(QObject* parent) : TSpeechSpeaker(TTimeouts{}, parent) {}

TSpeechSpeaker::TSpeechSpeaker(TTimeouts timeouts, QObject* parent)
    : TSpeechSpeaker(timeouts, QString(), parent) {}

TSpeechSpeaker::TSpeechSpeaker(TTimeouts timeouts, QString helper, QObject* parent)
    : TSpeaker(parent), timeouts_(timeouts), helperPath_(std::move(helper)) {
    startTimer_.setSingleShot(true);
    answerTimer_.setSingleShot(true);
    connect(&startTimer_, &QTimer::timeout, this,
            [this] { SwitchOff(texts::kSpeechNotAnswering); });
    connect(&answerTimer_, &QTimer::timeout, this,
            [this] { SwitchOff(texts::kSpeechNotAnswering); });
}

TSpeechSpeaker::~TSpeechSpeaker() {
    // Not helper_ alone: one that EndHelper killed may still be ending as a child of the speaker.
    for (QProcess* helper : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        disconnect(helper, nullptr, this, nullptr);
        if (helper->state() == QProcess::NotRunning)
            continue;
        helper->kill();
        if (!helper->waitForFinished(static_cast<int>(timeouts_.close.count()))) {
            // Left as a child, it would be deleted with the speaker, and QProcess's destructor
            // waits for the process once more.
            helper->setParent(nullptr);
            Abandoned().push_back(helper);
        }
    }
}

bool TSpeechSpeaker::EndLeftThreads(QDeadlineTimer deadline) {
    auto& left = Abandoned();
    std::erase_if(left, [&](QProcess* helper) {
        // The time left is asked anew for each helper, so all of them share one deadline; once it
        // has passed, this only checks.
        if (helper->state() != QProcess::NotRunning &&
            !helper->waitForFinished(static_cast<int>(deadline.remainingTime())))
            return false;
        delete helper;
        return true;
    });
    return left.empty();
}

void TSpeechSpeaker::Prepare() {
    if (phase_ == TPhase::Idle)
        StartHelper();
}

void TSpeechSpeaker::StartHelper() {
    phase_ = TPhase::Starting;
    // Half a line from the helper before must not run into the first line of this one.
    reader_ = {};
    if (helperPath_.isEmpty())
        helperPath_ = FindSpeechHelper(QCoreApplication::applicationDirPath());
    auto* helper = new QProcess(this);
    helper_ = helper;
    helper->setProgram(helperPath_);
    // Its complaints reach the terminal the program was started from.
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // Ends with the window even while hanging in the engine.
    const pid_t window = ::getpid();
    helper->setChildProcessModifier([window] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the window ended before prctl took hold, no signal will come; the changed parent
        // gives that away.
        if (::getppid() != window)
            ::_exit(1);
    });
#endif
    connect(helper, &QProcess::readyReadStandardOutput, this, [this, helper] { Read(helper); });
    // Queued: an end or failure never reaches the window inside its own
    // call. The helper may be gone by then.
    const QPointer<QProcess> later(helper);
    connect(
        helper, &QProcess::finished, this, [this, later] { Ended(later); }, Qt::QueuedConnection);
    connect(
        helper, &QProcess::errorOccurred, this,
        [this, later](QProcess::ProcessError error) {
            // Only a failed start goes without finished; a crash raises both, and a write error
            // does not mean that the helper ended.
            if (error == QProcess::FailedToStart)
                Ended(later);
        },
        Qt::QueuedConnection);
    qCDebug(lcSpeech) << "starting the helper" << helperPath_;
    startTimer_.start(timeouts_.start);
    helper->start(QIODevice::ReadWrite);
}

void TSpeechSpeaker::Say(const QString& text) {
    const QString speakable = SpeakableText(text).left(speech::kMaxText);
    if (speakable.isEmpty())
        return;
    Prepare();
    Post({speakable});
}

void TSpeechSpeaker::Stop() {
    if (phase_ != TPhase::Idle) // nothing speaks before the engine starts
        Post({});
}

bool TSpeechSpeaker::Available() const {
    return phase_ != TPhase::Off;
}

QString TSpeechSpeaker::WhyNot() const {
    return whyNot_;
}

void TSpeechSpeaker::Post(TRequest request) {
    if (phase_ == TPhase::Off)
        return;
    qCDebug(lcSpeech) << "request" << request.text.value_or(QStringLiteral("(stop)"))
                      << (waiting_ ? "replaces the waiting one" : "");
    // Only the newest request counts: Say("a"), Say("b") and Stop() in one handler leave only the
    // stop to send.
    waiting_ = std::move(request);
    // Sent from the event loop: the stop and say of one handler go as the
    // say alone, which stops first anyway.
    if (!sendQueued_) {
        sendQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                sendQueued_ = false;
                SendNext();
            },
            Qt::QueuedConnection);
    }
}

// While starting, the start timeout watches the helper; then the answer
// timeout each request.
void TSpeechSpeaker::SendNext() {
    if (phase_ != TPhase::Ready || inFlight_ || !waiting_)
        return;
    // A plain move would leave waiting_ set, holding an emptied request that would be sent as
    // well.
    inFlight_ = std::exchange(waiting_, std::nullopt);
    answerTimer_.start(timeouts_.answer);
    helper_->write(inFlight_->text ? speech::Line(speech::kSay, inFlight_->text->toUtf8())
                                   : speech::Line(speech::kStop));
    // Into the pipe now, not at the next turn of the event loop: one short
    // line always fits, as only one is ever on its way.
    helper_->waitForBytesWritten(0);
}

void TSpeechSpeaker::Read(QProcess* helper) {
    if (helper != helper_)
        return;
    std::vector<QByteArray> lines;
    const bool fits = reader_.Feed(helper->readAllStandardOutput(), lines);
    for (const QByteArray& line : lines) {
        if (!Heard(line)) {
            qCDebug(lcSpeech) << "the helper wrote" << line.left(80);
            return SwitchOff(texts::kSpeechFailed);
        }
        // Heard may have switched speech off, and the lines left are then from a helper that no
        // longer counts.
        if (helper != helper_)
            return;
    }
    if (!fits) {
        qCDebug(lcSpeech) << "the helper wrote a line without end";
        SwitchOff(texts::kSpeechFailed);
    }
}

bool TSpeechSpeaker::Heard(const QByteArray& line) {
    const speech::TMessage message = speech::Split(line);
    qCDebug(lcSpeech) << "helper:" << line.left(80);
    if (message.word == speech::kState) {
        bool number = false;
        const int state = message.argument.toInt(&number);
        // Checked before the cast below: 99 or a word is no state, and the line is refused.
        if (!number || state < QTextToSpeech::Ready || state > QTextToSpeech::Error)
            return false;
        emit engineStateChanged(static_cast<QTextToSpeech::State>(state));
        // Sent with each state, so the same value can come twice in a row, as for Ready after
        // Paused.
        emit speakingChanged(state == QTextToSpeech::Speaking);
        if (state == QTextToSpeech::Error)
            SwitchOff(texts::kSpeechFailed);
        return true;
    }
    // A done with no request in flight falls through to a refusal, and Read then switches speech
    // off.
    if (message.word == speech::kDone && inFlight_) {
        inFlight_.reset();
        answerTimer_.stop();
        SendNext();
        return true;
    }
    // The words below are valid once per start; a second ready from a running helper is refused.
    if (phase_ != TPhase::Starting)
        return false;
    if (message.word == speech::kReady) {
        startTimer_.stop();
        phase_ = TPhase::Ready;
        SendNext();
        return true;
    }
    if (message.word == speech::kOff) {
        SwitchOff(OffReason(message.argument));
        return true;
    }
    return false;
}

void TSpeechSpeaker::Ended(QProcess* helper) {
    if (!helper)
        return;
    helper->deleteLater();
    if (helper != helper_)
        return;
    helper_ = nullptr;
    qCDebug(lcSpeech) << "the helper ended:" << helper->exitStatus() << helper->exitCode()
                      << helper->errorString();
    // restarts_ is never set back, so with kRestarts at 2 the third end of a ready helper switches
    // speech off, however long it had run. A helper that ends while starting is not replaced at
    // all.
    if (phase_ == TPhase::Ready && restarts_ < kRestarts) {
        ++restarts_;
        // What it had not done yet goes to the next one, unless a newer
        // request replaced it.
        if (!waiting_)
            waiting_ = std::move(inFlight_);
        // A moved-from optional still counts as set and would hold back SendNext.
        inFlight_.reset();
        answerTimer_.stop();
        // Nothing speaks until the next one says so.
        emit speakingChanged(false);
        return StartHelper();
    }
    SwitchOff(phase_ == TPhase::Starting ? texts::kSpeechNotStarting : texts::kSpeechFailed);
}

void TSpeechSpeaker::EndHelper() {
    // Cleared before the kill, so that Read and Ended take what still comes from this helper as no
    // longer current.
    QProcess* helper = std::exchange(helper_, nullptr);
    if (!helper)
        return;
    if (helper->state() == QProcess::NotRunning)
        return helper->deleteLater();
    // Deleted once it has ended, or with the speaker.
    helper->kill();
}

void TSpeechSpeaker::SwitchOff(const char* why) {
    if (phase_ == TPhase::Off)
        return;
    // State first, signals last: a receiver that asks Available or WhyNot, or calls Say, already
    // finds speech off and the reason set.
    phase_ = TPhase::Off;
    whyNot_ = texts::Text(why);
    qCDebug(lcSpeech) << "off:" << whyNot_;
    startTimer_.stop();
    answerTimer_.stop();
    waiting_.reset();
    inFlight_.reset();
    EndHelper();
    emit speakingChanged(false);
    emit availabilityChanged();
}

} // namespace ui
