/*
 * Plays quizzes through the play layer as a front-end would and checks what it is told to draw.
 * Each question follows one path: Frage gives the pictures to load, QuestionShown reports that
 * they are visible, and Answer judges a click; a click before QuestionShown or after the first
 * judged one does not count. Screen() holds the state that lasts between these calls, and NewQuiz
 * resets it. The tests read the right slot from the quiz itself, so they do not depend on
 * particular draws.
 */
#include "play/quiz_play.h"
#include "played.h"
#include "quiz/score_format.h"
#include "support/standard_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Group 1 has fifteen questions, and with repeats off a wrong answer adds none. The fixed seed
// gives the same draws on each run.
struct Played : TPlayed {
    explicit Played(int group) : TPlayed(group, false, 20261225) {}
};

} // namespace

TEST(QuizPlay, FrageLoadsTheDistractorsThenTheRightPictureOverItsSlot) {
    Played p(1);
    const play::TQuestionScreen shown = p.play.Frage();
    // Eight distractors, one for each slot, and then the right picture, which covers one of them.
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(shown.loads.size(), 9u);
    for (int slot = 0; slot < quiz::kSlotCount; ++slot)
        EXPECT_EQ(shown.loads[static_cast<std::size_t>(slot)].slot, slot);
    EXPECT_EQ(shown.loads.back().slot, p.quiz.iCorrectPos);
    EXPECT_EQ(shown.counterText, "Frage 1/15");
    EXPECT_EQ(p.play.Screen().questionText, shown.questionText);
    // The right picture is always the Name's, also when the question used
    // the other name.
    const auto asked = std::find(p.quiz.aAsked.begin(), p.quiz.aAsked.end(), true);
    // Must hold before `asked` is used as an index. After a single question only one vegetable is
    // marked, so the first hit is the one asked for.
    ASSERT_NE(asked, p.quiz.aAsked.end());
    EXPECT_EQ(shown.loads.back().name,
              p.quiz.aVegetables[static_cast<std::size_t>(asked - p.quiz.aAsked.begin())].Name);
    // Frage stays on until every picture is shown.
    EXPECT_TRUE(p.play.Screen().frageEnabled);
    EXPECT_FALSE(p.play.Answer(0).judged);
    p.play.QuestionShown();
    EXPECT_FALSE(p.play.Screen().frageEnabled);
}

TEST(QuizPlay, AWrongAnswerFramesTheClickAndNamesTheRightPicture) {
    Played p(1);
    p.play.Frage();
    p.play.QuestionShown();
    const int right = p.quiz.iCorrectPos;
    // Any step from 1 to 7 misses the right slot, and the remainder keeps it in range: 6 becomes 9
    // % 8 = 1.
    const int wrong = (right + 3) % quiz::kSlotCount;
    const play::TAnswerScreen a = p.play.Answer(wrong);
    ASSERT_TRUE(a.judged);
    EXPECT_FALSE(a.correct);
    EXPECT_EQ(a.slot, wrong);
    EXPECT_EQ(a.rightSlot, right);
    EXPECT_EQ(a.frameColour, quiz::kWrongColour);
    EXPECT_EQ(a.wrongAnswers, 1);
    EXPECT_EQ(a.rightAnswers, 0);
    EXPECT_FALSE(a.rightName.empty());
    EXPECT_TRUE(p.play.Screen().frameShown);
    EXPECT_TRUE(p.play.Screen().frageEnabled);
    // Only the first click counts.
    EXPECT_FALSE(p.play.Answer(right).judged);
    // The ignored second click was on the right slot, yet the frame stays on the first.
    EXPECT_EQ(p.play.Screen().frameSlot, wrong);
}

TEST(QuizPlay, AWholeQuizEndsWithFrageOffAndNeuStartsAgain) {
    Played p(1);
    int right = 0;
    play::TAnswerScreen last;
    for (int question = 0; question < 15; ++question) {
        p.play.Frage();
        EXPECT_FALSE(p.play.Screen().frameShown);
        p.play.QuestionShown();
        // Even indices are answered wrong and odd ones right: of 0 to 14 that makes 8 wrong and 7
        // right.
        const int slot = question % 2 ? p.quiz.iCorrectPos : (p.quiz.iCorrectPos + 1) % 8;
        last = p.play.Answer(slot);
        right += question % 2;
        // False up to index 13, so the quiz ends neither early nor late.
        EXPECT_EQ(last.finished, question == 14);
    }
    EXPECT_EQ(last.rightAnswers, right);
    EXPECT_EQ(last.wrongAnswers, 15 - right);
    EXPECT_EQ(last.scoreTexts[0], quiz::FormatCount(15, ""));
    EXPECT_FALSE(p.play.Screen().frageEnabled);
    EXPECT_TRUE(p.play.Screen().finished);

    p.play.NewQuiz();
    EXPECT_TRUE(p.play.Screen().frageEnabled);
    EXPECT_FALSE(p.play.Screen().counterShown);
    EXPECT_EQ(p.play.Screen().questionText, play::kQuestionPlaceholder);
}

TEST(QuizPlay, TheScreenKeepsTheAnswerForAFrontEndThatDrawsAfresh) {
    Played p(1);
    p.play.Frage();
    p.play.QuestionShown();
    const int right = p.quiz.iCorrectPos;
    const play::TAnswerScreen a = p.play.Answer((right + 1) % quiz::kSlotCount);
    const play::TScreen& s = p.play.Screen();
    EXPECT_FALSE(s.answerCorrect);
    EXPECT_EQ(s.rightSlot, right);
    EXPECT_EQ(s.frameSlot, a.slot);
    EXPECT_EQ(s.rightAnswers, 0);
    EXPECT_EQ(s.wrongAnswers, 1);

    // A right answer to the next question replaces the kept one, while the counts add up.
    p.play.Frage();
    p.play.QuestionShown();
    p.play.Answer(p.quiz.iCorrectPos);
    EXPECT_TRUE(p.play.Screen().answerCorrect);
    EXPECT_EQ(p.play.Screen().rightSlot, p.quiz.iCorrectPos);
    EXPECT_EQ(p.play.Screen().rightAnswers, 1);
    // Neu clears it with the rest.
    p.play.NewQuiz();
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(p.play.Screen().rightAnswers + p.play.Screen().wrongAnswers, 0);
    EXPECT_FALSE(p.play.Screen().frameShown);
}
