#pragma once

#include "play/quiz_play.h"
#include "quiz/file_path.h"
#include "quiz/quiz_state.h"

#include <cstdint>
#include <string>

namespace web {

struct TDrawnQuestion {
    std::string Error; // empty when the question was drawn
    play::TQuestionScreen Screen;
};

// One quiz as the browser edition plays it: the play layer the window uses,
// with errors handed back as text instead of thrown across to the page.
class TWebQuiz {
public:
    // Draws from the device's own randomness, as a quiz for a child does.
    TWebQuiz();
    // Draws that follow from the seed alone, as a test compares them.
    explicit TWebQuiz(std::uint32_t seed);
    TWebQuiz(const TWebQuiz&) = delete; // play_ holds on to quiz_
    TWebQuiz& operator=(const TWebQuiz&) = delete;

    // Empty when the list was loaded, else the loader's own message.
    std::string LoadList(quiz::TOpenedFile list);
    std::string LoadListBytes(const std::string& bytes);
    std::string LoadMissingList();

    void SelectGroup(int group) { quiz_.SelectGroup(group); }
    void NewQuiz() { play_.NewQuiz(); }
    TDrawnQuestion Frage();
    // The pictures are on the page: from now on an answer counts.
    void QuestionShown() { play_.QuestionShown(); }
    // A slot outside 0 to 7 is no answer: nothing is judged or changed.
    play::TAnswerScreen Answer(int slot);

    const play::TScreen& Screen() const { return play_.Screen(); }
    const quiz::TQuiz& Quiz() const { return quiz_; }

private:
    quiz::TQuiz quiz_;
    play::TQuizPlay play_{quiz_};
};

// The German message for a picture the page could not show.
std::string PictureFailedText(const std::string& file);
// The German message for a list the page could not load, with the loader's.
std::string ListFailedText(const std::string& loaderMessage);

} // namespace web
