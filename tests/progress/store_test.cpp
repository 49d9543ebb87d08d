// Profiles and answers as they reach the file, and what a store with no
// child writes: nothing.
#include "store_fixture.h"

#include <functional>
#include <string>

namespace progress_test {
namespace {

using progress::TProgressStore;

TEST_F(StoreTest, FifteenAnswerQuizLeavesFifteenRowsWithTheirValues) {
    auto store = OpenStore({"Anna"});
    const QDateTime start = Berlin(2026, 12, 25, 21, 30);
    ASSERT_TRUE(store->BeginQuiz("Anna", "mein satz", start).Recording);
    TRows expected;
    for (int i = 0; i < 15; ++i) {
        // Wrong at i = 1, 4, 7, 10 and 13, so five of the fifteen answers carry a click that
        // differs from the vegetable asked.
        const bool right = i % 3 != 1;
        const std::string asked = i % 2 ? "Möhre" : "Kürbis";
        const std::string clicked = right ? asked : "Rote Bete";
        // Odd rounds ask for Möhre under its other name, so a row that mixed up gemuese and
        // frage_name would show.
        const std::string asName = i % 2 ? "Karotte" : asked;
        // One answer in summer time and one in UTC: each keeps its own offset.
        QDateTime when = start.addSecs(7 * i);
        if (i == 13)
            when = Berlin(2026, 7, 1, 9, 0);
        if (i == 14)
            when = QDateTime(QDate(2026, 12, 25), QTime(20, 40), Qt::UTC);
        const auto status = store->Record({when, asked, asName, right, clicked});
        ASSERT_TRUE(status.Recording);
        ASSERT_EQ(status.Notice, "");
        const std::string stamp =
            i == 13   ? "2026-07-01T09:00:00+02:00"
            : i == 14 ? "2026-12-25T20:40:00+00:00"
                      : when.toString("yyyy-MM-ddTHH:mm:ss").toStdString() + "+01:00";
        expected.push_back({"Anna", stamp, "mein satz", asked, asName, right ? "1" : "0", clicked});
    }
    // Ordered by id, the order of recording: by zeitpunkt the July answer at i = 13 would come
    // before the December ones.
    EXPECT_EQ(FileRows("SELECT kind, zeitpunkt, satz, gemuese, frage_name, richtig, geklickt"
                       " FROM antworten ORDER BY id"),
              expected);
    // Pins the computed expectation to a literal: i = 1 is 7 seconds after 21:30:00, in winter
    // time.
    EXPECT_EQ(expected[1][1], "2026-12-25T21:30:07+01:00");
    // One quiz, begun when the caller said, holds them all.
    EXPECT_EQ(FileRows("SELECT q.beginn, q.satz, COUNT(*) FROM quizze q"
                       " JOIN antworten a ON a.quiz = q.id GROUP BY q.id"),
              (TRows{{"2026-12-25T21:30:00+01:00", "mein satz", "15"}}));
    EXPECT_EQ(FileRows("PRAGMA user_version"), (TRows{{"1"}}));
    // WAL mode is stored in the database file, so this separate connection reports it too.
    EXPECT_EQ(FileRows("PRAGMA journal_mode"), (TRows{{"wal"}}));
}

TEST_F(StoreTest, NoProfileWritesNothing) {
    // The folder the window passes may not exist yet; it is not made either.
    const fs::path folder = Dir() / "AppData";
    {
        // The block ends this store's life before the folder is listed, so anything written on
        // closing would show as well.
        TProgressStore store(folder);
        EXPECT_TRUE(store.Open().Recording);
        EXPECT_FALSE(store.BeginQuiz("Anna", "standard", Berlin(2026, 1, 5, 10, 0)).Recording);
        // No quiz is running, since BeginQuiz was just turned down for an unknown child, so the
        // answer is not recorded.
        EXPECT_FALSE(store.Record({{}, "Möhre", "Möhre", true, "Möhre"}).Recording);
        EXPECT_EQ(store.AddProfile("   ", "Möhre").Refusal, "Bitte einen Namen eingeben.");
        EXPECT_EQ(store.RenameProfile("Anna", "Ben").Refusal,
                  "Ein Kind mit dem Namen „Anna“ gibt es nicht.");
        EXPECT_TRUE(store.VegetableProgress("Anna", {"Möhre"})[0].State ==
                    progress::TVegetableState::NotMet);
        EXPECT_TRUE(store.MixUps("Anna", 5).empty());
        EXPECT_EQ(store.ExportCsv(),
                  "kind,quiz,zeitpunkt,satz,gemuese,frage_name,richtig,geklickt\r\n");
        EXPECT_TRUE(store.DeleteAll().Recording);
    }
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{});
    // The first profile makes the folder and the file.
    TProgressStore store(folder);
    store.Open();
    EXPECT_EQ(store.AddProfile("Anna", "Möhre").Notice, "");
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"AppData"});
    EXPECT_EQ(Rows(folder / progress::kDatabaseFile, "SELECT name, symbol FROM kinder"),
              (TRows{{"Anna", "Möhre"}}));
}

TEST_F(StoreTest, RefusedNamesChangeNothing) {
    auto store = OpenStore({"Anna", "Ben"});
    const std::string forty = "Ä" + std::string(38, 'a') + "ß"; // 40 characters, 42 bytes
    struct Case {
        std::string name, refusal;
    };
    // The last name clashes only once it is trimmed and compared without regard to case; the
    // refusal quotes the stored spelling, Ben, and not the one typed.
    const Case cases[] = {
        {"", "Bitte einen Namen eingeben."},
        {" \t ", "Bitte einen Namen eingeben."},
        {forty + "x", "Der Name ist zu lang: höchstens 40 Zeichen."},
        {"Ma\nja", "Der Name darf keine Steuerzeichen enthalten."},
        {"Ma\u200Bja", "Der Name darf keine Steuerzeichen enthalten."},
        {"Ma\xFFja", "Der Name enthält ungültige Zeichen."},
        {"Anna", "Den Namen „Anna“ gibt es schon."},
        {"  ben ", "Den Namen „Ben“ gibt es schon."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->AddProfile(c.name, "Gurke").Refusal, c.refusal) << c.name;
        // Anna may be renamed to her own name, so that one case expects no refusal here. She is
        // still called Anna after each round, which the next one relies on.
        EXPECT_EQ(store->RenameProfile("Anna", c.name).Refusal, c.name == "Anna" ? "" : c.refusal)
            << c.name;
    }
    // Both symbols are still Möhre: a refused AddProfile with Gurke must not touch the existing
    // child.
    const std::vector<progress::TProfile> both = {{"Anna", "Möhre"}, {"Ben", "Möhre"}};
    EXPECT_EQ(store->Profiles(), both);
    EXPECT_EQ(FileRows("SELECT name, symbol FROM kinder ORDER BY rowid"),
              (TRows{{"Anna", "Möhre"}, {"Ben", "Möhre"}}));
    // Trimmed, and exactly 40 characters is allowed.
    EXPECT_EQ(store->AddProfile("  " + forty + " ", "Gurke").Refusal, "");
    EXPECT_EQ(store->Profiles().back().Name, forty);
}

TEST_F(StoreTest, RenamedChildKeepsItsAnswersAndRemovedOneTakesThemAlong) {
    auto store = OpenStore({"Anna", "Ben"});
    // Ben plays first so that Anna's quiz is the running one when she is renamed.
    Play(*store, "Ben", Berlin(2026, 3, 1, 9, 0), {{"Gurke", "Gurke"}});
    Play(*store, "Anna", Berlin(2026, 3, 1, 10, 0), {{"Möhre", "Möhre"}, {"Gurke", "Möhre"}});
    // Mid-quiz: the quiz goes on under the new name.
    EXPECT_EQ(store->RenameProfile("Anna", "Anna-Lena").Refusal, "");
    EXPECT_TRUE(store->Record({{}, "Kürbis", "Kürbis", true, "Kürbis"}).Recording);
    EXPECT_EQ(store->SetSymbol("Anna-Lena", "Gurke").Refusal, "");
    // A change of case only is the child's own name.
    EXPECT_EQ(store->RenameProfile("Anna-Lena", "anna-lena").Refusal, "");
    const auto byChild = "SELECT kind, COUNT(*), COUNT(DISTINCT quiz) FROM antworten"
                         " GROUP BY kind ORDER BY kind";
    // Three answers in one quiz: the two played and the one recorded after the first rename. Ben
    // sorts first because B (0x42) comes before a (0x61) in byte order.
    EXPECT_EQ(FileRows(byChild), (TRows{{"Ben", "1", "1"}, {"anna-lena", "3", "1"}}));
    // Closes the first store before the second opens; assigning directly would build the new one
    // while the old was still open. What follows is therefore read back from the file.
    store.reset();

    store = OpenStore();
    const std::vector<progress::TProfile> profiles = {{"anna-lena", "Gurke"}, {"Ben", "Möhre"}};
    EXPECT_EQ(store->Profiles(), profiles);
    EXPECT_EQ(store->RemoveProfile("anna-lena").Notice, "");
    EXPECT_EQ(store->RemoveProfile("anna-lena").Refusal,
              "Ein Kind mit dem Namen „anna-lena“ gibt es nicht.");
    EXPECT_EQ(FileRows(byChild), (TRows{{"Ben", "1", "1"}}));
    EXPECT_EQ(FileRows("SELECT kind FROM quizze"), (TRows{{"Ben"}}));
    EXPECT_EQ(FileRows("SELECT name FROM kinder"), (TRows{{"Ben"}}));
}

TEST_F(StoreTest, DeletesOneChildsAnswersOrEverything) {
    auto store = OpenStore({"Anna", "Ben"});
    Play(*store, "Anna", Berlin(2026, 3, 1, 10, 0), {{"Möhre", "Möhre"}, {"Gurke", "Möhre"}});
    Play(*store, "Ben", Berlin(2026, 3, 1, 11, 0), {{"Gurke", "Gurke"}});
    // Named after the database with a suffix, this file must go with DeleteAll, whereas the
    // unrelated notizen.txt must survive it.
    testing_support::WriteFile(Dir() / "fortschritt.sqlite.beschaedigt-20260101-120000", "alt");
    testing_support::WriteFile(Dir() / "notizen.txt", "bleibt");

    // Only answers and quizzes go; the profile stays, so two children remain.
    EXPECT_EQ(store->DeleteAnswers("Anna").Notice, "");
    EXPECT_EQ(store->Profiles().size(), 2u);
    EXPECT_EQ(FileRows("SELECT kind, COUNT(*) FROM antworten GROUP BY kind"),
              (TRows{{"Ben", "1"}}));
    EXPECT_EQ(FileRows("SELECT kind FROM quizze"), (TRows{{"Ben"}}));
    // Ben's current quiz goes on; Anna's next quiz is recorded anew.
    EXPECT_TRUE(store->Record({{}, "Kürbis", "Kürbis", true, "Kürbis"}).Recording);
    Play(*store, "Anna", Berlin(2026, 3, 2, 10, 0), {{"Möhre", "Möhre"}});
    // One rate, not two: the quiz of 1 March went with its answers.
    EXPECT_EQ(store->QuizRates("Anna").size(), 1u);

    const auto status = store->DeleteAll();
    EXPECT_TRUE(status.Recording);
    EXPECT_EQ(status.Notice, "");
    EXPECT_TRUE(store->Profiles().empty());
    // Listed while the store is still open, so the database and its journal must already be gone,
    // not just emptied.
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"notizen.txt"});
    // And the progress begins anew with the next child.
    EXPECT_EQ(store->AddProfile("Anna", "Gurke").Notice, "");
    Play(*store, "Anna", Berlin(2026, 3, 3, 10, 0), {{"Möhre", "Möhre"}});
    EXPECT_EQ(FileRows("SELECT kind, gemuese FROM antworten"), (TRows{{"Anna", "Möhre"}}));
}

// Searches the raw bytes of the files, because a query cannot show this: SQLite may leave deleted
// content in the free space of its pages and in older journal frames until it is overwritten.
// Quirinella and Haferwurzel occur in one child's data alone, so a find can only come from her.
TEST_F(StoreTest, DeletedAnswersLeaveNoTraceInTheFileOrItsJournal) {
    struct Case {
        const char* what;
        std::function<std::string(TProgressStore&)> remove;
        std::vector<std::string> gone;
    };
    // Quirinella is expected to vanish only in the second case, as deleting answers keeps the
    // profile and with it her name.
    const Case cases[] = {
        {"answers deleted",
         [](TProgressStore& store) { return store.DeleteAnswers("Quirinella").Notice; },
         {"Haferwurzel"}},
        {"profile removed",
         [](TProgressStore& store) { return store.RemoveProfile("Quirinella").Notice; },
         {"Quirinella", "Haferwurzel"}},
    };
    const fs::path journal = Dir() / "fortschritt.sqlite-wal";
    const auto leftIn = [&](const std::string& bytes) {
        return testing_support::ReadFile(File()).find(bytes) != std::string::npos ||
               testing_support::ReadFile(journal).find(bytes) != std::string::npos;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one test folder, so bytes left by the first would be found in the
        // second.
        for (const std::string& name : Listing(Dir()))
            fs::remove(Dir() / name);
        auto store = OpenStore({"Anna", "Quirinella"});
        Play(*store, "Anna", Berlin(2026, 3, 1, 9, 0), {{"Gurke", "Gurke"}});
        Play(*store, "Quirinella", Berlin(2026, 3, 1, 10, 0),
             {{"Haferwurzel", "Gurke"}, {"Haferwurzel", "Haferwurzel"}});
        for (const std::string& bytes : c.gone)
            ASSERT_TRUE(leftIn(bytes)) << bytes; // else the test would prove nothing
        // Read while the store is still open: closing it would checkpoint anyway.
        EXPECT_EQ(c.remove(*store), "");
        for (const std::string& bytes : c.gone)
            EXPECT_FALSE(leftIn(bytes)) << bytes;
        // Guards against a removal that simply empties everything: Anna's name and her one answer
        // must still be there.
        EXPECT_TRUE(leftIn("Anna"));
        EXPECT_EQ(FileRows("SELECT kind, gemuese FROM antworten"), (TRows{{"Anna", "Gurke"}}));
    }
}

} // namespace
} // namespace progress_test
