// A question for a given vegetable, and what a judged answer names.
#include "quiz/errors.h"
#include "quiz/quiz_state.h"
#include "support/standard_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

quiz::TQuiz Group1(std::shared_ptr<std::deque<int>> values) {
    quiz::TQuiz q([values](int) {
        const int v = values->front();
        values->pop_front();
        return v;
    });
    q.aVegetables = testing_support::StandardTable();
    q.SelectGroup(1);
    q.NewQuiz();
    return q;
}

} // namespace

TEST(DrawQuestionFor, DrawsWordingDistractorsAndSlotAsAQuestionButCountsNothing) {
    auto values =
        std::make_shared<std::deque<int>>(std::deque<int>{1, 0, 20, 3, 4, 5, 6, 7, 8, 9, 10, 2});
    quiz::TQuiz q = Group1(values);
    const quiz::TQuestionPlan plan = q.DrawQuestionFor(0);
    EXPECT_TRUE(values->empty());
    // Asked 0 and group 2's entry 20 are passed over, as in a question.
    EXPECT_EQ(plan.Distractors, (std::array<int, 8>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(plan.AskedName, "Karotte");
    EXPECT_EQ(plan.CorrectPos, 2);
    EXPECT_EQ(q.iQuestion, 0);
    EXPECT_FALSE(q.aAsked[0]);

    // Judged against it: a wrong slot names the distractor that lay there.
    q.MarkQuestionShown();
    const quiz::TAnswerResult wrong = q.JudgeAnswer(5);
    EXPECT_FALSE(wrong.Correct);
    EXPECT_EQ(wrong.AskedIndex, 0);
    EXPECT_EQ(wrong.ClickedIndex, 8);
    EXPECT_EQ(wrong.AskedName, "Karotte");
}

TEST(DrawQuestionFor, RefusesAnEntryOutsideTheQuizsGroupChangingNothing) {
    auto values = std::make_shared<std::deque<int>>();
    quiz::TQuiz q = Group1(values);
    for (int asked : {-1, 15, 49, 50}) {
        EXPECT_THROW(q.DrawQuestionFor(asked), quiz::QuizError) << asked;
        EXPECT_EQ(q.iCorrectPos, 0);
    }
}
