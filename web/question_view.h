#pragma once

#include "quiz/quiz_state.h"

#include <array>
#include <string>

namespace web {

// A drawn question as a page shows it: texts and the pictures' file names
// below the page ("pics/moehre.jpg").
struct TQuestionView {
    std::string CounterText;
    std::string QuestionText;
    std::string SpokenText; // the name as the list writes it
    // Slot by slot the picture each one shows: a distractor, and in the right
    // slot the asked vegetable, always by its Name.
    std::array<std::string, quiz::kSlotCount> Pictures;
    // The distractor drawn for the right slot, which the asked one covers.
    std::string CoveredPicture;
    int CorrectSlot;
};

TQuestionView ViewOf(const quiz::TQuiz& quiz, const quiz::TQuestionPlan& plan);

// A vegetable's picture below the page: the picture folder and its file name.
std::string PicturePath(const std::string& name);

} // namespace web
