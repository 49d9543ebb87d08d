#pragma once

#include "quiz/vegetable_list.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace quiz {

struct TColour {
    std::uint8_t red, green, blue;
    friend bool operator==(const TColour&, const TColour&) = default;
};

inline constexpr TColour kRightColour{0, 255, 0};
inline constexpr TColour kWrongColour{255, 0, 0};

inline constexpr int kSlotCount = 8;
inline constexpr int kScoreRows = 4;

// "Welches dieser Bilder zeigt das Gemüse <name>?"
std::string QuestionSentence(std::string_view name);

struct TQuestionPlan {
    std::string CounterText;
    std::string QuestionText;
    // The name the question asks for, as the list writes it.
    std::string AskedName;
    int AskedIndex;
    std::array<int, kSlotCount> Distractors;
    int CorrectPos;
};

struct TAnswerResult {
    bool Judged;
    bool Correct;
    TColour FrameColour;
    std::array<std::string, kScoreRows> ScoreTexts;
    bool Finished;
    // The question's table entries: the asked one, the one whose picture was
    // clicked (a distractor's for a wrong slot); and the name it was asked by.
    int AskedIndex = -1, ClickedIndex = -1;
    std::string AskedName;
};

// A uniform integer in [0, n).
using RandomSource = std::function<int(int n)>;

// Number of questions of a quiz of the given group, or 0 for no such group.
std::int32_t QuestionsOfGroup(std::int32_t group);

// The state and rules of one quiz. It never calls the window: the window
// calls it and shows what it returns.
class TQuiz {
public:
    TQuiz();
    explicit TQuiz(RandomSource random);

    void SeedRandom();
    void SelectGroup(int group);
    void NewQuiz();
    // Throws QuizError, changing nothing, when the table cannot fill a question.
    TQuestionPlan DrawQuestion();
    void MarkQuestionShown();
    TAnswerResult JudgeAnswer(int slot);

    // "Falsche wiederholen": after the last question, the vegetables answered
    // wrong in the quiz are asked again, a wrong repeat once more at the end,
    // until each has been answered right once. A quiz takes the choice when
    // it begins (at NewQuiz, or at once while its first question is not
    // drawn). The repeats count in the score as questions do.
    void SelectRepeatWrong(bool on);
    bool RepeatsWrong() const { return bQuizRepeats; }
    // A question for the table entry `asked`, by DrawQuestion's rules for the
    // wording, the distractors and the right slot; the next answer is judged
    // against it. Counts nothing. Throws QuizError, changing nothing, when
    // the table cannot fill a question.
    TQuestionPlan DrawQuestionFor(int asked);
    // The repeats still due, the one asked now included.
    int RepeatsDue() const { return static_cast<int>(aWrong.size()); }

    std::int32_t iSelectedGroup = 0, iQuizGroup = 0, iQuestionsMax = 0, iQuestion = 0, iCorrect = 0,
                 iCorrectPos = 0;
    bool bAnswerPending = false;
    TDidirur aVegetables{};
    std::array<bool, kVegetableCount> aAsked{};
    bool bSelectedRepeat = false, bQuizRepeats = false;
    // Answered wrong and not right since, in the order they are asked again.
    std::deque<int> aWrong;
    // Repeats drawn in this quiz; whether the question shown is one.
    std::int32_t iRepeat = 0;
    bool bRepeatShown = false;

private:
    int Random(int n);
    bool IsEligible(int index) const;
    void CheckQuestionPossible() const;
    void CheckEnoughEligible() const;
    bool RepeatDue() const;

    // The question on screen, for judging.
    int askedIndex_ = -1;
    std::string askedName_;
    std::array<int, kSlotCount> distractors_{};

    RandomSource external_; // empty: draw from engine_
    std::mt19937 engine_;
};

} // namespace quiz
