// Files that fail: damaged, locked, read-only, or left by a killed process.
// None of them stops the caller, and none is overwritten.
#include "store_fixture.h"

#include "support/child_process.h"

#include <chrono>
#include <csignal>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace progress_test {
namespace {

using namespace std::chrono_literals;
using progress::TProgressStore;

const std::string kCannotStore = "Der Fortschritt kann nicht gespeichert werden: ";

// The notice of an answer lost to another program's lock on `file`.
std::string LostToALock(const fs::path& file) {
    return "Eine Antwort wurde nicht gespeichert: die Datei „" + file.string() +
           "“ wird gerade von einem anderen Programm benutzt. Die nächsten Antworten werden "
           "wieder gespeichert, sobald die Datei frei ist.";
}

// Every notice the store gives during a quiz of a few answers, joined.
std::string NoticesOfAQuiz(TProgressStore& store, const std::string& kind) {
    std::string notices = store.BeginQuiz(kind, "standard", Berlin(2026, 5, 1, 8, 0)).Notice;
    for (int i = 0; i < 4; ++i)
        notices += store.Record({{}, "Gurke", "Gurke", i % 2 == 0, "Möhre"}).Notice;
    return notices;
}

// A file of three children with a few answers each, closed and whole.
void MakeFile(const fs::path& folder) {
    TProgressStore store(folder);
    store.Open();
    for (const char* child : {"Anna", "Ben", "Cem"}) {
        store.AddProfile(child, "Gurke");
        Play(store, child, Berlin(2026, 4, 1, 9, 0),
             {{"Gurke", "Gurke"}, {"Möhre", "Kürbis"}, {"Lauch", "Lauch"}});
    }
}

TEST_F(StoreTest, DamagedFileIsSetAsideByteForByteAndTheProgressBeginsAnew) {
    MakeFile(Dir());
    const std::string whole = testing_support::ReadFile(File());
    ASSERT_GT(whole.size(), 8192u);
    std::mt19937 random(11);
    std::string noise(5000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // A page of the tables overwritten: SQLite opens it, but the check fails.
    std::string garbled = whole;
    for (std::size_t i = 4096 + 100; i < 8192; ++i)
        garbled[i] = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"random bytes", noise},
        {"truncated database", whole.substr(0, whole.size() / 2)},
        {"truncated within the header", whole.substr(0, 60)},
        {"garbled page", garbled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : Listing(Dir()))
            fs::remove(Dir() / name);
        testing_support::WriteFile(File(), c.bytes);
        TProgressStore store(Dir());
        const auto opened = store.Open();
        EXPECT_TRUE(opened.Recording);
        const auto files = Listing(Dir());
        ASSERT_EQ(files.size(), 1u);
        const std::string aside = files[0];
        EXPECT_EQ(aside.rfind("fortschritt.sqlite.beschaedigt-2", 0), 0u) << aside;
        EXPECT_EQ(opened.Notice, "Die Datei mit dem Fortschritt war beschädigt. Sie wurde als „" +
                                     aside + "“ beiseitegelegt, und der Fortschritt beginnt neu.");
        EXPECT_EQ(testing_support::ReadFile(Dir() / aside), c.bytes);
        // The caller goes on, on a new file.
        EXPECT_TRUE(store.Profiles().empty());
        EXPECT_EQ(store.AddProfile("Anna", "Gurke").Notice, "");
        EXPECT_EQ(NoticesOfAQuiz(store, "Anna"), "");
        EXPECT_EQ(IntegrityCheck(File()), "ok");
        EXPECT_EQ(FileRows("SELECT COUNT(*) FROM antworten"), (TRows{{"4"}}));
        EXPECT_EQ(testing_support::ReadFile(Dir() / aside), c.bytes);
    }
}

// As kill -9 mid-quiz leaves it: seven answers in the journal alone.
void KillMidQuiz(const fs::path& folder) {
    const auto run = testing_support::RunInChild(10s, [&folder] {
        TProgressStore store(folder);
        store.Open();
        store.AddProfile("Anna", "Gurke");
        store.BeginQuiz("Anna", "standard", Berlin(2026, 6, 1, 17, 0));
        for (int i = 1; i <= 7; ++i)
            store.Record({Berlin(2026, 6, 1, 17, 0, i), "Gurke", "Gurke", i % 2 == 1, "Möhre"});
        // No close, no checkpoint: as kill -9 in the middle of the quiz.
        kill(getpid(), SIGKILL);
        return std::string("not killed");
    });
    EXPECT_FALSE(run.finished);
    EXPECT_FALSE(run.timedOut);
}

TEST_F(StoreTest, DamagedFileTakesItsJournalAlongAside) {
    // Most pages in the file proper, the latest answers in the journal.
    MakeFile(Dir());
    KillMidQuiz(Dir());
    const fs::path journal = Dir() / "fortschritt.sqlite-wal";
    const std::string answers = testing_support::ReadFile(journal);
    ASSERT_GT(answers.size(), 0u);
    std::string damaged = testing_support::ReadFile(File());
    for (std::size_t i = 0; i < damaged.size(); ++i)
        damaged[i] = static_cast<char>(i * 7);
    testing_support::WriteFile(File(), damaged);
    TProgressStore store(Dir());
    EXPECT_NE(store.Open().Notice, "");
    const auto kept = Listing(Dir());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(testing_support::ReadFile(Dir() / kept[0]), damaged);
    EXPECT_EQ(kept[1], kept[0] + "-wal");
    EXPECT_EQ(testing_support::ReadFile(Dir() / kept[1]), answers);
    // The new file starts empty: none of the old journal went into it.
    EXPECT_EQ(store.AddProfile("Ben", "Lauch").Notice, "");
    EXPECT_EQ(IntegrityCheck(File()), "ok");
    EXPECT_EQ(FileRows("SELECT name FROM kinder"), (TRows{{"Ben"}}));
    EXPECT_EQ(FileRows("SELECT COUNT(*) FROM antworten"), (TRows{{"0"}}));
}

TEST_F(StoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    for (const char* bytes : {"erste", "zweite"}) {
        testing_support::WriteFile(File(), std::string(bytes) + std::string(600, '#'));
        TProgressStore store(Dir());
        EXPECT_NE(store.Open().Notice, "");
    }
    std::string kept;
    for (const std::string& name : Listing(Dir()))
        kept += testing_support::ReadFile(Dir() / name).substr(0, 6) + ";";
    EXPECT_TRUE(kept == "erste#;zweite;" || kept == "zweite;erste#;") << kept;
}

TEST_F(StoreTest, LockedFileGivesOneNoticeWithoutHangingAndStaysWhereItIs) {
    MakeFile(Dir());
    {
        // Another program writing: the profiles are read, the answers wait
        // a moment and then go unrecorded, and recording stays on for the
        // next. A profile change cannot wait for later: it keeps to this
        // session, and recording goes off.
        TLock lock(File(), false);
        ASSERT_TRUE(lock.Held());
        TProgressStore store(Dir());
        EXPECT_EQ(store.Open().Notice, "");
        EXPECT_EQ(store.Profiles().size(), 3u);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(NoticesOfAQuiz(store, "Ben"), LostToALock(File()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_TRUE(store.Recording());
        EXPECT_EQ(store.AddProfile("Dana", "Lauch").Notice,
                  kCannotStore + "die Datei „" + File().string() +
                      "“ wird gerade von einem anderen Programm benutzt.");
        EXPECT_FALSE(store.Recording());
        EXPECT_EQ(store.Profiles().size(), 4u); // for this session
    }
    {
        // Another program holding it for itself: not even the profiles.
        TLock lock(File(), true);
        ASSERT_TRUE(lock.Held());
        TProgressStore store(Dir());
        const auto start = std::chrono::steady_clock::now();
        const auto opened = store.Open();
        EXPECT_EQ(opened.Notice.rfind(kCannotStore, 0), 0u) << opened.Notice;
        EXPECT_FALSE(opened.Recording);
        EXPECT_EQ(store.AddProfile("Dana", "Lauch").Notice, "");
        EXPECT_EQ(NoticesOfAQuiz(store, "Dana"), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    }
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"fortschritt.sqlite"});
    EXPECT_EQ(IntegrityCheck(File()), "ok");
    EXPECT_EQ(FileRows("SELECT COUNT(*) FROM antworten"), (TRows{{"9"}}));
    EXPECT_EQ(FileRows("SELECT COUNT(*) FROM kinder"), (TRows{{"3"}}));
}

TEST_F(StoreTest, LockReleasedTheNextAnswerIsStoredAndAnotherLockIsToldAgain) {
    MakeFile(Dir());
    TProgressStore store(Dir());
    ASSERT_EQ(store.Open().Notice, "");
    ASSERT_TRUE(store.BeginQuiz("Ben", "standard", Berlin(2026, 5, 1, 8, 0)).Recording);
    const auto answer = [&store](const char* vegetable) {
        return store.Record({{}, vegetable, vegetable, true, vegetable});
    };
    // The first lock meets the quiz's first answer, which brings the quiz
    // row along; the second meets a plain answer.
    for (const char* after : {"Lauch", "Gurke"}) {
        SCOPED_TRACE(after);
        {
            TLock lock(File(), false);
            ASSERT_TRUE(lock.Held());
            const auto lost = answer("Kürbis");
            EXPECT_TRUE(lost.Recording);
            EXPECT_EQ(lost.Notice, LostToALock(File()));
            EXPECT_EQ(answer("Kürbis").Notice, "");
        }
        const auto stored = answer(after);
        EXPECT_TRUE(stored.Recording);
        EXPECT_EQ(stored.Notice, "");
    }
    EXPECT_EQ(IntegrityCheck(File()), "ok");
    EXPECT_EQ(FileRows("SELECT q.beginn, a.gemuese FROM antworten a JOIN quizze q ON q.id = a.quiz"
                       " WHERE a.kind = 'Ben' ORDER BY a.id"),
              (TRows{{"2026-04-01T09:00:00+02:00", "Gurke"},
                     {"2026-04-01T09:00:00+02:00", "Möhre"},
                     {"2026-04-01T09:00:00+02:00", "Lauch"},
                     {"2026-05-01T08:00:00+02:00", "Lauch"},
                     {"2026-05-01T08:00:00+02:00", "Gurke"}}));
    EXPECT_EQ(FileRows("SELECT COUNT(*) FROM quizze WHERE kind = 'Ben'"), (TRows{{"2"}}));
}

// Root writes into any folder, so the store runs in a child that gives
// root up first, as a parent at the computer would be.
std::string AsNobody(const std::function<std::string()>& body) {
    const auto run = testing_support::RunInChild(10s, [&body] {
        if (geteuid() == 0)
            if (const std::string why = testing_support::DropRoot(); !why.empty())
                return "skip: " + why;
        return body();
    });
    return run.finished ? run.output : "child failed: " + run.output;
}

TEST_F(StoreTest, ReadOnlyFolderGivesOneNoticeAndTheQuizGoesOn) {
    ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
    const fs::path empty = Dir() / "leer", filled = Dir() / "voll";
    fs::create_directory(empty);
    MakeFile(filled);
    const std::string before = testing_support::ReadFile(filled / progress::kDatabaseFile);
    for (const fs::path& folder : {empty, filled})
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string output = AsNobody([&] {
        std::string told;
        for (const fs::path& folder : {empty, filled}) {
            TProgressStore store(folder);
            told += store.Open().Notice + "|";
            told += store.AddProfile("Emil", "Lauch").Notice + "|";
            told += store.AddProfile("Emil", "Lauch").Refusal + "|";
            told += NoticesOfAQuiz(store, "Emil") + "|";
            told +=
                std::to_string(store.Profiles().size()) + (store.Recording() ? " on\n" : " off\n");
        }
        return told;
    });
    if (output.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << output;
    // Without a file the first profile tells; with one the opening does:
    // SQLite cannot read its journal where it may not write its index.
    const std::string refused = "Den Namen „Emil“ gibt es schon.";
    EXPECT_EQ(output,
              "|" + kCannotStore + "die Datei „" + (empty / "fortschritt.sqlite").string() +
                  "“ lässt sich nicht öffnen oder anlegen (ist ihr Ordner schreibgeschützt?)." +
                  "|" + refused + "||1 off\n" + kCannotStore + "die Datei „" +
                  (filled / "fortschritt.sqlite").string() + "“ ist schreibgeschützt.||" + refused +
                  "||1 off\n");
    EXPECT_EQ(Listing(empty), std::vector<std::string>{});
    EXPECT_EQ(Listing(filled), std::vector<std::string>{"fortschritt.sqlite"});
    EXPECT_EQ(testing_support::ReadFile(filled / progress::kDatabaseFile), before);
}

TEST_F(StoreTest, KilledMidQuizKeepsTheSevenAnswersGivenAndAWholeFile) {
    KillMidQuiz(Dir());
    // The answers are still in the journal, not yet in the file proper.
    EXPECT_TRUE(fs::exists(Dir() / "fortschritt.sqlite-wal"));
    EXPECT_EQ(IntegrityCheck(File()), "ok");
    EXPECT_EQ(FileRows("SELECT zeitpunkt, richtig FROM antworten ORDER BY id"),
              (TRows{{"2026-06-01T17:00:01+02:00", "1"},
                     {"2026-06-01T17:00:02+02:00", "0"},
                     {"2026-06-01T17:00:03+02:00", "1"},
                     {"2026-06-01T17:00:04+02:00", "0"},
                     {"2026-06-01T17:00:05+02:00", "1"},
                     {"2026-06-01T17:00:06+02:00", "0"},
                     {"2026-06-01T17:00:07+02:00", "1"}}));
    // The next start finds the child and goes on.
    TProgressStore store(Dir());
    EXPECT_EQ(store.Open().Notice, "");
    ASSERT_EQ(store.Profiles().size(), 1u);
    EXPECT_EQ(NoticesOfAQuiz(store, "Anna"), "");
    const std::vector<progress::TQuizRate> rates = {
        {"2026-06-01T17:00:00+02:00", "standard", 7, 4},
        {"2026-05-01T08:00:00+02:00", "standard", 4, 2}};
    EXPECT_EQ(store.QuizRates("Anna"), rates);
}

} // namespace
} // namespace progress_test
