/*
 * Runs a speech-dispatcher as a child process and steers this process's speech clients to it
 * through environment variables. The constructor makes the folders, writes the configuration, sets
 * the environment, starts the server and polls it until it replies; the first step that fails
 * fills error_ and skips the rest, so Error() has to be looked at before the server is used. The
 * variables stay set after the object is gone. Pausing, resuming and ending all act on the one
 * child in server_.
 */
#include "private_dispatcher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextToSpeech>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace testing_support {

namespace {

// Where Debian's speech-dispatcher-espeak-ng puts its module.
const char kEspeakModule[] = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng";

// Seconds without a client after which the server ends by itself.
constexpr int kIdleSeconds = 20;

// A short write counts as failure, just as a file that does not open.
bool Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Whether the server takes a connection and answers a command on it.
bool Answers(const QString& socket, QDeadlineTimer deadline) {
    // Each try makes a new connection. Connecting and reading draw on the same deadline, so a
    // server that accepts but stays silent cannot stretch the wait.
    QLocalSocket client;
    client.connectToServer(socket);
    if (!client.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return false;
    client.write("QUIT\r\n");
    while (!client.canReadLine())
        if (!client.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    // 231: the server says goodbye.
    return client.readLine().startsWith("231");
}

} // namespace

QString TPrivateDispatcher::MissingPackage() {
    // The first gap found is returned, so with several packages missing they come to light one at
    // a time.
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
        return QStringLiteral("qt6-speech-speechd-plugin");
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        return QStringLiteral("speech-dispatcher");
    if (!QFile::exists(QString::fromLatin1(kEspeakModule)))
        return QStringLiteral("speech-dispatcher-espeak-ng");
    return {};
}

TPrivateDispatcher::TPrivateDispatcher() {
    const QDir dir(dir_.path());
    // speech-dispatcher's own place in XDG_CONFIG_HOME: a server that some
    // client spawns finds this configuration too, and refuses to start.
    const QString config = dir.filePath(QStringLiteral("config/speech-dispatcher"));
    const QString runtime = dir.filePath(QStringLiteral("run"));
    const QString logs = dir.filePath(QStringLiteral("log"));
    const QString socket = QDir(runtime).filePath(QStringLiteral("speechd.sock"));
    // The checks stop at the first failure, so nothing is created when the temporary folder itself
    // is invalid. The runtime folder is for its owner alone, as XDG_RUNTIME_DIR has to be.
    if (!dir_.isValid() || !dir.mkpath(config) || !dir.mkpath(runtime) || !dir.mkpath(logs) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        error_ = QStringLiteral("cannot make the server's folders");
        return;
    }
    // The idle time goes in here and again as --timeout below, both from kIdleSeconds.
    const QByteArray conf = "LogLevel 2\n"
                            "LogDir \"" +
                            QFile::encodeName(logs) +
                            "\"\n"
                            "Timeout " +
                            QByteArray::number(kIdleSeconds) +
                            "\n"
                            "DisableAutoSpawn\n"
                            "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                            "DefaultModule espeak-ng\n"
                            "DefaultLanguage \"de\"\n"
                            "AudioOutputMethod \"alsa\"\n"
                            "AudioALSADevice \"null\"\n";
    if (!Write(QDir(config).filePath(QStringLiteral("speechd.conf")), conf)) {
        error_ = QStringLiteral("cannot write the server's configuration");
        return;
    }
    // Set before the start, because the child inherits this environment. XDG_CONFIG_HOME is the
    // parent of the speech-dispatcher folder, and SPEECHD_ADDRESS names the same socket as
    // --socket-path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(socket));

    // With --run-single the server does not detach into a daemon, so the process id in server_ is
    // the server's own and signals reach it.
    server_.setProgram(QStringLiteral("speech-dispatcher"));
    server_.setArguments({QStringLiteral("--run-single"), QStringLiteral("--config-dir"), config,
                          QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                          QStringLiteral("--socket-path"), socket, QStringLiteral("--pid-file"),
                          QDir(runtime).filePath(QStringLiteral("pid")),
                          QStringLiteral("--timeout"), QString::number(kIdleSeconds)});
    // Its logs go to its folder; no pipe of ours may outlive it in a module.
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    if (!server_.waitForStarted(10000)) {
        error_ = QStringLiteral("speech-dispatcher does not start: ") + server_.errorString();
        return;
    }
    // Its socket appears before it listens: ready is when it answers.
    // A start-up guard, not a speed target.
    const QDeadlineTimer deadline(20000);
    while (!Answers(socket, deadline)) {
        // A server that has died ends the wait at once instead of using up the 20 seconds.
        if (server_.state() != QProcess::Running || deadline.hasExpired()) {
            error_ = QStringLiteral("speech-dispatcher does not answer on its socket");
            return;
        }
        QThread::msleep(20);
    }
}

TPrivateDispatcher::~TPrivateDispatcher() {
    // A stopped process does not act on SIGTERM until it is continued; without this, End would
    // wait its full 5 seconds and then kill a paused server. After an earlier End, this merely
    // logs a warning.
    Resume();
    End();
}

void TPrivateDispatcher::Signal(int signal) {
    // kill() with 0 or a negative number addresses whole process groups, so the id must be
    // positive.
    const qint64 pid = server_.processId();
    if (server_.state() != QProcess::Running || pid <= 0) {
        qWarning("speech-dispatcher is not running: no signal %d", signal);
        return;
    }
    if (::kill(static_cast<pid_t>(pid), signal) != 0)
        qWarning("cannot signal speech-dispatcher %lld", pid);
}

void TPrivateDispatcher::Pause() {
    Signal(SIGSTOP);
}

void TPrivateDispatcher::Resume() {
    Signal(SIGCONT);
}

void TPrivateDispatcher::End() {
    if (server_.state() == QProcess::NotRunning)
        return;
    // SIGTERM first, then SIGKILL after 5 seconds. The second wait lets QProcess collect the
    // killed child before it is destroyed.
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

} // namespace testing_support
