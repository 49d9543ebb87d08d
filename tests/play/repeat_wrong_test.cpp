// "Falsche wiederholen" as a front-end plays it: the wrong ones of a quiz
// come back after its last question until each has been answered right.
#include "played.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Played : TPlayed {
    explicit Played(bool repeat) : TPlayed(1, repeat, 4711) {}
    int WrongSlot() const { return (quiz.iCorrectPos + 1) % quiz::kSlotCount; }

    struct TAsked {
        std::string counter, vegetable;
        play::TAnswerScreen answer;
    };
    // One question, answered right or wrong.
    TAsked Ask(bool right) {
        const play::TQuestionScreen shown = play.Frage();
        play.QuestionShown();
        const std::string asked = shown.loads.back().name;
        return {shown.counterText, asked, play.Answer(right ? quiz.iCorrectPos : WrongSlot())};
    }
};

// The fifteen questions of group 1, wrong at the given question numbers.
std::vector<Played::TAsked> PlayQuiz(Played& p, const std::set<int>& wrongAt) {
    std::vector<Played::TAsked> asked;
    for (int n = 1; n <= 15; ++n)
        asked.push_back(p.Ask(!wrongAt.contains(n)));
    return asked;
}

} // namespace

TEST(RepeatWrong, ThreeWrongAreAskedAgainUntilEachIsRightAndAWrongRepeatComesBack) {
    Played p(true);
    const auto quiz = PlayQuiz(p, {2, 7, 11});
    EXPECT_FALSE(quiz.back().answer.finished);
    EXPECT_TRUE(p.play.Screen().frageEnabled);
    const std::string a = quiz[1].vegetable, b = quiz[6].vegetable, c = quiz[10].vegetable;

    // Repeat 1 right, repeat 2 wrong: it goes to the end, and four are due.
    const auto r1 = p.Ask(true);
    EXPECT_EQ(r1.counter, "Wiederholung 1/3");
    EXPECT_EQ(r1.vegetable, a);
    EXPECT_EQ(r1.answer.scoreTexts[0], "   16");
    EXPECT_FALSE(r1.answer.finished);
    const auto r2 = p.Ask(false);
    EXPECT_EQ(r2.counter, "Wiederholung 2/3");
    EXPECT_EQ(r2.vegetable, b);
    EXPECT_EQ(r2.answer.askedVegetable, b);
    EXPECT_NE(r2.answer.clickedVegetable, b);
    const auto r3 = p.Ask(true);
    EXPECT_EQ(r3.counter, "Wiederholung 3/4");
    EXPECT_EQ(r3.vegetable, c);
    EXPECT_FALSE(r3.answer.finished);
    const auto r4 = p.Ask(true);
    EXPECT_EQ(r4.counter, "Wiederholung 4/4");
    EXPECT_EQ(r4.vegetable, b);
    EXPECT_TRUE(r4.answer.finished);
    EXPECT_FALSE(p.play.Screen().frageEnabled);
    // The score counts the repeats as questions: 19 asked, 4 wrong.
    EXPECT_EQ(r4.answer.scoreTexts[0], "   19");
    EXPECT_EQ(r4.answer.scoreTexts[1], "   15");
    EXPECT_EQ(r4.answer.scoreTexts[2], "    4");
}

TEST(RepeatWrong, ARepeatIsDrawnByTheQuestionsRules) {
    Played p(true);
    const std::string asked = PlayQuiz(p, {1}).front().vegetable;
    const play::TQuestionScreen shown = p.play.Frage();
    EXPECT_EQ(shown.counterText, "Wiederholung 1/1");
    ASSERT_EQ(shown.loads.size(), 9u);
    EXPECT_EQ(shown.loads.back().name, asked);
    EXPECT_EQ(shown.loads.back().slot, p.quiz.iCorrectPos);
    // Eight different others of group 1 under it; one of them is covered.
    std::set<std::string> others;
    for (int slot = 0; slot < quiz::kSlotCount; ++slot) {
        const std::string& name = shown.loads[static_cast<std::size_t>(slot)].name;
        EXPECT_NE(name, asked);
        others.insert(name);
        for (const quiz::TKnolli& v : p.quiz.aVegetables) {
            if (v.Name == name) {
                EXPECT_EQ(v.Group, 1) << name;
            }
        }
    }
    EXPECT_EQ(others.size(), 8u);
}

TEST(RepeatWrong, OffOrWithoutWrongAnswersTheQuizEndsAfterItsLastQuestion) {
    struct Case {
        const char* what;
        bool repeat;
        std::set<int> wrong;
    };
    for (const Case& c :
         {Case{"off, with wrong answers", false, {3, 15}}, Case{"on, all right", true, {}}}) {
        SCOPED_TRACE(c.what);
        Played p(c.repeat);
        const auto quiz = PlayQuiz(p, c.wrong);
        EXPECT_TRUE(quiz.back().answer.finished);
        EXPECT_EQ(quiz.back().counter, "Frage 15/15");
        EXPECT_FALSE(p.play.Screen().frageEnabled);
    }
}

TEST(RepeatWrong, OffTheDrawsAreThoseOfAQuizWithoutTheChoice) {
    // Switched on and off again before the quiz: not one draw differs.
    Played plain(false), toggled(false);
    toggled.play.SelectRepeatWrong(true);
    toggled.play.SelectRepeatWrong(false);
    for (int n = 0; n < 15; ++n) {
        const auto a = plain.Ask(n % 2 == 0), b = toggled.Ask(n % 2 == 0);
        EXPECT_EQ(a.vegetable, b.vegetable);
        EXPECT_EQ(a.answer.slot, b.answer.slot);
    }
}

TEST(RepeatWrong, TheChoiceIsTakenWhenTheQuizBegins) {
    Played p(false);
    p.Ask(false);
    // Under way: this quiz goes on without repeats.
    p.play.SelectRepeatWrong(true);
    EXPECT_FALSE(p.quiz.RepeatsWrong());
    for (int n = 2; n <= 15; ++n)
        p.Ask(true);
    EXPECT_TRUE(p.play.Screen().finished);
    // The next one has them.
    p.play.NewQuiz();
    EXPECT_TRUE(p.quiz.RepeatsWrong());
}
