// The parent's view on a few weeks of one child's answers: the lists, the
// mix-ups and the chart's points, the export and the deleting.
#include "children_fixture.h"

#include "window/children/progress_view.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QTimeZone>

namespace {

// The zone is fixed, so the expected points in time do not depend on the machine's own time zone.
QDateTime Berlin(int month, int day, int hour) {
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), QTimeZone("Europe/Berlin"));
}

// Keeps the order of the rows, so comparing the result checks the sorting as well.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Asked, clicked: right when they are the same.
using TPlays = std::vector<std::pair<std::string, std::string>>;

const std::string kMoehre = "Möhre", kSuess = "Süßkartoffel", k02 = "Gemüse 02", k03 = "Gemüse 03",
                  k04 = "Gemüse 04", k05 = "Gemüse 05";

} // namespace

class ProgressViewTest : public ChildrenTest {
protected:
    // Four weekly quizzes of Anna's (50, 67, 100 and 75 % right), and one of Ben's.
    void MakeWeeks() {
        // The store is local and is gone when the function returns, before a test opens the window
        // on the same data.
        progress::TProgressStore store(Data());
        store.Open();
        store.AddProfile("Anna", kMoehre);
        store.AddProfile("Ben", kSuess);
        // Anna has 4 + 3 + 4 + 4 = 15 answers and Ben 1; the tests count on these numbers. In the
        // first week Möhre and Gemüse 02 are right, the other two wrong: 2 of 4, or 50 %.
        const std::vector<std::pair<QDateTime, TPlays>> weeks{
            {Berlin(11, 30, 16), {{kMoehre, kMoehre}, {kSuess, k02}, {k02, k02}, {k03, k04}}},
            {Berlin(12, 7, 16), {{kMoehre, kMoehre}, {kSuess, k02}, {k03, k03}}},
            {Berlin(12, 14, 17), {{kMoehre, kMoehre}, {kSuess, kSuess}, {k03, k03}, {k02, k02}}},
            {Berlin(12, 21, 16), {{kSuess, k02}, {k05, k05}, {k03, k03}, {kMoehre, kMoehre}}},
        };
        for (const auto& [start, plays] : weeks)
            Play(store, "Anna", start, plays);
        Play(store, "Ben", Berlin(12, 22, 9), {{k05, kMoehre}});
    }
    static void Play(progress::TProgressStore& store, const std::string& kind,
                     const QDateTime& start, const TPlays& plays) {
        store.BeginQuiz(kind, "standard", start);
        // Answers lie 7 seconds apart, the first 7 seconds after the start: 16:00:07, 16:00:14 and
        // so on. No two in a quiz share a time.
        int second = 0;
        for (const auto& [asked, clicked] : plays)
            store.Record({start.addSecs(second += 7), asked, asked, asked == clicked, clicked});
    }
};

TEST_F(ProgressViewTest, ShowsWhatTheChildKnowsLearnsAndMixesUpAndItsRatePerQuiz) {
    MakeWeeks();
    // Opened after MakeWeeks, so that the profiles and answers are already stored.
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    children::TProgressView view(p, window.get());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.Child->currentText(), "Anna");
    EXPECT_EQ(view.Child->count(), 2);

    // Right in each of the last three: Möhre (4 of 4), Gemüse 03 (3 of 4).
    EXPECT_EQ(Texts(view.Known), (QStringList{QString::fromStdString(kMoehre), "Gemüse 03"}));
    // Süßkartoffel was right in the third week alone. Gemüse 02 and 05 have no wrong answer, but
    // with two and one answers they fall short of three right in a row. Clicking Gemüse 02 when
    // Süßkartoffel was asked does not count as an answer for Gemüse 02.
    EXPECT_EQ(Texts(view.Learning),
              (QStringList{QString::fromUtf8("Süßkartoffel (1 von 4 richtig)"),
                           QString::fromUtf8("Gemüse 02 (2 von 2 richtig)"),
                           QString::fromUtf8("Gemüse 05 (1 von 1 richtig)")}));
    // 50 vegetables less the five that were asked. Gemüse 04 was clicked once but never asked, so
    // it still counts as not met.
    EXPECT_EQ(view.NotMet->count(), 45);
    EXPECT_EQ(view.NotMet->item(0)->text(), QString::fromUtf8("Gemüse 04"));
    // Süßkartoffel was taken for Gemüse 02 in weeks one, two and four. Gemüse 03 appears here for
    // its one early mistake although it is among the known ones.
    EXPECT_EQ(Texts(view.MixUps),
              (QStringList{QString::fromUtf8("hält Süßkartoffel für Gemüse 02 (3-mal)"),
                           QString::fromUtf8("hält Gemüse 03 für Gemüse 04 (1-mal)")}));
    // Each with its picture; a mix-up with both, side by side.
    EXPECT_FALSE(view.Known->item(0)->icon().isNull());
    const QSize pair = view.MixUps->item(0)->icon().availableSizes().value(0);
    // In whole pixels this means at least twice as wide as high: a height of 32 needs a width of
    // 64.
    EXPECT_GT(pair.width(), 2 * pair.height() - 1);

    const QList<QPointF> points = view.Rates->points();
    ASSERT_EQ(points.size(), 4);
    const double rates[] = {50.0, 200.0 / 3, 100.0, 75.0};
    const QDateTime starts[] = {Berlin(11, 30, 16), Berlin(12, 7, 16), Berlin(12, 14, 17),
                                Berlin(12, 21, 16)};
    for (int i = 0; i < 4; ++i) {
        // Exact comparison is fine: milliseconds since 1970 are far below 2^53, so a double holds
        // them without rounding. The rate is a quotient and gets a tolerance.
        EXPECT_EQ(points[i].x(), static_cast<qreal>(starts[i].toMSecsSinceEpoch())) << i;
        EXPECT_NEAR(points[i].y(), rates[i], 1e-9) << i;
    }
    if (const QByteArray shot = qgetenv("DIDIRUR_PROGRESS_SCREENSHOT"); !shot.isEmpty())
        view.grab().save(QString::fromLocal8Bit(shot));

    // Ben's, chosen in the box.
    view.Child->setCurrentIndex(1);
    // Choosing another child refills every list and the chart. Ben's one answer was wrong, which
    // gives one point at 0 %.
    EXPECT_EQ(Texts(view.Known), QStringList{});
    EXPECT_EQ(Texts(view.MixUps),
              QStringList{QString::fromUtf8("hält Gemüse 05 für Möhre (1-mal)")});
    EXPECT_EQ(view.Rates->points().size(), 1);
    EXPECT_EQ(view.Rates->points()[0].y(), 0.0);
}

TEST_F(ProgressViewTest, ExportsTheChildsAnswersAndDeletesOnlyWhenConfirmed) {
    MakeWeeks();
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    children::TProgressView view(p, window.get());
    const std::filesystem::path csv = dir.Path() / "anna.csv";
    bool yes = false;
    int asked = 0;
    // These replace the confirmation and the choice of a file. They capture by reference, so
    // setting `yes` later changes what the next question gets as its answer.
    children::SetPrompts(
        [&](QWidget*, const QString&) {
            ++asked;
            return yes;
        },
        [&](QWidget*, const QString& suggested) {
            EXPECT_TRUE(suggested.endsWith("fortschritt-Anna.csv")) << suggested.toStdString();
            return QString::fromStdString(csv.string());
        });
    view.ExportClick();
    const std::string written = testing_support::ReadFile(csv);
    EXPECT_EQ(written.substr(0, written.find("\r\n")),
              "kind,quiz,zeitpunkt,satz,gemuese,frage_name,richtig,geklickt");
    // One header and Anna's 15 answers. Counting line ends also requires the last row to have one.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 15);
    EXPECT_EQ(written.find("Ben"), std::string::npos);
    EXPECT_TRUE(view.Message->text().startsWith("Gespeichert in "));

    // No: nothing goes. Yes: Anna's answers go, Ben's stay; then all.
    view.DeleteChildClick();
    // Refused: Anna's 15 and Ben's 1 are all still there.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM antworten"), (TRows{{"16"}}));
    yes = true;
    view.DeleteChildClick();
    EXPECT_EQ(Rows("SELECT kind, COUNT(*) FROM antworten GROUP BY kind"), (TRows{{"Ben", "1"}}));
    // The view refreshes itself after deleting: with no answers left, all 50 vegetables are not
    // met again.
    EXPECT_EQ(view.Known->count(), 0);
    EXPECT_EQ(view.NotMet->count(), 50);
    EXPECT_EQ(view.Rates->points().size(), 0);
    view.DeleteAllClick();
    // Two clicks for the child and one for all; the export asked for no confirmation.
    EXPECT_EQ(asked, 3);
    // Deleting everything removes the data file itself, not just its rows.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(view.Child->count(), 0);
    EXPECT_FALSE(view.DeleteChild->isEnabled());
}

// The picture for the documentation, on the default set: written only when
// DIDIRUR_PROGRESS_SCREENSHOT names the file.
TEST_F(ProgressViewTest, WritesItsScreenshotOnTheDefaultSetWhenAsked) {
    const QByteArray shot = qgetenv("DIDIRUR_PROGRESS_SCREENSHOT");
    if (shot.isEmpty())
        GTEST_SKIP() << "DIDIRUR_PROGRESS_SCREENSHOT not set";
    const std::filesystem::path run(DIDIRUR_RUN_DIR);
    // Relative names refer to the working directory, which must be the test's own folder since
    // this deletes there. The old pictures have to go first: copying a folder without an overwrite
    // option fails on a file that already exists.
    std::filesystem::remove_all("pics");
    std::filesystem::copy_file(run / "didirur.txt", "didirur.txt",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(run / "pics", "pics");
    std::filesystem::copy(run / "pics-gross", "pics-gross");
    {
        // The inner block ends the store's life before the window opens on its data.
        progress::TProgressStore store(Data());
        store.Open();
        store.AddProfile("Anna", "Möhre");
        store.AddProfile("Ben", "Kürbis");
        // The rates come out at 50, 75, 80 and 80 %. Möhre and Tomate are right each time, while
        // Kohlrabi is taken for Rettich three times, so the lists of known, learning and mixed-up
        // vegetables all have something to show. Ben has a profile but no answers.
        const std::vector<std::pair<QDateTime, TPlays>> weeks{
            {Berlin(11, 30, 16),
             {{"Möhre", "Möhre"},
              {"Kohlrabi", "Rettich"},
              {"Gurke", "Zucchini"},
              {"Tomate", "Tomate"}}},
            {Berlin(12, 7, 16),
             {{"Möhre", "Möhre"}, {"Kohlrabi", "Rettich"}, {"Tomate", "Tomate"}, {"Mais", "Mais"}}},
            {Berlin(12, 14, 17),
             {{"Möhre", "Möhre"},
              {"Kohlrabi", "Kohlrabi"},
              {"Tomate", "Tomate"},
              {"Gurke", "Gurke"},
              {"Erbse", "Bohne"}}},
            {Berlin(12, 21, 16),
             {{"Kohlrabi", "Rettich"},
              {"Erbse", "Erbse"},
              {"Mais", "Mais"},
              {"Möhre", "Möhre"},
              {"Paprika", "Paprika"}}},
        };
        for (const auto& [start, plays] : weeks)
            Play(store, "Anna", start, plays);
    }
    // The table is reread before the new window opens, so that names and pictures come from the
    // default set and match the answers stored above.
    window.reset();
    quiz::ReadVegetableFile("didirur.txt", table);
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    children::TProgressView view(p, window.get());
    view.resize(1200, 700);
    view.show();
    // The view must be on screen and laid out at its fixed size before it is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The picture is this test's purpose, so a path that cannot be written fails it.
    EXPECT_TRUE(view.grab().save(QString::fromLocal8Bit(shot)));
}
