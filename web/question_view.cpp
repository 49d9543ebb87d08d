/*
 * Turns a question plan, which names vegetables by index, into the texts and picture paths a page
 * can show.
 */
#include "web/question_view.h"

#include "quiz/picture_file_name.h"

namespace web {

std::string PicturePath(const std::string& name) {
    return std::string(quiz::kPictureFolder) + "/" + quiz::PictureBaseName(name);
}

TQuestionView ViewOf(const quiz::TQuiz& quiz, const quiz::TQuestionPlan& plan) {
    TQuestionView view;
    view.CounterText = plan.CounterText;
    view.QuestionText = plan.QuestionText;
    view.SpokenText = quiz::QuestionSentence(plan.AskedName);
    // Fills the right slot with its distractor too, so the order below matters: with CorrectPos 2,
    // Pictures[2] is first saved as CoveredPicture and only then overwritten with the asked
    // vegetable.
    for (int slot = 0; slot < quiz::kSlotCount; ++slot)
        view.Pictures[slot] = PicturePath(quiz.aVegetables[plan.Distractors[slot]].Name);
    view.CoveredPicture = view.Pictures[plan.CorrectPos];
    view.Pictures[plan.CorrectPos] = PicturePath(quiz.aVegetables[plan.AskedIndex].Name);
    view.CorrectSlot = plan.CorrectPos;
    return view;
}

} // namespace web
