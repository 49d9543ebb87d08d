// The program with its profiles as whole processes: --kind, a kill in the
// middle of a quiz, a folder it may not write, and no trace without a child.
#include "support.h"

#include "support/child_process.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A home of its own: data, configuration and cache folders in it, the
// cache apart so that a font cache is not taken for the program's data.
class ChildrenProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // This is mode 0755: other users may read and enter the folder but not write. The
        // read-only test below needs it when it runs the probe as the user nobody.
        fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        for (const fs::path& folder : {Home(), Set(), dir.Path() / "cache"})
            fs::create_directories(folder);
        testing_support::WriteList(table);
        testing_support::WritePictures(table);
    }

    fs::path Home() const { return dir.Path() / "home"; }
    fs::path Set() const { return dir.Path(); }
    // Both paths are written out here instead of being asked of the program. If the program
    // changes its folder or file name, these tests look in the old place and fail.
    fs::path Data() const { return Home() / ".local" / "share" / "didirur"; }
    fs::path File() const { return Data() / "fortschritt.sqlite"; }

    // Starts from the environment of the test run and replaces only what decides where files go.
    // The XDG variables take precedence over HOME, so setting HOME alone could let inherited
    // values lead to the tester's own folders.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(Home().string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((Home() / ".local/share").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((Home() / ".config").string()));
        env.insert("XDG_CACHE_HOME", QString::fromStdString((dir.Path() / "cache").string()));
        // Lets the program open its window without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    // Every file and folder under the home, with its size.
    std::set<std::string> HomeListing() const {
        // A set keeps the names sorted, so two listings compare equal whatever order the directory
        // iterator gives. With the size in the line, a file that grew shows up as well as a new
        // one.
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Home())) {
            std::string line = entry.path().string();
            if (entry.is_regular_file())
                line.append(1, ' ').append(std::to_string(entry.file_size()));
            names.insert(line);
        }
        return names;
    }

    struct TRun {
        int exitCode = -1;
        QStringList lines;
    };
    TRun RunProbe(const QStringList& arguments, const QProcessEnvironment& env) const {
        QProcess probe;
        probe.setProgram(QStringLiteral(DIDIRUR_KIND_PROBE));
        probe.setArguments(arguments);
        probe.setProcessEnvironment(env);
        probe.start();
        // A probe that hangs is killed after 20 seconds and waited for, so that no process is left
        // behind. ADD_FAILURE does not return, and the output read so far still reaches the
        // caller.
        if (!probe.waitForFinished(20000)) {
            probe.kill();
            probe.waitForFinished();
            ADD_FAILURE() << "the probe did not end";
        }
        TRun run{probe.exitCode(),
                 QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
        return run;
    }

    // Values come back as text, numbers included, so a count of one is compared with "1".
    testing_support::TSqlRows Rows(const std::string& sql) const {
        return testing_support::SqlRows(File(), sql);
    }

    testing_support::TTempDir dir;
    quiz::TDidirur table = testing_support::StandardTable();
};

TEST_F(ChildrenProcess, TheProgramStartedWithKindMakesTheProfileInTheUsersDataFolder) {
    QProcess program;
    program.setProgram(QStringLiteral(DIDIRUR_PROGRAM));
    program.setArguments({"--kind", "Mia", QString::fromStdString(Set().string())});
    program.setProcessEnvironment(Environment());
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    // A hang guard: the profile is there once the window is.
    testing_support::TSqlRows rows;
    // Up to 200 tries with 50 ms between them, about 10 seconds, ending at the first row found.
    for (int tries = 0; tries < 200 && rows.empty(); ++tries) {
        QThread::msleep(50);
        rows = Rows("SELECT name, symbol FROM kinder");
    }
    // The program is not asked to quit, so the profile has to be in the file already and cannot
    // depend on an orderly end.
    program.kill();
    program.waitForFinished();
    EXPECT_EQ(rows, (testing_support::TSqlRows{{"Mia", "Möhre"}}));

    // Started again by the same name: the same child, no second profile,
    // and a whole quiz of answers is hers.
    const TRun run = RunProbe({"--kind", "Mia"}, Environment());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.lines.contains("child: Mia")) << run.lines.join('\n').toStdString();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM kinder"), (testing_support::TSqlRows{{"1"}}));
    // Grouped by child, so answers stored under another name would add a second row. The 15 are
    // the questions of one quiz.
    EXPECT_EQ(Rows("SELECT kind, COUNT(*) FROM antworten GROUP BY kind"),
              (testing_support::TSqlRows{{"Mia", "15"}}));
}

TEST_F(ChildrenProcess, KilledAfterTheSeventhAnswerTheFileIsWholeWithSevenRows) {
    QProcess probe;
    probe.setProgram(QStringLiteral(DIDIRUR_KIND_PROBE));
    probe.setArguments({"--kind", "Ole"});
    QProcessEnvironment env = Environment();
    // The probe stops after its seventh answer and stays alive, which gives a fixed moment for the
    // kill. Answers 3 and 6 are to be wrong.
    env.insert("DIDIRUR_PROBE_STOP_AFTER", "7");
    env.insert("DIDIRUR_PROBE_WRONG", "3,6");
    probe.setProcessEnvironment(env);
    probe.start();
    QByteArray out;
    // Output can arrive in pieces, so it is collected until the whole line is there. The line
    // break in the search text makes sure that the line is complete.
    for (int tries = 0; tries < 200 && !out.contains("answered 7\n"); ++tries) {
        probe.waitForReadyRead(100);
        out += probe.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("answered 7\n")) << out.toStdString();
    ::kill(static_cast<pid_t>(probe.processId()), SIGKILL);
    probe.waitForFinished();
    // Qt reports an end by signal as a crash. A normal exit here would mean that the probe had
    // finished before the kill and the test had shown nothing.
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Rows("PRAGMA integrity_check"), (testing_support::TSqlRows{{"ok"}}));
    // Seven answers with two wrong leave a sum of 7 - 2 = 5. SIGKILL cannot be caught, so each
    // answer must have been stored when it was given.
    EXPECT_EQ(Rows("SELECT COUNT(*), SUM(richtig) FROM antworten"),
              (testing_support::TSqlRows{{"7", "5"}}));
    // The ids follow the order of the answers from 1, so they name the two wrong ones. Both rows
    // are alike, so no sorting is needed.
    EXPECT_EQ(Rows("SELECT richtig FROM antworten WHERE id IN (3, 6)"),
              (testing_support::TSqlRows{{"0"}, {"0"}}));
}

TEST_F(ChildrenProcess, WithoutAChildAWholeQuizWritesNoFileAnywhere) {
    const std::set<std::string> before = HomeListing();
    const TRun run = RunProbe({}, Environment());
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so an additional notice or box would fail here too.
    EXPECT_EQ(run.lines, (QStringList{"child: ",
                                      QString::fromUtf8("information: Didirur: Alle "
                                                        "Gemüse dieser Gruppe wurden "
                                                        "gezeigt. Ende des Quizes."),
                                      "notices: 0", "finished"}));
    // Data and configuration both lie under the home, so this one comparison covers them; the
    // cache is outside it.
    EXPECT_EQ(HomeListing(), before);
}

TEST_F(ChildrenProcess, AReadOnlyDataFolderGivesOneNoticeAndTheQuizPlaysToItsEnd) {
    if (geteuid() != 0 && access(Home().c_str(), W_OK) != 0)
        GTEST_SKIP() << "cannot set up the folder";
    fs::create_directories(Data());
    // The user nobody may read the set and run the probe, but not write.
    for (const fs::path& folder : {Home(), Home() / ".local", Home() / ".local/share", Data()})
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    for (const auto& entry : fs::recursive_directory_iterator(Set()))
        chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    const QProcessEnvironment env = Environment();
    // The call below takes no environment, so the variables are set in the test process itself and
    // the child inherits them. They stay set after this test.
    for (const char* key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(key, env.value(QString::fromLatin1(key)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Permission bits do not stop root from writing, so under root the probe has to run as another
    // user.
    const bool nobody = geteuid() == 0;
    const std::string probe =
        nobody ? testing_support::ProgramForNobody(DIDIRUR_KIND_PROBE) : DIDIRUR_KIND_PROBE;
    const auto run =
        testing_support::RunProgramInChild({probe, "--kind", "Ida", Set().string()}, 20s, nobody);
    const QStringList lines = QString::fromStdString(run.output).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(lines.contains("notices: 1")) << run.output;
    EXPECT_TRUE(lines
                    .filter(QRegularExpression("^notice: Der Fortschritt kann nicht gespeichert "
                                               "werden"))
                    .size() == 1)
        << run.output;
    EXPECT_TRUE(lines.contains("finished")) << run.output;
    EXPECT_TRUE(lines.contains("child: Ida")) << run.output;
    // Not even an empty database or a journal may be left behind by the failed attempt to save.
    EXPECT_TRUE(fs::is_empty(Data()));
}

} // namespace
