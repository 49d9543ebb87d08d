// didirur-sprache: the speech engine of Didirur's window in a process of its
// own, so that whatever the engine or its speech server does (ends the
// process, crashes, hangs, writes without end) the quiz plays on. Started by
// the window; reads requests on standard input, answers on standard output
// (speech_protocol.h), and ends when its input ends.
#include "window/speech/speech_protocol.h"
#include "window/speech/voice.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// libspeechd parses the engine's voice list with strstr from its start for
// every line; AddressSanitizer's check of each call makes that cubic, and
// the start of the engine takes minutes.
extern "C" const char* __asan_default_options() {
    return "intercept_strstr=0";
}
#endif

namespace {

// The answers' own copy of standard output. Libraries print to standard
// output too (libspeechd its fatal errors); that now goes to standard error,
// where it cannot break a line of the protocol.
int TakeStandardOutput() {
#ifdef _WIN32
    _setmode(0, _O_BINARY);
    const int answers = _dup(1);
    _setmode(answers, _O_BINARY);
    _dup2(2, 1);
#else
    const int answers = fcntl(1, F_DUPFD_CLOEXEC, 3);
    dup2(2, 1);
#endif
    return answers;
}

int answers = -1;

long long ReadInput(char* buffer, unsigned size) {
#ifdef _WIN32
    return _read(0, buffer, size);
#else
    return ::read(0, buffer, size);
#endif
}

long long WriteAnswers(const char* data, unsigned size) {
#ifdef _WIN32
    return _write(answers, data, size);
#else
    return ::write(answers, data, size);
#endif
}

// A window that no longer reads is gone: so is the helper.
void Answer(const QByteArray& line) {
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const long long written = WriteAnswers(data, static_cast<unsigned>(left));
        if (written <= 0)
            std::_Exit(0);
        data += written;
        left -= written;
    }
}

// The request waiting for the engine: a newer one replaces it.
struct TMailbox {
    std::mutex mutex;
    bool waiting = false;
    std::optional<QString> text; // none: only stop
};

// In the engine's thread: hands the waiting request to the engine.
void Serve(TMailbox& mailbox, speech::TVoice& voice) {
    std::optional<QString> text;
    {
        const std::lock_guard lock(mailbox.mutex);
        mailbox.waiting = false;
        text = std::exchange(mailbox.text, std::nullopt);
    }
    voice.Serve(text);
    Answer(speech::Line(speech::kDone));
}

// Reads the window's requests in a thread of its own, so that the end of
// the input ends the helper even while the engine hangs.
void ReadRequests(TMailbox& mailbox, speech::TVoice& voice) {
    speech::TLineReader reader;
    std::vector<QByteArray> lines;
    char buffer[4096];
    for (;;) {
        const long long got = ReadInput(buffer, sizeof buffer);
        if (got <= 0)
            std::_Exit(0);
        if (!reader.Feed(QByteArrayView(buffer, static_cast<qsizetype>(got)), lines))
            std::_Exit(2);
        for (const QByteArray& line : std::exchange(lines, {})) {
            const speech::TMessage message = speech::Split(line);
            const bool say = message.word == speech::kSay;
            if (!say && message.word != speech::kStop)
                std::_Exit(2);
            bool wake;
            {
                const std::lock_guard lock(mailbox.mutex);
                wake = !mailbox.waiting;
                mailbox.waiting = true;
                mailbox.text.reset();
                if (say)
                    mailbox.text = QString::fromUtf8(message.argument);
            }
            if (wake)
                QMetaObject::invokeMethod(&voice, [&mailbox, &voice] { Serve(mailbox, voice); });
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    answers = TakeStandardOutput();
    if (answers < 0)
        return 2;
#ifdef SIGPIPE
    // A write to a window or server that is gone fails instead.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    speech::TVoice voice;
    QObject::connect(&voice, &speech::TVoice::stateChanged, [](QTextToSpeech::State state) {
        Answer(speech::Line(speech::kState, QByteArray::number(static_cast<int>(state))));
    });
    // Lives to the end of the process, which _Exit ends.
    static TMailbox mailbox;
    std::thread(ReadRequests, std::ref(mailbox), std::ref(voice)).detach();

    const char* outcome = voice.Start();
    if (std::strcmp(outcome, speech::kReady) != 0) {
        Answer(speech::Line(speech::kOff, outcome));
        std::_Exit(0);
    }
    Answer(speech::Line(speech::kReady));
    return QCoreApplication::exec();
}
