/*
 * Carries each step of a quiz from the quiz state to the front-end and keeps the resting screen in
 * screen_ beside it. A round runs Frage, then QuestionShown once the pictures are up, then Answer.
 * Frage returns what to load and Answer what to mark, and both write the same facts into screen_.
 */
#include "play/quiz_play.h"

namespace play {

void TQuizPlay::NewQuiz() {
    quiz_.NewQuiz();
    screen_ = TScreen{};
    screen_.questionText = kQuestionPlaceholder;
    screen_.frageEnabled = true;
}

TQuestionScreen TQuizPlay::Frage() {
    // Drawn before screen_ is touched: if this throws, the last question and its frame stay as
    // they were.
    const quiz::TQuestionPlan plan = quiz_.DrawQuestion();
    screen_.counterShown = true;
    screen_.counterText = plan.CounterText;
    screen_.frameShown = false;
    screen_.questionText = plan.QuestionText;

    TQuestionScreen shown;
    shown.counterText = plan.CounterText;
    shown.questionText = plan.QuestionText;
    // The name as the list writes it: an engine spells an upper-case word
    // out letter by letter.
    shown.spokenQuestion = quiz::QuestionSentence(plan.AskedName);
    // The right picture is loaded last, so it wins over a distractor put into the same slot.
    shown.loads.reserve(quiz::kSlotCount + 1);
    for (int slot = 0; slot < quiz::kSlotCount; ++slot)
        shown.loads.push_back({slot, quiz_.aVegetables[plan.Distractors[slot]].Name});
    // Always by Name, also when the question used the other name.
    shown.loads.push_back({plan.CorrectPos, quiz_.aVegetables[plan.AskedIndex].Name});
    return shown;
}

// Loading happens between Frage and this call; until then frageEnabled keeps its value.
void TQuizPlay::QuestionShown() {
    screen_.frageEnabled = false;
    quiz_.MarkQuestionShown();
}

TAnswerScreen TQuizPlay::Answer(int slot) {
    // Taken before JudgeAnswer runs, so it belongs to the question being answered whatever judging
    // does to the quiz.
    const int rightSlot = quiz_.iCorrectPos;
    const quiz::TAnswerResult result = quiz_.JudgeAnswer(slot);
    TAnswerScreen answer;
    if (!result.Judged)
        return answer;
    answer.judged = true;
    answer.correct = result.Correct;
    answer.slot = slot;
    answer.rightSlot = rightSlot;
    answer.frameColour = result.FrameColour;
    answer.scoreTexts = result.ScoreTexts;
    answer.finished = result.Finished;
    answer.rightName = result.AskedName;
    answer.rightAnswers = quiz_.iCorrect;
    // Both counters are read after judging; iQuestion 7 and iCorrect 5 give 2.
    answer.wrongAnswers = quiz_.iQuestion - quiz_.iCorrect;
    answer.askedVegetable = quiz_.aVegetables[result.AskedIndex].Name;
    answer.clickedVegetable = quiz_.aVegetables[result.ClickedIndex].Name;

    screen_.frameShown = true;
    screen_.frameSlot = slot;
    screen_.frameColour = result.FrameColour;
    screen_.answerCorrect = result.Correct;
    screen_.rightSlot = rightSlot;
    screen_.rightAnswers = answer.rightAnswers;
    screen_.wrongAnswers = answer.wrongAnswers;
    screen_.scoreTexts = result.ScoreTexts;
    screen_.frageEnabled = !result.Finished;
    screen_.finished = result.Finished;
    return answer;
}

} // namespace play
