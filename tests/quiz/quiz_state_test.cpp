#include "quiz/errors.h"
#include "quiz/quiz_state.h"
#include "quiz/utf8_text.h"
#include "support/child_process.h"
#include "support/standard_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

using quiz::TQuiz;
using testing_support::StandardTable;

namespace {

// Hands out scripted values and records every range asked for.
struct Script {
    std::deque<int> values;
    std::vector<int> ranges;
};

quiz::RandomSource Scripted(const std::shared_ptr<Script>& s) {
    return [s](int n) {
        s->ranges.push_back(n);
        if (s->values.empty())
            throw std::runtime_error("script ran out");
        const int v = s->values.front();
        s->values.pop_front();
        return v;
    };
}

TQuiz QuizOf(const quiz::TDidirur& table, int group, quiz::RandomSource random = {}) {
    TQuiz q = random ? TQuiz(std::move(random)) : TQuiz();
    q.aVegetables = table;
    q.SelectGroup(group);
    q.NewQuiz();
    return q;
}

} // namespace

TEST(DrawQuestion, ConsumesDrawsInOrderAndRejects) {
    auto s = std::make_shared<Script>();
    TQuiz q = QuizOf(StandardTable(), 1, Scripted(s));
    q.aAsked[3] = true;
    // Asked: 20 is group 2, 3 was asked, 0 is taken; wording: 1 (the synonym).
    // Slots: 0 is the asked one, 40 is group 3, 5 repeats slot 0; then the slot.
    s->values = {20, 3, 0, 1, 5, 0, 40, 5, 6, 7, 8, 9, 10, 11, 12, 6};
    const auto plan = q.DrawQuestion();
    EXPECT_EQ(s->ranges,
              (std::vector<int>{50, 50, 50, 2, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 8}));
    EXPECT_TRUE(s->values.empty());
    EXPECT_EQ(plan.AskedIndex, 0);
    EXPECT_EQ(plan.Distractors, (std::array<int, 8>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(plan.CorrectPos, 6);
    EXPECT_EQ(q.iCorrectPos, 6);
    EXPECT_EQ(plan.CounterText, "Frage 1/15");
    EXPECT_EQ(plan.QuestionText, "Welches dieser Bilder zeigt das Gemüse KAROTTE?");
    EXPECT_TRUE(q.aAsked[0]);
    EXPECT_FALSE(q.bAnswerPending);
}

TEST(DrawQuestion, WordingOnlyDrawnForASynonym) {
    auto s = std::make_shared<Script>();
    TQuiz q = QuizOf(StandardTable(), 2, Scripted(s));
    s->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    EXPECT_EQ(q.DrawQuestion().QuestionText,
              "Welches dieser Bilder zeigt das Gemüse SÜSSKARTOFFEL?");
    EXPECT_EQ(s->ranges, (std::vector<int>{50, 50, 50, 50, 50, 50, 50, 50, 50, 8}));

    s->values = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    const auto plan = q.DrawQuestion();
    EXPECT_EQ(plan.QuestionText, "Welches dieser Bilder zeigt das Gemüse MÖHRE?");
    EXPECT_EQ(plan.CounterText, "Frage 2/30");
}

// The real generator, seeded from the clock, plays in a child process: a
// generator that misses part of its range would leave a drawing loop waiting
// for an index it never gives, and the child's time limit turns that hang
// into a failure. The child hands back, per question, the asked entry,
// whether the other name was used, the right slot, the eight distractors
// and whether the quiz was finished.
constexpr std::size_t kPerQuestion = 12;

std::vector<int> PlayOnTheRealGenerator(const quiz::TDidirur& table, int group, int quizzes) {
    const auto run = testing_support::RunInChild(std::chrono::seconds(5), [&] {
        TQuiz q;
        q.aVegetables = table;
        q.SeedRandom();
        q.SelectGroup(group);
        std::string numbers;
        const auto put = [&numbers](int n) { numbers += std::to_string(n) + ' '; };
        for (int quiz = 0; quiz < quizzes; ++quiz) {
            q.NewQuiz();
            for (int question = 0; question < q.iQuestionsMax; ++question) {
                const auto plan = q.DrawQuestion();
                const auto& asked = table[static_cast<std::size_t>(plan.AskedIndex)];
                put(plan.AskedIndex);
                put(!asked.AltName.empty() && plan.QuestionText.find(quiz::utf8::ToUpper(
                                                  asked.AltName)) != std::string::npos);
                put(plan.CorrectPos);
                for (int d : plan.Distractors)
                    put(d);
                q.MarkQuestionShown();
                put(q.JudgeAnswer(plan.CorrectPos).Finished);
            }
            // Everything of the group was asked: one more is an error, no hang.
            try {
                q.DrawQuestion();
                put(1);
            } catch (const quiz::QuizError&) {
                put(0);
            }
        }
        return numbers;
    });
    EXPECT_TRUE(run.finished) << (run.timedOut ? "a drawing loop never ended" : run.output);
    std::vector<int> numbers;
    std::istringstream in(run.output);
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

TEST(DrawQuestion, GroupOneQuizAsksEachOnceAndFinishes) {
    const std::vector<int> played = PlayOnTheRealGenerator(StandardTable(), 1, 1);
    ASSERT_EQ(played.size(), 15 * kPerQuestion + 1);
    std::set<int> asked;
    for (int i = 0; i < 15; ++i) {
        const int* question = &played[i * kPerQuestion];
        asked.insert(question[0]);
        EXPECT_LT(question[0], 15);
        const std::set<int> slots(question + 3, question + 11);
        EXPECT_EQ(slots.size(), 8u);
        EXPECT_FALSE(slots.count(question[0]));
        for (int d : slots)
            EXPECT_LT(d, 15);
        EXPECT_EQ(question[11], i == 14) << "finished after question " << i + 1;
    }
    EXPECT_EQ(asked.size(), 15u);
    EXPECT_EQ(played.back(), 0) << "a sixteenth question was drawn";
}

TEST(DrawQuestion, RealGeneratorReachesEveryEntrySlotAndName) {
    // Every other entry with a second name; 20 quizzes of 50 questions.
    quiz::TDidirur table = StandardTable();
    for (std::size_t i = 2; i < table.size(); i += 2)
        table[i].AltName = "Anders " + std::to_string(i);
    const int quizzes = 20;
    const std::vector<int> played = PlayOnTheRealGenerator(table, 3, quizzes);
    const std::size_t questions = 50 * quizzes;
    ASSERT_EQ(played.size(), questions * kPerQuestion + quizzes);

    std::array<int, 50> asked{}, distractor{};
    std::array<int, 8> rightSlot{};
    int otherName = 0, withOtherName = 0;
    for (std::size_t i = 0; i < questions; ++i) {
        const int* question = &played[i * kPerQuestion + i / 50];
        ++asked[question[0]];
        if (!table[question[0]].AltName.empty()) {
            ++withOtherName;
            otherName += question[1];
        }
        ++rightSlot[question[2]];
        for (int slot = 0; slot < 8; ++slot)
            ++distractor[question[3 + slot]];
    }
    // Loose bounds, about five standard deviations: a fault leaves a count at
    // zero or far off, chance does not.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(asked[i], quizzes) << "entry " << i << " asked once per quiz";
        EXPECT_GT(distractor[i], 100) << "entry " << i << " as a wrong picture";
        EXPECT_LT(distractor[i], 220) << "entry " << i << " as a wrong picture";
    }
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_GT(rightSlot[slot], 75) << "right picture in slot " << slot;
        EXPECT_LT(rightSlot[slot], 175) << "right picture in slot " << slot;
    }
    EXPECT_EQ(withOtherName, 25 * quizzes);
    EXPECT_GT(otherName, withOtherName * 4 / 10) << "the other name";
    EXPECT_LT(otherName, withOtherName * 6 / 10) << "the other name";
}

TEST(DrawQuestion, GuardThrowsAndChangesNothing) {
    auto table = StandardTable();
    for (int i = 8; i < 15; ++i)
        table[i].Group = 2; // eight of group 1 left
    auto s = std::make_shared<Script>();
    TQuiz q = QuizOf(table, 1, Scripted(s));
    try {
        q.DrawQuestion();
        FAIL();
    } catch (const quiz::QuizError& e) {
        EXPECT_STREQ(e.what(), "Die Gemüseliste enthält zu wenige Gemüse für diese Gruppe.");
    }
    EXPECT_TRUE(s->ranges.empty());
    EXPECT_EQ(q.iQuestion, 0);

    // After a failed load only empty entries (group 0) count in a group-0 quiz.
    TQuiz empty = QuizOf(quiz::TDidirur{}, 0);
    EXPECT_NO_THROW(empty.DrawQuestion());
}

TEST(DrawQuestion, CountsOnPastTheEndAfterUnansweredQuestions) {
    auto table = StandardTable();
    for (int i = 15; i < 20; ++i)
        table[i].Group = 1; // 20 of group 1
    // Counting through every value: the quiz never waits on its generator.
    TQuiz q = QuizOf(table, 1, [next = 0](int n) mutable { return next++ % n; });
    for (int i = 0; i < 15; ++i)
        q.DrawQuestion(); // as if every picture had failed to load
    EXPECT_EQ(q.DrawQuestion().CounterText, "Frage 16/15");
    q.MarkQuestionShown();
    EXPECT_TRUE(q.JudgeAnswer(0).Finished);
    for (int i = 0; i < 4; ++i)
        q.DrawQuestion();
    EXPECT_THROW(q.DrawQuestion(), quiz::QuizError);
    EXPECT_EQ(q.iQuestion, 20);
}

TEST(DrawQuestion, RandomSourceOutOfRangeIsAnError) {
    TQuiz q = QuizOf(StandardTable(), 1, [](int n) { return n; });
    EXPECT_THROW(q.DrawQuestion(), std::out_of_range);
}

TEST(JudgeAnswer, OnlyThePendingFirstClickCounts) {
    auto s = std::make_shared<Script>();
    TQuiz q = QuizOf(StandardTable(), 1, Scripted(s));
    EXPECT_FALSE(q.JudgeAnswer(0).Judged); // before the first question

    s->values = {2, 3, 4, 5, 6, 7, 8, 9, 10, 4};
    q.DrawQuestion();
    EXPECT_FALSE(q.JudgeAnswer(4).Judged); // pictures not shown yet
    q.MarkQuestionShown();
    const auto right = q.JudgeAnswer(4);
    EXPECT_TRUE(right.Judged);
    EXPECT_TRUE(right.Correct);
    EXPECT_EQ(right.FrameColour, (quiz::TColour{0, 255, 0}));
    EXPECT_EQ(right.ScoreTexts, (std::array<std::string, 4>{"    1", "    1", "    0", " 100%"}));
    EXPECT_FALSE(right.Finished);
    EXPECT_FALSE(q.JudgeAnswer(3).Judged); // second click
    EXPECT_EQ(q.iCorrect, 1);

    s->values = {3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    q.DrawQuestion();
    q.MarkQuestionShown();
    const auto wrong = q.JudgeAnswer(7);
    EXPECT_FALSE(wrong.Correct);
    EXPECT_EQ(wrong.FrameColour, (quiz::TColour{255, 0, 0}));
    EXPECT_EQ(wrong.ScoreTexts, (std::array<std::string, 4>{"    2", "    1", "    1", "  50%"}));
}

TEST(JudgeAnswer, SuccessRateOfTheScore) {
    TQuiz q = QuizOf(StandardTable(), 3);
    q.iQuestion = 40;
    q.iCorrect = 22;
    q.iCorrectPos = 2;
    q.bAnswerPending = true;
    EXPECT_EQ(q.JudgeAnswer(2).ScoreTexts[3], "  57%"); // 23 of 40
    q.iQuestion = 8;
    q.iCorrect = 0;
    q.bAnswerPending = true;
    EXPECT_EQ(q.JudgeAnswer(2).ScoreTexts[3], "  12%"); // 1 of 8
}

TEST(NewQuiz, GroupTakesEffectOnlyAtTheNextQuiz) {
    TQuiz q = QuizOf(StandardTable(), 1);
    q.SelectGroup(3);
    EXPECT_EQ(q.iQuizGroup, 1);
    EXPECT_EQ(q.iQuestionsMax, 15);
    q.DrawQuestion();
    q.MarkQuestionShown();
    q.NewQuiz(); // drops the pending answer
    EXPECT_FALSE(q.bAnswerPending);
    EXPECT_EQ(q.iQuizGroup, 3);
    EXPECT_EQ(q.iQuestionsMax, 50);
    EXPECT_EQ(q.iQuestion, 0);
    EXPECT_EQ(std::count(q.aAsked.begin(), q.aAsked.end(), true), 0);

    q.SelectGroup(0); // a group without a length keeps the last one
    q.NewQuiz();
    EXPECT_EQ(q.iQuestionsMax, 50);
}
