// The real program started as a user starts it, with a probe preloaded that
// reports its window as it first shows: what main() hands on from the
// command line, the environment and the remembered choice. Each start has
// a home of its own, and a speech engine that cannot be reached.
#include "private_dispatcher.h"
#include "support/child_process.h"
#include "support/standard_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct TStart {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string output;
};

class ProgramStart : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(Data());
        fs::create_directories(Home());
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
        testing_support::WriteFile(Data() / "didirur.txt",
                                   testing_support::ListText(testing_support::StandardTable()));
        // A speech server that some client spawns on its own refuses to start.
        testing_support::WriteFile(Home() / "speech-dispatcher" / "speechd.conf",
                                   "DisableAutoSpawn\n");
    }

    fs::path Data() const { return Dir() / "daten"; }
    fs::path Home() const { return Dir() / "home"; }
    fs::path Runtime() const { return Dir() / "run"; }
    fs::path StoredChoice() const { return Home() / "Didirur" / "didirur.conf"; }

    TStart Start(const std::vector<std::string>& args, const std::string& steps = {},
                 const std::vector<std::string>& environment = {}, const fs::path& folder = {}) {
        std::vector<std::string> argv{"/usr/bin/env",
                                      "-C",
                                      (folder.empty() ? Data() : folder).string(),
                                      "-u",
                                      "QT_SCALE_FACTOR",
                                      "-u",
                                      "QT_ENABLE_HIGHDPI_SCALING",
                                      "QT_QPA_PLATFORM=offscreen",
                                      "HOME=" + Home().string(),
                                      "XDG_CONFIG_HOME=" + Home().string(),
                                      "XDG_CACHE_HOME=" + Home().string(),
                                      "XDG_RUNTIME_DIR=" + Runtime().string(),
                                      "SPEECHD_ADDRESS=unix_socket:" +
                                          (Runtime() / "none").string(),
                                      "LD_PRELOAD=" DIDIRUR_WINDOW_PROBE,
                                      "DIDIRUR_PROBE_STEPS=" + steps};
        // The probe is no sanitized program of its own. The speech client
        // library, failing to reach its server, leaks the text of its error
        // (vasprintf); these starts look at the wiring, not at leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        argv.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                       "verify_asan_link_order=0:detect_leaks=0");
        argv.insert(argv.end(), environment.begin(), environment.end());
        argv.push_back(DIDIRUR_PROGRAM);
        argv.insert(argv.end(), args.begin(), args.end());
        const testing_support::TProgramRun run =
            testing_support::RunProgramInChild(argv, std::chrono::seconds(12));
        TStart start{run.exitCode, {}, run.output};
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            start.lines.push_back(line);
        return start;
    }

    static bool Has(const TStart& start, const std::string& line) {
        return std::find(start.lines.begin(), start.lines.end(), line) != start.lines.end();
    }

    // Where speech is not installed the item is greyed out for good; an
    // engine that cannot be reached answers only after the window shows.
    static std::string MissingSpeech() {
        return testing_support::TPrivateDispatcher::MissingPackage().toStdString();
    }
};

// The files under a folder, to see that a start wrote none into its data.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ProgramStart, TheReadAloudChoiceFromTheMenuHoldsForTheNextStart) {
    if (const std::string missing = MissingSpeech(); !missing.empty())
        GTEST_SKIP() << "not installed: " << missing;
    const TStart first = Start({}, "vorlesen");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first, "vorlesen: aus, wählbar")) << first.output;
    EXPECT_TRUE(Has(first, "nach dem Klick vorlesen: an, wählbar")) << first.output;
    ASSERT_TRUE(fs::exists(StoredChoice())) << "not remembered";
    EXPECT_NE(testing_support::ReadFile(StoredChoice()).find("vorlesen=true"), std::string::npos)
        << testing_support::ReadFile(StoredChoice());

    // Switched off again at the next start, which begins with it on.
    const TStart second = Start({}, "vorlesen");
    EXPECT_TRUE(Has(second, "vorlesen: an, wählbar")) << second.output;
    EXPECT_TRUE(Has(second, "nach dem Klick vorlesen: aus, wählbar")) << second.output;
    EXPECT_NE(testing_support::ReadFile(StoredChoice()).find("vorlesen=false"), std::string::npos)
        << testing_support::ReadFile(StoredChoice());

    const TStart third = Start({});
    EXPECT_TRUE(Has(third, "vorlesen: aus, wählbar")) << third.output;
    EXPECT_EQ(FilesIn(Data()), std::vector<std::string>{"didirur.txt"});
}

TEST_F(ProgramStart, VorlesenSwitchesReadingAloudOnForThatStartOnly) {
    if (const std::string missing = MissingSpeech(); !missing.empty())
        GTEST_SKIP() << "not installed: " << missing;
    const TStart asked = Start({"--vorlesen"});
    EXPECT_EQ(asked.exitCode, 0) << asked.output;
    EXPECT_TRUE(Has(asked, "vorlesen: an, wählbar")) << asked.output;
    EXPECT_FALSE(fs::exists(StoredChoice())) << "only the menu's choice is remembered";

    const TStart next = Start({});
    EXPECT_TRUE(Has(next, "vorlesen: aus, wählbar")) << next.output;
}

TEST_F(ProgramStart, OptionsFolderAndEnvironmentReachTheWindow) {
    const std::string largeScreen = "QT_QPA_PLATFORM=offscreen:configfile=" DIDIRUR_SOURCE_DIR
                                    "/tests/window/large_screen_96ppi.json";
    fs::create_directories(Dir() / "anderswo");
    struct TCase {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        bool elsewhere; // started in another folder than the data's
        std::vector<std::string> lines;
    };
    const TCase cases[] = {
        {"as designed",
         {},
         {largeScreen},
         false,
         {"platz: 91,60", "größe: 968x548", "vollbild: nein", "pixelverhältnis: 1"}},
        {"--vollbild", {"--vollbild"}, {largeScreen}, false, {"größe: 1920x1080", "vollbild: ja"}},
        // The layout scales itself; Qt's scaling, asked for, would scale it twice.
        {"Qt's scaling asked for",
         {},
         {largeScreen, "QT_SCALE_FACTOR=2", "QT_ENABLE_HIGHDPI_SCALING=1"},
         false,
         {"platz: 91,60", "größe: 968x548", "pixelverhältnis: 1"}},
        {"ORDNER", {Data().string()}, {}, true, {"vollbild: nein"}},
        {"ORDNER and --vollbild after it",
         {Data().string(), "--vollbild"},
         {largeScreen},
         true,
         {"vollbild: ja", "größe: 1920x1080"}},
    };
    for (const TCase& c : cases) {
        const TStart start =
            Start(c.args, {}, c.environment, c.elsewhere ? Dir() / "anderswo" : fs::path());
        EXPECT_EQ(start.exitCode, 0) << c.what << ": " << start.output;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Has(start, line)) << c.what << ": no »" << line << "« in\n" << start.output;
    }
}

} // namespace
