/*
 * Runs one quiz step by step: NewQuiz resets it, DrawQuestion plans a question, MarkQuestionShown
 * opens it for an answer, and JudgeAnswer scores one answer and closes it again. Drawing leaves
 * the right slot, the asked vegetable and the distractors in members that JudgeAnswer reads, so
 * another draw before the answer replaces them. With repetition on, wrongly answered vegetables
 * wait in a queue and are asked again after the regular questions until it is empty.
 */
#include "quiz/quiz_state.h"

#include "quiz/errors.h"
#include "quiz/score_format.h"
#include "quiz/utf8_text.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace quiz {

namespace {

constexpr int kTable = static_cast<int>(kVegetableCount);

} // namespace

std::int32_t QuestionsOfGroup(std::int32_t group) {
    switch (group) {
    case 1:
        return 15;
    case 2:
        return 30;
    case 3:
        return 50;
    default:
        return 0;
    }
}

TQuiz::TQuiz() = default;

TQuiz::TQuiz(RandomSource random) : external_(std::move(random)) {}

void TQuiz::SeedRandom() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    engine_.seed(static_cast<std::mt19937::result_type>(ms.count()));
}

int TQuiz::Random(int n) {
    if (!external_)
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    // The value is used as an index into tables and slots, so one out of range must stop here.
    const int value = external_(n);
    if (value < 0 || value >= n)
        throw std::out_of_range("random source gave a value outside [0, n)");
    return value;
}

// Takes effect with the next NewQuiz; the running quiz keeps its own group.
void TQuiz::SelectGroup(int group) {
    iSelectedGroup = group;
}

void TQuiz::NewQuiz() {
    iQuizGroup = iSelectedGroup;
    bAnswerPending = false;
    // A group without a length gives 0 and leaves iQuestionsMax as it was.
    if (const std::int32_t max = QuestionsOfGroup(iQuizGroup); max != 0)
        iQuestionsMax = max;
    aAsked.fill(false);
    iQuestion = 0;
    iCorrect = 0;
    bQuizRepeats = bSelectedRepeat;
    aWrong.clear();
    iRepeat = 0;
    bRepeatShown = false;
}

void TQuiz::SelectRepeatWrong(bool on) {
    bSelectedRepeat = on;
    // Before the first question the choice still reaches the current quiz; later it waits for
    // NewQuiz.
    if (iQuestion == 0)
        bQuizRepeats = on;
}

bool TQuiz::RepeatDue() const {
    return bQuizRepeats && iQuestion >= iQuestionsMax && !aWrong.empty();
}

bool TQuiz::IsEligible(int index) const {
    // Groups build on each other: a quiz of group 2 also draws from group 1.
    return aVegetables[index].Group <= iQuizGroup;
}

void TQuiz::CheckEnoughEligible() const {
    int eligible = 0;
    for (int i = 0; i < kTable; ++i)
        eligible += IsEligible(i) ? 1 : 0;
    // The asked vegetable plus one other for each of the eight slots.
    if (eligible < kSlotCount + 1)
        throw QuizError("Die Gemüseliste enthält zu wenige Gemüse für diese Gruppe.");
}

void TQuiz::CheckQuestionPossible() const {
    CheckEnoughEligible();
    for (int i = 0; i < kTable; ++i) {
        if (IsEligible(i) && !aAsked[i])
            return;
    }
    throw QuizError("Alle Gemüse dieser Gruppe wurden schon gefragt. "
                    "Bitte mit \"Neu\" ein neues Quiz beginnen.");
}

std::string QuestionSentence(std::string_view name) {
    return "Welches dieser Bilder zeigt das Gemüse " + std::string(name) + "?";
}

TQuestionPlan TQuiz::DrawQuestion() {
    if (RepeatDue()) {
        // The entry stays at the front of aWrong until JudgeAnswer removes it. The counters move
        // only after this call, as it may throw.
        TQuestionPlan plan = DrawQuestionFor(aWrong.front());
        ++iQuestion;
        ++iRepeat;
        bRepeatShown = true;
        // Of all the repeats this quiz has if each from now on is right.
        const int due = iRepeat - 1 + RepeatsDue();
        plan.CounterText = "Wiederholung " + std::to_string(iRepeat) + "/" + std::to_string(due);
        return plan;
    }
    // Ensures that an eligible vegetable is still unasked; without one the loop below would never
    // end.
    CheckQuestionPossible();
    int asked;
    do
        asked = Random(kTable);
    while (!IsEligible(asked) || aAsked[asked]);
    TQuestionPlan plan = DrawQuestionFor(asked);
    aAsked[asked] = true;
    ++iQuestion;
    bRepeatShown = false;
    plan.CounterText = "Frage " + std::to_string(iQuestion) + "/" + std::to_string(iQuestionsMax);
    return plan;
}

TQuestionPlan TQuiz::DrawQuestionFor(int asked) {
    if (asked < 0 || asked >= kTable || !IsEligible(asked))
        throw QuizError("Dieses Gemüse gehört nicht zur Gruppe des Quiz.");
    // With only eight eligible, seven distractors would be left for eight slots, and the drawing
    // loop below would never end.
    CheckEnoughEligible();
    TQuestionPlan plan{};
    plan.AskedIndex = asked;

    const TKnolli& vegetable = aVegetables[asked];
    const int wording = vegetable.AltName.empty() ? 0 : Random(2);
    const std::string& name = wording == 0 ? vegetable.Name : vegetable.AltName;
    plan.QuestionText = QuestionSentence(utf8::ToUpper(name));
    plan.AskedName = name;

    // Each slot gets a distractor, even the one that iCorrectPos then gives to the asked
    // vegetable.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto chosen = plan.Distractors.begin();
        int d;
        do
            d = Random(kTable);
        // The search ends at chosen + slot, as later slots still hold 0, which is also a valid
        // index.
        while (d == asked || !IsEligible(d) ||
               std::find(chosen, chosen + slot, d) != chosen + slot);
        plan.Distractors[slot] = d;
    }

    iCorrectPos = Random(kSlotCount);
    plan.CorrectPos = iCorrectPos;
    askedIndex_ = asked;
    askedName_ = plan.AskedName;
    distractors_ = plan.Distractors;
    return plan;
}

void TQuiz::MarkQuestionShown() {
    bAnswerPending = true;
}

TAnswerResult TQuiz::JudgeAnswer(int slot) {
    TAnswerResult result{};
    // A second click on the same question ends here with Judged false and changes no count.
    if (!bAnswerPending)
        return result;
    result.Judged = true;
    result.Correct = slot == iCorrectPos;
    if (result.Correct)
        ++iCorrect;
    result.FrameColour = result.Correct ? kRightColour : kWrongColour;
    result.AskedIndex = askedIndex_;
    // A slot out of range counts as wrong but has no distractor, so the asked vegetable is
    // reported as clicked.
    result.ClickedIndex =
        result.Correct || slot < 0 || slot >= kSlotCount ? askedIndex_ : distractors_[slot];
    result.AskedName = askedName_;
    // An answered repeat leaves the front either way and, if wrong again, rejoins at the back: 5,
    // 9 becomes 9, 5.
    if (bQuizRepeats) {
        if (bRepeatShown)
            aWrong.pop_front();
        if (!result.Correct)
            aWrong.push_back(askedIndex_);
    }
    result.ScoreTexts = {FormatCount(iQuestion, ""), FormatCount(iCorrect, ""),
                         FormatCount(iQuestion - iCorrect, ""),
                         FormatCount(SuccessRate(iCorrect, iQuestion), "%")};
    bAnswerPending = false;
    // Needs the updated queue: a wrong answer to question 15 of 15 makes a repeat due, so the quiz
    // goes on.
    result.Finished = !(iQuestion < iQuestionsMax) && !RepeatDue();
    return result;
}

} // namespace quiz
