// The speech engine in its helper process: a speech server that makes the
// engine's library end its process, and helpers that end, hang or flood,
// all leave the window playing with "Frage vorlesen" greyed out and its
// German reason; the helper is found where the program and the package put
// it, and it ends with the window.
#include "fake_dispatcher.h"
#include "window_fixture.h"

#include "window/speech/speech_protocol.h"
#include "window/texts.h"
#include "window/ui/speech_speaker.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTextToSpeech>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

using testing_support::TFakeDispatcher;

namespace {

namespace fs = std::filesystem;

// libspeechd ends its process on a reply whose code is below 100.
const QByteArray kMalformedReply = "099 kaputt\r\n";

// Hang guards, not speed targets.
constexpr int kGreyMs = 15000;
constexpr int kProcessMs = 20000;

bool SpeechdEngine() {
    return QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"));
}

void WriteExecutable(const fs::path& path, const std::string& text) {
    testing_support::WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

TEST(SpeechProtocol, LinesStayWithinTheirLimitAndAnEndlessOneIsRefused) {
    using speech::kMaxLine;
    // The limit counts the line end: kMaxLine - 1 letters and '\n' make exactly kMaxLine bytes and
    // fit, one letter more does not. In the last case the second "done" comes after the refusal
    // and is not given out.
    const struct {
        const char* what;
        QByteArray bytes;
        qsizetype chunk; // fed in pieces of this size
        std::vector<QByteArray> lines;
        bool fits;
    } cases[] = {
        {"two lines and a rest", "ready\nstate 1\nsta", 5, {"ready", "state 1"}, true},
        {"the longest line",
         QByteArray(kMaxLine - 1, 'a') + '\n',
         1000,
         {QByteArray(kMaxLine - 1, 'a')},
         true},
        {"one byte too long", QByteArray(kMaxLine, 'a') + '\n', 1000, {}, false},
        {"an endless line", QByteArray(1 << 20, '\0'), 4096, {}, false},
        {"lines before the flood only",
         "done\n" + QByteArray(kMaxLine + 1, 'y') + "\ndone\n",
         64,
         {"done"},
         false},
    };
    for (const auto& c : cases) {
        speech::TLineReader reader;
        std::vector<QByteArray> lines;
        bool fits = true;
        // The 17 bytes of the first case arrive as 5, 5, 5 and 2, so "ready" comes without its
        // line end and has to be kept for the next piece. Feed stands before "&& fits" so that it
        // still runs after a refusal and gets the bytes behind the flood.
        for (qsizetype at = 0; at < c.bytes.size(); at += c.chunk)
            fits = reader.Feed(
                       QByteArrayView(c.bytes).sliced(at, std::min(c.chunk, c.bytes.size() - at)),
                       lines) &&
                   fits;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(fits, c.fits) << c.what;
    }
    // A line end inside a text would split the message.
    EXPECT_EQ(speech::Line(speech::kSay, "a\nb\rc"), "say a b c\n");
    const speech::TMessage message = speech::Split("say Welches Bild?");
    EXPECT_EQ(message.word, "say");
    EXPECT_EQ(message.argument, "Welches Bild?");
}

// The steps build on one another in one folder: nothing there, the installed file without its
// execute bit, the same file made executable, then a second one beside the program, which has to
// win although the first is still there.
TEST(SpeechHelperPath, NextToTheProgramFirstThenWhereThePackagePutsIt) {
    testing_support::TTempDir dir;
    const fs::path bin = dir.Path() / "bin";
    const fs::path installed = dir.Path() / "libexec/didirur/didirur-sprache";
    const QString program = QString::fromStdString(bin.string());
    fs::create_directories(bin);
    EXPECT_EQ(ui::FindSpeechHelper(program), QString());
    testing_support::WriteFile(installed, "#!/bin/sh\n");
    EXPECT_EQ(ui::FindSpeechHelper(program), QString()) << "not executable";
    fs::permissions(installed, fs::perms::owner_all);
    EXPECT_EQ(ui::FindSpeechHelper(program), QString::fromStdString(installed.string()));
    WriteExecutable(bin / "didirur-sprache", "#!/bin/sh\n");
    EXPECT_EQ(ui::FindSpeechHelper(program),
              QString::fromStdString((bin / "didirur-sprache").string()));
}

class SpeechHelperTest : public WindowTest {
protected:
    void SetUp() override {
        QLoggingCategory::setFilterRules(QStringLiteral("didirur.speech.debug=true"));
    }

    void TearDown() override { EndCase(); }

    // Window and speaker gone, and their helper with them.
    void EndCase() {
        // The window goes first because it was handed a plain pointer to the speaker. Left to the
        // destructors the order would be reversed: speaker is a member of this class, window of
        // the base, and a derived class's members are destroyed first.
        window.reset();
        speaker.reset();
        EXPECT_TRUE(ui::TSpeechSpeaker::EndLeftThreads(QDeadlineTimer(5000)));
    }

    // A helper of the test's own: a shell script.
    QString FakeHelper(const std::string& body) {
        // Each call writes the same path, so a loop has to end the last helper first: a shell
        // reads its script as it runs and could pick up the new text.
        const fs::path path = dir.Path() / "helper.sh";
        WriteExecutable(path, "#!/bin/sh\n" + body + "\n");
        return QString::fromStdString(path.string());
    }

    // Short timeouts; an empty helper is looked for next to the tests.
    void MakeSpeaker(const QString& helper = {}) {
        speaker = std::make_unique<ui::TSpeechSpeaker>(
            ui::TSpeechSpeaker::TTimeouts{std::chrono::milliseconds(1500),
                                          std::chrono::milliseconds(1500),
                                          std::chrono::milliseconds(500)},
            helper);
    }

    TfDidirur& OpenWithSpeaker(bool readAloud) {
        WriteData();
        Open();
        window->SetSpeaker(speaker.get());
        window->SetReadAloud(readAloud);
        return *window;
    }

    // Frage did all of a question: it did not stop at the speaker.
    void ExpectFrageWorks() {
        script->Question(0, 0, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
        Frage();
        EXPECT_FALSE(window->btStart->isEnabled());
        EXPECT_TRUE(window->Quiz.bAnswerPending);
        EXPECT_TRUE(window->aPictures[7]->HasPicture());
    }

    void ExpectGreyedOut(const char* why) {
        // qWaitFor keeps the event loop running, which the speaker needs to notice that its helper
        // has ended or gone silent. A failed ASSERT_TRUE leaves just this function; the caller
        // goes on.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !window->mOptionsReadAloud->isEnabled(); }, kGreyMs));
        EXPECT_FALSE(window->ReadingAloud());
        EXPECT_EQ(window->mOptionsReadAloud->toolTip(), QString::fromUtf8(why));
        EXPECT_TRUE(fakes.dialogs.shown.empty());
    }

    std::unique_ptr<ui::TSpeechSpeaker> speaker;
};

// Before the helper, the library's exit took the test process with it.
TEST_F(SpeechHelperTest, ASpeechServerThatAnswersNonsenseLeavesTheWindowPlaying) {
    if (!SpeechdEngine())
        GTEST_SKIP() << "the package qt6-speech-speechd-plugin is not installed";
    for (const bool readAloud : {true, false}) {
        SCOPED_TRACE(readAloud ? "voice on from the start" : "voice off, Einstellungen opened");
        // Made before the speaker, because the helper inherits the environment that names this
        // server, and destroyed after EndCase at the end of the round.
        TFakeDispatcher server(kMalformedReply);
        ASSERT_TRUE(server.Error().isEmpty()) << server.Error().toStdString();
        MakeSpeaker();
        TfDidirur& w = OpenWithSpeaker(readAloud);
        // Stands in for opening the menu without popping it up: with reading aloud off, this is
        // the occasion to try the engine.
        if (!readAloud)
            emit w.mOptions->aboutToShow();
        ExpectFrageWorks();
        ExpectGreyedOut("Die Sprachausgabe lässt sich nicht starten");
        // A helper that cannot be found gives the same tooltip, so a client at the server is what
        // shows that the helper really ran.
        EXPECT_FALSE(server.Clients().empty()) << "the helper never asked the server";
        ClickSlot(0);
        EXPECT_TRUE(w.btStart->isEnabled());
        EndCase();
    }
}

TEST_F(SpeechHelperTest, AHelperThatEndsHangsOrFloodsGreysTheItemOutAndThePlayGoesOn) {
    // The reason depends on how far the helper got: "exit 1" before "ready" means it cannot be
    // started, "state 9" after "ready" is an error. The endless zeros run into the line limit,
    // while yes sends short, complete lines that have to be refused for their content. exec puts
    // the command in the shell's place, so that ending the helper's process ends it too; a child
    // sleep could live on for its 30 seconds.
    const struct {
        const char* what;
        std::string script; // empty: no helper there
        const char* why;
    } cases[] = {
        {"no helper", "", "Die Sprachausgabe lässt sich nicht starten"},
        {"ends at once", "exit 1", "Die Sprachausgabe lässt sich nicht starten"},
        {"crashes at start", "kill -SEGV $$", "Die Sprachausgabe lässt sich nicht starten"},
        {"hangs at start", "exec sleep 30", "Die Sprachausgabe antwortet nicht"},
        {"hangs on a request", "echo ready; exec sleep 30", "Die Sprachausgabe antwortet nicht"},
        {"a line without end", "echo ready; exec cat /dev/zero",
         "Die Sprachausgabe meldet einen Fehler"},
        {"a flood of nonsense", "echo ready; exec yes", "Die Sprachausgabe meldet einen Fehler"},
        {"a state that is none", "echo ready; echo state 9; exec sleep 30",
         "Die Sprachausgabe meldet einen Fehler"},
        {"the engine's error", "echo ready; echo state 3; exec sleep 30",
         "Die Sprachausgabe meldet einen Fehler"},
        {"no German voice", "echo off no-german-voice",
         "Keine deutsche Stimme gefunden. Unter Debian das Paket speech-dispatcher-espeak-ng "
         "installieren und das Quiz neu starten."},
        {"no engine", "echo off no-engine",
         "Keine Sprachausgabe gefunden. Unter Debian die Pakete qt6-speech-speechd-plugin, "
         "speech-dispatcher und speech-dispatcher-espeak-ng installieren und das Quiz neu "
         "starten."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A path with nothing at it, not an empty one: an empty path would make the speaker look
        // for the real helper.
        MakeSpeaker(c.script.empty() ? QString::fromStdString((dir.Path() / "fehlt").string())
                                     : FakeHelper(c.script));
        OpenWithSpeaker(true);
        ExpectFrageWorks();
        ExpectGreyedOut(c.why);
        EndCase();
    }
}

// Counts its starts in a file; the runs before the last given one crash on
// their first request, the others write down what they are asked.
std::string CrashingHelper(const fs::path& folder, int crashingRuns) {
    // The count is kept in a file because each run is a new process, and it is written before
    // "ready", so a run that crashes later is counted too. With crashingRuns 2, runs 1 and 2 kill
    // themselves on their first line before noting it; run 3 appends the line to "asked" and
    // answers "done".
    const std::string starts = (folder / "starts").string();
    const std::string asked = (folder / "asked").string();
    return "n=$(cat '" + starts + "' 2>/dev/null || echo 0); n=$((n + 1)); echo $n > '" + starts +
           "'\necho ready\nwhile read -r line; do\n  [ $n -le " + std::to_string(crashingRuns) +
           " ] && kill -SEGV $$\n  echo \"$line\" >> '" + asked + "'; echo done\ndone";
}

TEST_F(SpeechHelperTest, AHelperThatCrashesIsStartedAgainAndGetsTheRequest) {
    // As many crashes as there are restarts, so the very last start allowed is the one that
    // answers.
    MakeSpeaker(FakeHelper(CrashingHelper(dir.Path(), ui::TSpeechSpeaker::kRestarts)));
    OpenWithSpeaker(true);
    ExpectFrageWorks();
    const fs::path asked = dir.Path() / "asked";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(asked); }, kGreyMs));
    const std::string request = testing_support::ReadFile(asked);
    // A single line means that the surviving run got the request once, with no other message noted
    // before it.
    EXPECT_TRUE(request.starts_with("say Welches dieser Bilder zeigt ") &&
                std::count(request.begin(), request.end(), '\n') == 1)
        << request;
    EXPECT_TRUE(QTest::qWaitFor([&] { return speaker->Ready(); }, kGreyMs));
    EXPECT_TRUE(window->mOptionsReadAloud->isEnabled());
    EXPECT_EQ(testing_support::ReadFile(dir.Path() / "starts"),
              std::to_string(ui::TSpeechSpeaker::kRestarts + 1) + "\n");
}

// A helper that dies while it speaks leaves nothing speaking: the window's
// speaking mark must not stay on.
TEST_F(SpeechHelperTest, AHelperThatDiesWhileSpeakingLeavesNothingSpeaking) {
    const std::string starts = (dir.Path() / "starts").string();
    // The first run reports Speaking on its first request, sleeps 0.2 seconds so that the state
    // can arrive before the process ends, and crashes. The second answers "done" without reporting
    // any state, so the change back to not speaking has to come from the speaker itself.
    MakeSpeaker(FakeHelper(
        "n=$(cat '" + starts + "' 2>/dev/null || echo 0); n=$((n + 1)); echo $n > '" + starts +
        "'\necho ready\nwhile read -r line; do\n  [ $n -eq 1 ] && { echo 'state " +
        std::to_string(int(QTextToSpeech::Speaking)) +
        "'; sleep 0.2; kill -SEGV $$; }\n  echo done\ndone"));
    QSignalSpy speaking(speaker.get(), &ui::TSpeaker::speakingChanged);
    OpenWithSpeaker(true);
    ExpectFrageWorks();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return testing_support::ReadFile(dir.Path() / "starts") == "2\n"; }, kGreyMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return speaking.count() >= 2; }, kGreyMs));
    EXPECT_TRUE(speaking.first().first().toBool());
    EXPECT_FALSE(speaking.last().first().toBool());
    EXPECT_TRUE(window->mOptionsReadAloud->isEnabled());
}

TEST_F(SpeechHelperTest, AHelperThatKeepsCrashingIsGivenUp) {
    MakeSpeaker(FakeHelper(CrashingHelper(dir.Path(), 100)));
    OpenWithSpeaker(true);
    ExpectFrageWorks();
    ExpectGreyedOut("Die Sprachausgabe meldet einen Fehler");
    // The first start is not a restart, hence the + 1. Each run said "ready" before it crashed, so
    // the reason is an error and not a failed start.
    EXPECT_EQ(testing_support::ReadFile(dir.Path() / "starts"),
              std::to_string(ui::TSpeechSpeaker::kRestarts + 1) + "\n");
}

// The program itself, started as a user starts it, with the voice
// remembered as on from the last time.
class SpeechStartProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SpeechdEngine())
            GTEST_SKIP() << "the package qt6-speech-speechd-plugin is not installed";
        // Start points XDG_CONFIG_HOME at this folder, so the program reads these settings and not
        // those of the user running the tests.
        testing_support::WriteFile(dir.Path() / "config/Didirur/didirur.conf",
                                   "[General]\nvorlesen=true\n");
    }

    // In this process's environment as it is now, which names the server.
    void Start(bool probe) {
        // Read here and not in SetUp, because a test creates its server after SetUp; Start has to
        // come after the server.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString((dir.Path() / "config").string()));
        if (probe) {
            environment.insert(QStringLiteral("LD_PRELOAD"),
                               QStringLiteral(DIDIRUR_SPEECH_START_PROBE));
            // AddressSanitizer stops a program at its start when a preloaded library comes before
            // its runtime; this option turns that check off.
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               QStringLiteral("verify_asan_link_order=0"));
        }
        program.setProcessEnvironment(environment);
        // The data folder: the run folder, next to the program.
        program.start(QStringLiteral(DIDIRUR_PROGRAM),
                      {QFileInfo(QStringLiteral(DIDIRUR_PROGRAM)).absolutePath()});
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    testing_support::TTempDir dir;
    QProcess program;
};

TEST_F(SpeechStartProcess, ASpeechServerThatAnswersNonsenseAtStartLeavesTheWindow) {
    TFakeDispatcher server(kMalformedReply);
    ASSERT_TRUE(server.Error().isEmpty()) << server.Error().toStdString();
    Start(true);
    ASSERT_TRUE(program.waitForFinished(kProcessMs)) << "the program did not end";
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    // NormalExit by itself rules out just a death by signal. A library that calls exit would show
    // in the exit code or in output that breaks off early.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(output, QString::fromUtf8("window\n"
                                        "read aloud: greyed: Die Sprachausgabe lässt sich nicht "
                                        "starten\n"
                                        "question asked\n"));
    EXPECT_FALSE(server.Clients().empty()) << "the helper never asked the server";
}

bool Gone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The name in parentheses may itself contain spaces and ")", so the search runs from the end:
    // in "42 (a) b) Z 1" the last ")" is at 8 and the state at 10. If the process ends between
    // open and read, the text is empty and name is -1, which also counts as gone.
    const QByteArray fields = stat.readAll();
    const qsizetype name = fields.lastIndexOf(')');
    return name < 0 || fields.mid(name + 2, 1) == "Z"; // a zombie has ended
}

qint64 ParentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray fields = stat.readAll();
    // Behind the name come the state and then the parent: "42 (sh) S 17" leaves "S 17", and
    // value(1) is 17.
    return fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// SIGKILL cannot be caught, so the program gets no chance to end its helper; the helper has to go
// by itself while its engine still waits for the server. Started without the probe, since the
// program has to stay open until it is killed.
TEST_F(SpeechStartProcess, TheHelperEndsWithTheWindowEvenWhileTheServerHangs) {
    TFakeDispatcher server({}); // takes the connection, never answers
    ASSERT_TRUE(server.Error().isEmpty()) << server.Error().toStdString();
    Start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Clients().empty(); }, kProcessMs));
    const qint64 helper = server.Clients().front();
    // Asked before the kill, because an orphaned process is given a new parent.
    EXPECT_EQ(ParentOf(helper), program.processId()) << "the engine is not in a process of its own";
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(kProcessMs));
    // The helper's new parent may be slow to collect it, which is why Gone accepts a zombie.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Gone(helper); }, 5000))
        << "the helper outlived the window";
}

} // namespace
