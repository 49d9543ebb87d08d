// The parent's view on a few weeks of two children's answers, and the
// answers as CSV.
#include "store_fixture.h"

namespace progress_test {
namespace {

using progress::TVegetableState;

// The hour from 2 to 3 occurs twice that night, so a clock time needs its offset to be
// unambiguous: 2:40 at +2 is 00:40 UTC, 2:10 at +1 is 01:10 UTC.
QDateTime WithOffset(int hour, int minute, int offsetHours) {
    return QDateTime(QDate(2026, 10, 25), QTime(hour, minute), Qt::OffsetFromUTC,
                     offsetHours * 3600);
}

// Every expected count in this fixture's tests is a sum over the history below, so changing one
// answer shifts several of them. In each pair the vegetable asked comes first, the one clicked
// second.
class ParentView : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store_ = OpenStore({"Mia", "Ben"});
        auto& s = *store_;
        Play(s, "Mia", Berlin(2026, 9, 7, 16, 0),
             {{"Möhre", "Möhre"},
              {"Gurke", "Gurke"},
              {"Rettich", "Rettich"},
              {"Möhre", "Kürbis"},
              {"Kürbis", "Kürbis"},
              {"Gurke", "Zucchini"}});
        Play(s, "Ben", Berlin(2026, 9, 8, 17, 0),
             {{"Radieschen", "Rettich"},
              {"Radieschen", "Rettich"},
              {"Sellerie", "Gurke"},
              {"Sellerie", "Sellerie"}});
        Play(s, "Mia", Berlin(2026, 9, 14, 16, 0),
             {{"Möhre", "Möhre"},
              {"Möhre", "Möhre"},
              {"Gurke", "Zucchini"},
              {"Rettich", "Radieschen"},
              {"Radieschen", "Radieschen"}});
        // A quiz left before its first answer is no quiz.
        s.BeginQuiz("Mia", "standard", Berlin(2026, 9, 20, 10, 0));
        Play(s, "Mia", Berlin(2026, 9, 28, 16, 0),
             {{"Möhre", "Möhre"},
              {"Rettich", "Rettich"},
              {"Rettich", "Rettich"},
              {"Radieschen", "Radieschen"},
              {"Radieschen", "Radieschen"},
              {"Gurke", "Gurke"}});
        // The night the clocks go back: the last Gurke answer comes last,
        // though its time reads earlier than the three before it.
        s.BeginQuiz("Mia", "standard", WithOffset(2, 40, 2));
        // Sorted by clock reading, the 2:10 miss would move to the front, Gurke's last three
        // answers would all be right, and it would wrongly count as known.
        const std::pair<QDateTime, std::string> night[] = {{WithOffset(2, 40, 2), "Gurke"},
                                                           {WithOffset(2, 45, 2), "Gurke"},
                                                           {WithOffset(2, 50, 2), "Gurke"},
                                                           {WithOffset(2, 10, 1), "Zucchini"},
                                                           {WithOffset(2, 12, 1), "Kürbis"}};
        for (const auto& [when, clicked] : night) {
            // Only the Kürbis click answers a Kürbis question; the Zucchini click thus becomes a
            // miss for Gurke.
            const std::string asked = clicked == "Kürbis" ? "Kürbis" : "Gurke";
            // A fatal failure in SetUp makes gtest skip the test body, so no test compares counts
            // against an incomplete history.
            ASSERT_TRUE(s.Record({when, asked, asked, asked == clicked, clicked}).Recording);
        }
    }

    // Held by pointer so that a test can close the store before opening the same file again.
    std::unique_ptr<progress::TProgressStore> store_;
};

TEST_F(ParentView, EachVegetableIsKnownLearningOrNotMetYet) {
    using P = progress::TVegetableProgress;
    // The numbers are times asked and times right. Gurke over Mia's four answered quizzes: 2 + 1 +
    // 1 + 4 = 8 asked, 1 + 0 + 1 + 3 = 5 right.
    const std::vector<P> expected = {
        {"Möhre", TVegetableState::Known, 5, 4},      // wrong once, right the last three
        {"Gurke", TVegetableState::Learning, 8, 5},   // the last of its last three wrong
        {"Rettich", TVegetableState::Learning, 4, 3}, // wrong, right, right
        {"Radieschen", TVegetableState::Known, 3, 3}, // Ben's wrong ones are his
        {"Kürbis", TVegetableState::Learning, 2, 2},  // right, but only twice
        {"Sellerie", TVegetableState::NotMet, 0, 0},  // asked Ben only
        {"Zucchini", TVegetableState::NotMet, 0, 0}}; // only ever clicked
    // Results come back in the order of the names passed in, with an entry even for a vegetable
    // never asked.
    std::vector<std::string> names;
    for (const P& p : expected)
        names.push_back(p.Gemuese);
    EXPECT_EQ(store_->VegetableProgress("Mia", names), expected);
    // The same from the file alone, on the next start.
    store_.reset();
    EXPECT_EQ(OpenStore()->VegetableProgress("Mia", names), expected);
}

TEST_F(ParentView, MixUpsMostFrequentFirst) {
    using M = progress::TMixUp;
    // Gurke was taken for Zucchini once each on 7 September, 14 September and 25 October, hence 3.
    EXPECT_EQ(store_->MixUps("Mia", 10),
              (std::vector<M>{
                  {"Gurke", "Zucchini", 3}, {"Möhre", "Kürbis", 1}, {"Rettich", "Radieschen", 1}}));
    // The limit cuts the number of pairs, not the answers counted: the one left still has 3.
    EXPECT_EQ(store_->MixUps("Mia", 1), (std::vector<M>{{"Gurke", "Zucchini", 3}}));
    EXPECT_EQ(store_->MixUps("Ben", 10),
              (std::vector<M>{{"Radieschen", "Rettich", 2}, {"Sellerie", "Gurke", 1}}));
    EXPECT_TRUE(store_->MixUps("Nobody", 10).empty());
}

TEST_F(ParentView, SuccessPerQuizInTheOrderPlayed) {
    using R = progress::TQuizRate;
    // Asked, then right: the first quiz has 6 answers with two misses, so 4. A quiz carries the
    // time it began, which is why the last reads 02:40+02:00.
    EXPECT_EQ(store_->QuizRates("Mia"),
              (std::vector<R>{{"2026-09-07T16:00:00+02:00", "standard", 6, 4},
                              {"2026-09-14T16:00:00+02:00", "standard", 5, 3},
                              {"2026-09-28T16:00:00+02:00", "standard", 6, 6},
                              {"2026-10-25T02:40:00+02:00", "standard", 5, 4}}));
    EXPECT_EQ(store_->QuizRates("Ben"),
              (std::vector<R>{{"2026-09-08T17:00:00+02:00", "standard", 4, 1}}));
}

// Built on the plain fixture, so the file holds only these two quizzes and they get the numbers 1
// and 2.
TEST_F(StoreTest, CsvQuotesCommasQuotesAndLineEnds) {
    auto store = OpenStore({"Lena \"Krümel\", 5", "Ole"});
    store->BeginQuiz("Lena \"Krümel\", 5", "Gemüse, bunt", Berlin(2026, 11, 2, 15, 0));
    // The name used in the question differs from the vegetable here, which shows that each fills
    // its own column.
    store->Record(
        {Berlin(2026, 11, 2, 15, 0, 4), "Möhre \"Karl\"", "Karotte", true, "Möhre \"Karl\""});
    store->Record({Berlin(2026, 11, 2, 15, 0, 9), "Lauch", "Porree", false, "Zwiebel"});
    Play(*store, "Ole", Berlin(2026, 11, 3, 9, 0), {{"Erbse", "Erbse"}}, "zwei\nZeilen");
    const std::string header = "kind,quiz,zeitpunkt,satz,gemuese,frage_name,richtig,geklickt\r\n";
    // Only fields holding a comma, quote or line end are quoted, and inner quotes are doubled;
    // Karotte stays bare.
    const std::string lena =
        "\"Lena \"\"Krümel\"\", 5\",1,2026-11-02T15:00:04+01:00,\"Gemüse, bunt\","
        "\"Möhre \"\"Karl\"\"\",Karotte,1,\"Möhre \"\"Karl\"\"\"\r\n"
        "\"Lena \"\"Krümel\"\", 5\",1,2026-11-02T15:00:09+01:00,\"Gemüse, bunt\","
        "Lauch,Porree,0,Zwiebel\r\n";
    // The line feed inside the field stays as it is, while the row ends in CR LF. The quiz keeps
    // number 2 even when Ole is exported alone.
    const std::string ole =
        "Ole,2,2026-11-03T09:00:00+01:00,\"zwei\nZeilen\",Erbse,Erbse,1,Erbse\r\n";
    EXPECT_EQ(store->ExportCsv("Lena \"Krümel\", 5"), header + lena);
    EXPECT_EQ(store->ExportCsv("Ole"), header + ole);
    // Without a name all children are exported, under a single header.
    EXPECT_EQ(store->ExportCsv(), header + lena + ole);
}

} // namespace
} // namespace progress_test
