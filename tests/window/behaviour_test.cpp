// The quiz as the user plays it: Frage, clicks, menu, end of the quiz.
#include "window_fixture.h"

#include <QSignalSpy>

using testing_support::PictureWidthOf;
using testing_support::TShownBox;

namespace {

// The question label's text while no question is asked: at the start and again after Neu.
const QString kPlaceholder = QString::fromUtf8("Welches dieser Bilder zeigt ...?");

// The four score values, one per row of the grid, before an answer. They are blank, which tells a
// fresh quiz from one with a counted "    0".
std::vector<QString> Empty4() {
    return {QString(), QString(), QString(), QString()};
}

} // namespace

TEST_F(WindowTest, StartsReadyForTheFirstQuestionOfGroupOne) {
    WriteData();
    TfDidirur& w = Open();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(w.mOptionsDidirur1->Checked());
    EXPECT_TRUE(w.mOptionsDidirur1->isChecked());
    EXPECT_FALSE(w.mOptionsDidirur2->Checked());
    EXPECT_FALSE(w.mOptionsDidirur3->Checked());
    EXPECT_TRUE(w.btStart->isEnabled());
    EXPECT_EQ(w.laQuestion->Caption(), kPlaceholder);
    EXPECT_FALSE(w.laQuestions->isVisible());
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), Empty4());
    // An empty slot reports width 0, so eight zeros mean that no slot shows a picture yet.
    EXPECT_EQ(SlotWidths(), std::vector<int>(8, 0));
    EXPECT_EQ(w.Quiz.iQuizGroup, 1);
    EXPECT_EQ(w.Quiz.iQuestionsMax, 15);
    EXPECT_EQ(w.sgEval->Cell(0, 0), "Fragen");
    EXPECT_EQ(w.sgEval->Cell(0, 3), "Erfolg");

    // A click before the first question is no answer.
    ClickSlot(0);
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), Empty4());
}

TEST_F(WindowTest, FrageShowsCounterQuestionAndThePicturesOfThePlan) {
    WriteData();
    Open();
    // Möhre asked by its other name; the right picture goes to slot 5.
    script->Question(0, 1, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
    Frage();
    ASSERT_TRUE(fakes.dialogs.shown.empty()) << fakes.dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(window->laQuestions->isVisible());
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/15");
    EXPECT_EQ(window->laQuestion->Caption(),
              QString::fromUtf8("Welches dieser Bilder zeigt das Gemüse KAROTTE?"));
    // The picture comes from the name "Möhre", not from "Karotte", which has
    // no picture at all.
    const std::vector<int> expected{PictureWidthOf(3), PictureWidthOf(4), PictureWidthOf(5),
                                    PictureWidthOf(6), PictureWidthOf(7), PictureWidthOf(0),
                                    PictureWidthOf(9), PictureWidthOf(10)};
    // Each width stands for one entry, so the widths tell which picture is where. The distractors
    // keep their own index and the right picture replaces the one at its slot: with slot 5, entry
    // 8 gives way to entry 0, while 9 and 10 stay at slots 6 and 7.
    EXPECT_EQ(SlotWidths(), expected);
    EXPECT_FALSE(window->btStart->isEnabled());
    EXPECT_TRUE(window->Quiz.bAnswerPending);
    EXPECT_FALSE(FrameVisible());

    // A disabled Frage ignores clicks.
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/15");
}

TEST_F(WindowTest, AskedQuestionUpperCasesTheName) {
    WriteData();
    Open();
    script->Question(1, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 0);
    Frage();
    // Unicode upper-casing turns ß into SS, so a caption can be longer than the name it is made
    // from.
    EXPECT_EQ(window->laQuestion->Caption(),
              QString::fromUtf8("Welches dieser Bilder zeigt das Gemüse SÜSSKARTOFFEL?"));
    // The label grew to the longer text.
    EXPECT_EQ(
        window->laQuestion->width(),
        QFontMetrics(window->laQuestion->font()).horizontalAdvance(window->laQuestion->Caption()));
    EXPECT_EQ(SlotWidths()[0], PictureWidthOf(1));
}

// One click and the frame expected for it, with both resolutions in one row because a run has just
// one of them. The far bars start 5 pixels before the picture's end: for slot 7, 282 + 200 - 5 =
// 477 at 96 ppi and 353 + 250 - 5 = 598 at 120 ppi.
struct FrameCase {
    int slot;
    bool right;
    // Screen pixels at 96 and at 120 ppi: left and top of the picture, the
    // bottom bar's top and the right bar's left, and the bars' thickness.
    int left96, top96, bottom96, right96, bar96;
    int left120, top120, bottom120, right120, bar120;
};

// GoogleTest finds this overload by argument-dependent lookup and prints its text for a parameter
// instead of the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << "slot " << c.slot << (c.right ? " right" : " wrong");
}

class FrameOnClick : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameOnClick, FramesTheClickedPictureAndFillsTheScore) {
    const FrameCase c = GetParam();
    const int dpi = testing_support::ScreenDpi();
    if (dpi != 96 && dpi != 120)
        GTEST_SKIP() << "expectations for 96 and 120 ppi only";
    const bool at96 = dpi == 96;
    WriteData();
    Open();
    // For a wrong answer the right picture goes one slot on, wrapping at eight: when slot 7 is
    // clicked, slot 0 is the right one.
    const int rightSlot = c.right ? c.slot : (c.slot + 1) % 8;
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, rightSlot);
    Frage();
    ClickSlot(c.slot);

    const int left = at96 ? c.left96 : c.left120, top = at96 ? c.top96 : c.top120;
    const int bottom = at96 ? c.bottom96 : c.bottom120, right = at96 ? c.right96 : c.right120;
    // The picture's side grows with the resolution: 200 pixels at 96 ppi become 200 * 120 / 96 =
    // 250 at 120 ppi.
    const int bar = at96 ? c.bar96 : c.bar120, side = at96 ? 200 : 250;
    EXPECT_EQ(window->shSel1->geometry(), QRect(left, top, side, bar));
    EXPECT_EQ(window->shSel2->geometry(), QRect(left, bottom, side, bar));
    // The side bars run the full height and the other two the full width, so the bars overlap at
    // the corners and leave no gap there.
    EXPECT_EQ(window->shSel3->geometry(), QRect(left, top, bar, side));
    EXPECT_EQ(window->shSel4->geometry(), QRect(right, top, bar, side));
    const QColor colour = c.right ? QColor(0, 255, 0) : QColor(255, 0, 0);
    for (const ui::TShape* b : window->aFrameBars) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->BrushColor(), colour);
    }
    // The values are padded to five characters, and the leading blanks are part of the comparison.
    const std::vector<QString> score =
        c.right ? std::vector<QString>{"    1", "    1", "    0", " 100%"}
                : std::vector<QString>{"    1", "    0", "    1", "   0%"};
    EXPECT_EQ(ScoreValues(), score);
    // One of 15 questions is answered, so Frage is on again and no end message has come.
    EXPECT_TRUE(window->btStart->isEnabled());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// The 5-pixel inset is not scaled: at 96 ppi the bottom and right bars leave
// the picture's last row and column free.
INSTANTIATE_TEST_SUITE_P(
    Slots, FrameOnClick,
    ::testing::Values(FrameCase{7, true, 626, 282, 477, 821, 4, 782, 353, 598, 1027, 5},
                      FrameCase{7, false, 626, 282, 477, 821, 4, 782, 353, 598, 1027, 5},
                      FrameCase{0, false, 9, 77, 272, 204, 4, 11, 96, 341, 256, 5},
                      FrameCase{3, true, 626, 77, 272, 821, 4, 782, 96, 341, 1027, 5}));

TEST_F(WindowTest, OnlyTheFirstClickCounts) {
    WriteData();
    Open();
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 6);
    Frage();
    ClickSlot(6);
    // The state after the first click is the reference. Of the two clicks that follow, one hits a
    // wrong picture and one the right one again; neither may move the frame or change the score.
    const QRect framed = window->shSel1->geometry();
    const auto score = ScoreValues();
    ClickSlot(1);
    ClickSlot(6);
    EXPECT_EQ(window->shSel1->geometry(), framed);
    EXPECT_EQ(window->shSel1->BrushColor(), QColor(0, 255, 0));
    EXPECT_EQ(ScoreValues(), score);
    EXPECT_EQ(window->Quiz.iCorrect, 1);
}

TEST_F(WindowTest, NextFrageHidesTheFrameAndKeepsTheScore) {
    WriteData();
    Open();
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 6);
    Frage();
    ClickSlot(0);
    // What the second question asks is left open, because nothing checked below depends on it.
    Frage();
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 2/15");
    EXPECT_EQ(ScoreValues(), (std::vector<QString>{"    1", "    0", "    1", "   0%"}));
}

TEST_F(WindowTest, LastAnswerEndsTheQuizOnceUntilNeu) {
    WriteData();
    Open();
    for (int question = 1; question <= 15; ++question) {
        ASSERT_TRUE(window->btStart->isEnabled()) << "before question " << question;
        Frage();
        // Right on odd questions, wrong on even ones.
        const int right = window->Quiz.iCorrectPos;
        // The slot three further on, wrapping at eight, can't be the right one itself. iCorrectPos
        // has to be read after Frage, since it belongs to the question just asked.
        ClickSlot(question % 2 == 1 ? right : (right + 3) % 8);
    }
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    const TShownBox& end = fakes.dialogs.shown[0];
    EXPECT_EQ(end.kind, TShownBox::Information);
    EXPECT_EQ(end.caption, "Didirur");
    EXPECT_EQ(end.text, "Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes.");
    // The odd questions from 1 to 15 make 8 right answers, the even ones 7 wrong; 8 of 15 is
    // 53.3%, shown as 53%.
    EXPECT_EQ(ScoreValues(), (std::vector<QString>{"   15", "    8", "    7", "  53%"}));
    EXPECT_FALSE(window->btStart->isEnabled());

    // Nothing more happens: no second message, Frage stays off.
    ClickSlot(0);
    Frage();
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_FALSE(window->btStart->isEnabled());
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 15/15");

    window->mQuizNew->Click();
    EXPECT_TRUE(window->btStart->isEnabled());
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/15");
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
}

TEST_F(WindowTest, NeuInTheMiddleOfAQuestionStartsOver) {
    WriteData();
    Open();
    Frage();
    // Makes sure that Neu comes while an answer is still due; otherwise this would test the same
    // as Neu after an answer.
    ASSERT_TRUE(window->Quiz.bAnswerPending);
    window->mQuizNew->Click();
    EXPECT_EQ(SlotWidths(), std::vector<int>(8, 0));
    EXPECT_FALSE(FrameVisible());
    EXPECT_FALSE(window->laQuestions->isVisible());
    EXPECT_EQ(ScoreValues(), Empty4());
    EXPECT_EQ(window->laQuestion->Caption(), kPlaceholder);
    EXPECT_TRUE(window->btStart->isEnabled());
    // The dropped answer is no answer any more.
    ClickSlot(window->Quiz.iCorrectPos);
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), Empty4());
}

TEST_F(WindowTest, NeuAfterAnAnswerEmptiesTheScore) {
    WriteData();
    Open();
    Frage();
    ClickSlot(window->Quiz.iCorrectPos);
    window->mQuizNew->Click();
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), Empty4());
}

struct GroupCase {
    int group;
    const char* counter;
};

void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << "group " << c.group;
}

class GroupFromMenu : public WindowTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupFromMenu, TakesEffectAtTheNextNeu) {
    const GroupCase c = GetParam();
    WriteData();
    Open();
    // Group n sits at index n - 1, which the checks below rely on.
    ui::TMenuItem* items[] = {window->mOptionsDidirur1, window->mOptionsDidirur2,
                              window->mOptionsDidirur3};
    // Chosen twice: the handler sets the mark, the item never toggles it.
    for (int round = 0; round < 2; ++round) {
        items[c.group - 1]->trigger();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i]->Checked(), i == c.group - 1) << "item " << i + 1;
            EXPECT_EQ(items[i]->isChecked(), i == c.group - 1) << "item " << i + 1;
        }
    }
    // The quiz opened with group 1 and has not been restarted, so even with group 2 or 3 chosen
    // its first question counts to 15. The new length shows after Neu.
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/15");
    window->mQuizNew->trigger();
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), c.counter);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupFromMenu,
                         ::testing::Values(GroupCase{1, "Frage 1/15"}, GroupCase{2, "Frage 1/30"},
                                           GroupCase{3, "Frage 1/50"}));

TEST_F(WindowTest, GroupChosenDuringAQuizLeavesThatQuizAsItIs) {
    WriteData();
    Open();
    Frage();
    ClickSlot(0);
    // Question 1 is asked and answered by now, so the loop below starts at 2 and plays the 14
    // questions left.
    window->mOptionsDidirur3->trigger();
    // The running group-1 quiz keeps its length, its vegetables and its end.
    for (int question = 2; question <= 15; ++question) {
        Frage();
        ASSERT_EQ(window->laQuestions->Caption(), QString("Frage %1/15").arg(question));
        // The check relies on widths that rise with the entry index. Group 1 has 15 entries, 0 to
        // 14, so a width below that of entry 15 belongs to group 1.
        for (const int width : SlotWidths())
            EXPECT_LT(width, PictureWidthOf(15))
                << "a vegetable of group 2 or 3 in question " << question;
        // Right or wrong does not matter here, but without an answer Frage would stay disabled and
        // the counter would stand still.
        ClickSlot(0);
    }
    EXPECT_EQ(fakes.dialogs.CountOf(TShownBox::Information), 1) << "the end of the quiz";
    EXPECT_FALSE(window->btStart->isEnabled());

    window->mQuizNew->trigger();
    Frage();
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/50");
}

TEST_F(WindowTest, TwoStartsInARowAskDifferentQuestions) {
    WriteData();
    // Each call opens the window anew, without a plan, and plays five of the 15 questions, so the
    // quiz does not reach its end message.
    const auto firstQuestions = [this] {
        OpenOnTheClock();
        std::vector<QString> asked;
        for (int question = 0; question < 5; ++question) {
            Frage();
            asked.push_back(window->laQuestion->Caption());
            ClickSlot(0);
        }
        return asked;
    };
    const std::vector<QString> first = firstQuestions();
    ASSERT_TRUE(fakes.dialogs.shown.empty());
    // The clock counts milliseconds: starts a few of them apart must differ,
    // a few tries allowing for the rare start that happens to match.
    bool differ = false;
    for (int attempt = 0; attempt < 5 && !differ; ++attempt) {
        QTest::qWait(3);
        // The captions are compared in order, so the same five vegetables in another sequence
        // count as different.
        differ = firstQuestions() != first;
    }
    EXPECT_TRUE(differ) << "every start asks the same questions";
}

TEST_F(WindowTest, HelpAndAboutBoxesCarryTheirTexts) {
    WriteData();
    Open();
    // The fake dialogs record the boxes in the order of the calls: help is at index 0, about at
    // index 1.
    window->mHelpHelp->trigger();
    window->mHelpAbout->trigger();
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    const TShownBox& help = fakes.dialogs.shown[0];
    EXPECT_EQ(help.kind, TShownBox::Information);
    EXPECT_EQ(help.caption, "\"Didirur\" Hilfe");
    EXPECT_EQ(help.text,
              "Den Druckknopf \"Frage\" betätigen um ein neues Gemüse zu erfragen. Um zu "
              "antworten, auf das Bild, das dieses Gemüse zeigt, klicken. Ein grüner Rand "
              "signalisiert eine richtige, ein roter Rand eine falsche Antwort.\r\nIm Menü "
              "\"Einstellungen\" kannst du die Gemüsegruppe (die Anzahl der Fragen) auswählen. "
              "Benutze \"Neu\" im Menü \"Quiz\" um einen neuen Quiz zu starten.");
    const TShownBox& about = fakes.dialogs.shown[1];
    EXPECT_EQ(about.caption, "Über \"Didirur\"");
    const QString head = "Gemüse-Bilderquiz für Kinder:\r\nErrate auf welchem der 8 angezeigten "
                         "Bilder das erfragte Gemüse abgebildet ist.\r\n\r\n";
    EXPECT_TRUE(about.text.startsWith(head + "Version 1.0")) << about.text.toStdString();
    // Cutting off the fixed head leaves the part from "Version 1.0" on, which must be a single
    // line. What follows the number on that line is not pinned down.
    EXPECT_FALSE(about.text.mid(head.size()).contains(u'\n'));
}

TEST_F(WindowTest, VerlassenClosesTheWindow) {
    WriteData();
    Open();
    window->mQuizExit->trigger();
    // The fixture still holds the window after it is closed, so its visibility can be asked.
    EXPECT_FALSE(window->isVisible());
}
