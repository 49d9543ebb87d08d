#pragma once

#include "quiz/vegetable_list.h"

#include <array>
#include <cstdint>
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

    std::int32_t iSelectedGroup = 0, iQuizGroup = 0, iQuestionsMax = 0, iQuestion = 0, iCorrect = 0,
                 iCorrectPos = 0;
    bool bAnswerPending = false;
    TDidirur aVegetables{};
    std::array<bool, kVegetableCount> aAsked{};

private:
    int Random(int n);
    bool IsEligible(int index) const;
    void CheckQuestionPossible() const;

    RandomSource external_; // empty: draw from engine_
    std::mt19937 engine_;
};

} // namespace quiz
