// Errors on the way: a picture that does not load, a list that does not load.
#include "open_watch.h"
#include "window_fixture.h"

#include "window/child_view.h"

#include <QtGlobal>

#include <cstring>
#include <filesystem>
#include <fstream>

using testing_support::PictureWidthOf;
using testing_support::TOpenWatch;
using testing_support::TShownBox;

namespace {

const QString kHowToGoOn = QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption."
                                          "\r\nPress Abort to kill the program.");

} // namespace

struct PictureFailure {
    const char* name;
    int failing;  // the entry whose picture is broken
    bool missing; // else cut off in the middle
    int loaded;   // slots that show the new question before the failure
};

void PrintTo(const PictureFailure& c, std::ostream* out) {
    *out << c.name;
}

class PictureFails : public WindowTest, public ::testing::WithParamInterface<PictureFailure> {};

TEST_P(PictureFails, InTheMiddleOfAQuestion) {
    const PictureFailure c = GetParam();
    WriteData();
    Open();
    script->Question(12, -1, {13, 14, 0, 1, 2, 3, 4, 5}, 2);
    Frage();
    ClickSlot(2);
    const std::vector<int> before = SlotWidths();
    const auto score = ScoreValues();

    const std::string path = quiz::PictureFileName(table[static_cast<std::size_t>(c.failing)].Name);
    if (c.missing) {
        std::filesystem::remove(path);
    } else {
        const auto size = std::filesystem::file_size(path);
        std::filesystem::resize_file(path, size / 2);
    }
    // Entry 10 asked; entry 6 in slot 3; the right picture in slot 5.
    script->Question(10, -1, {3, 4, 5, 6, 7, 8, 9, 11}, 5);
    Frage();

    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    const TShownBox& box = fakes.dialogs.shown[0];
    EXPECT_EQ(box.kind, TShownBox::Error);
    EXPECT_EQ(box.caption, "window_tests");
    const QString message = c.missing ? QString::fromStdString("Unable to open file \"" + path +
                                                               "\": " + std::strerror(ENOENT) + ".")
                                      : QStringLiteral("JPEG error.");
    EXPECT_EQ(box.text, message + kHowToGoOn);

    // Counted, shown as far as it got, and no answer pending.
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 2/15");
    EXPECT_EQ(window->laQuestion->Caption(), "Welches dieser Bilder zeigt das Gemüse GEMÜSE 10?");
    const int planned[8] = {3, 4, 5, 6, 7, 8, 9, 11};
    std::vector<int> expected = before;
    for (int slot = 0; slot < c.loaded; ++slot)
        expected[static_cast<std::size_t>(slot)] = PictureWidthOf(planned[slot]);
    EXPECT_EQ(SlotWidths(), expected);
    EXPECT_TRUE(window->btStart->isEnabled());
    EXPECT_FALSE(window->Quiz.bAnswerPending);
    EXPECT_FALSE(FrameVisible());

    for (int slot = 0; slot < 8; ++slot)
        ClickSlot(slot);
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), score);

    // The next Frage is a new question, counted on.
    script->Question(13, -1, {0, 1, 2, 3, 4, 5, 7, 8}, 0);
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 3/15");
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_FALSE(window->btStart->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFails,
                         ::testing::Values(PictureFailure{"MissingDistractor", 6, true, 3},
                                           PictureFailure{"TruncatedDistractor", 6, false, 3},
                                           // All eight distractors shown; the right one fails last.
                                           PictureFailure{"MissingRightPicture", 10, true, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ListFailure {
    const char* name;
    const char* contents; // nullptr: no list file at all
    const char* message;
};

void PrintTo(const ListFailure& c, std::ostream* out) {
    *out << c.name;
}

class ListFails : public WindowTest, public ::testing::WithParamInterface<ListFailure> {};

TEST_P(ListFails, ReportsFirstThenOpensAsDesigned) {
    const ListFailure c = GetParam();
    if (c.contents)
        std::ofstream("didirur.txt", std::ios::binary) << c.contents;
    testing_support::WritePictures(table);
    Open();

    ASSERT_GE(fakes.dialogs.shown.size(), 1u);
    const TShownBox& box = fakes.dialogs.shown[0];
    EXPECT_EQ(box.kind, TShownBox::Error);
    EXPECT_FALSE(box.windowVisible) << "the error must come before the window";
    EXPECT_EQ(box.text, QString::fromUtf8(c.message) + kHowToGoOn);
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);

    // The design state: frame on slot 0, the counter label, empty slots.
    const QRect bars[4] = {
        testing_support::PxRect(11, 96, 250, 5), testing_support::PxRect(11, 341, 250, 5),
        testing_support::PxRect(11, 96, 5, 250), testing_support::PxRect(256, 96, 5, 250)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(window->aFrameBars[i]->isVisible());
        EXPECT_EQ(window->aFrameBars[i]->geometry(), bars[i]);
        EXPECT_EQ(window->aFrameBars[i]->BrushColor(), QColor(255, 0, 0));
    }
    EXPECT_TRUE(window->laQuestions->isVisible());
    EXPECT_EQ(window->laQuestions->Caption(), "Frage");
    EXPECT_EQ(window->laQuestion->Caption(), "Welches dieser Bilder zeigt ...?");
    EXPECT_TRUE(window->mOptionsDidirur1->Checked());
    EXPECT_TRUE(window->btStart->isEnabled());
    EXPECT_EQ(SlotWidths(), std::vector<int>(8, 0));
    EXPECT_EQ(ScoreValues(), (std::vector<QString>(4)));
    EXPECT_EQ(window->Quiz.iSelectedGroup, 0);

    // Going on neither hangs nor crashes: every Frage either shows a question
    // or reports why not, until all vegetables were asked.
    for (int press = 0; press < 55; ++press) {
        const std::size_t boxes = fakes.dialogs.shown.size();
        if (!window->btStart->isEnabled())
            window->mQuizNew->trigger();
        Frage();
        const bool shown = window->Quiz.bAnswerPending;
        EXPECT_TRUE(shown || fakes.dialogs.shown.size() == boxes + 1) << "press " << press;
        if (shown)
            ClickSlot(0);
    }
    window->mQuizNew->trigger();
    window->mOptionsDidirur2->trigger();
    window->mQuizNew->trigger();
    Frage();
    EXPECT_TRUE(window->isVisible());
}

// Frage after OK tells, in German, which list was looked for and how to start
// on a picture set, and draws nothing: not one picture file is opened, also
// not the one an empty name would give.
TEST_P(ListFails, FrageNamesTheListFileAndOpensNoPicture) {
    const ListFailure c = GetParam();
    if (c.contents)
        std::ofstream("didirur.txt", std::ios::binary) << c.contents;
    testing_support::WriteBytes(
        "pics/.jpg", testing_support::EncodeJpeg(testing_support::SolidImage(33, 12, Qt::red)));
    const std::string list = (std::filesystem::current_path() / "didirur.txt").string();
    Open();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    TOpenWatch pictures("pics");

    for (const bool newQuiz : {false, true}) {
        if (newQuiz) {
            window->mOptionsDidirur1->trigger();
            window->mQuizNew->trigger();
        }
        Frage();
        EXPECT_EQ(pictures.Opened(), std::vector<std::string>{});
        EXPECT_EQ(SlotWidths(), std::vector<int>(8, 0));
        ASSERT_EQ(fakes.dialogs.shown.size(), newQuiz ? 3u : 2u);
        const TShownBox& box = fakes.dialogs.shown.back();
        EXPECT_EQ(box.kind, TShownBox::Error);
        EXPECT_TRUE(box.text.startsWith(
            QString::fromUtf8("Die Gemüseliste ließ sich beim Start nicht lesen. Gesucht war die "
                              "Datei\r\n") +
            QString::fromStdString(list) + "\r\n"))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromUtf8("»didirur ORDNER«")));
        EXPECT_TRUE(box.text.contains(QString::fromUtf8("Eintrag Didirur im Startmenü")));
        EXPECT_EQ(window->Quiz.iQuestion, 0);
        EXPECT_FALSE(window->Quiz.bAnswerPending);
        EXPECT_TRUE(window->btStart->isEnabled());
        EXPECT_EQ(window->laQuestion->Caption(), "Welches dieser Bilder zeigt ...?");
    }
    EXPECT_EQ(window->laQuestions->Caption(), "Frage");
    // The watch does see an opening.
    std::ifstream("pics/.jpg").close();
    EXPECT_EQ(pictures.Opened(), std::vector<std::string>{".jpg"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ListFails,
                         ::testing::Values(ListFailure{"NoListFile", nullptr, "File not found."},
                                           ListFailure{
                                               "BadGroupDigit",
                                               "Möhre               Karotte             1\r\n"
                                               "Tomate                                  x\r\n",
                                               "\"x\" is an invalid integer."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, AbortInTheErrorBoxEndsWithExitCodeZero) {
    fakes.dialogs.answer = ui::TErrorAnswer::Abort;
    Open();
    EXPECT_EQ(testing_support::TScopedFakes::TerminatedWith(), std::vector<int>{0});
}

// A child in the child view cannot end the program from the error box: Abort
// carries on there, as OK does. Outside it, Abort ends the program as before.
TEST_F(WindowTest, AbortEndsTheProgramOnlyOutsideTheChildView) {
    WriteData();
    Open();
    fakes.dialogs.answer = ui::TErrorAnswer::Abort;
    std::filesystem::remove(quiz::PictureFileName(table[3].Name));
    for (const bool childView : {true, false}) {
        SCOPED_TRACE(childView ? "child view" : "window");
        window->ChildView->SetActive(childView);
        window->mQuizNew->trigger();
        script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 0);
        Frage();
        EXPECT_EQ(testing_support::TScopedFakes::TerminatedWith(),
                  childView ? std::vector<int>{} : std::vector<int>{0});
        // Played on: the next question shows.
        script->Question(5, -1, {4, 6, 7, 8, 9, 10, 11, 12}, 1);
        Frage();
        EXPECT_TRUE(window->Quiz.bAnswerPending);
        testing_support::TScopedFakes::TerminatedWith().clear();
    }
}
