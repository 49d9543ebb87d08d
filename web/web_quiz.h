#pragma once

#include "quiz/file_path.h"
#include "quiz/quiz_state.h"
#include "web/question_view.h"

#include <cstdint>
#include <string>

namespace web {

struct TDrawnQuestion {
    std::string Error; // empty when the question was drawn
    TQuestionView View;
};

// One quiz as the browser edition plays it: the core's rules and messages,
// with errors handed back as text instead of thrown across to the page.
class TWebQuiz {
public:
    explicit TWebQuiz(std::uint32_t seed);

    // Empty when the list was loaded, else the loader's own message.
    std::string LoadList(quiz::TOpenedFile list);
    std::string LoadListBytes(const std::string& bytes);
    std::string LoadMissingList();

    void SelectGroup(int group) { quiz_.SelectGroup(group); }
    void NewQuiz() { quiz_.NewQuiz(); }
    TDrawnQuestion DrawQuestion();
    // The pictures are on the page: from now on an answer counts.
    void QuestionShown() { quiz_.MarkQuestionShown(); }
    // A slot outside 0 to 7 is no answer: nothing is judged or changed.
    quiz::TAnswerResult JudgeAnswer(int slot);

private:
    quiz::TQuiz quiz_;
};

} // namespace web
