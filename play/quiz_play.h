#pragma once

#include "quiz/quiz_state.h"

#include <array>
#include <string>
#include <vector>

// What a front-end shows on each input of the quiz: the desktop window and
// the browser page both turn their input into these calls and draw what
// comes back, so that no front-end decides anything of the quiz on its own.
namespace play {

// One picture to put into a slot. A front-end loads them in the order given
// and stops at the first that fails: the slots before it show their new
// pictures, the others keep theirs.
struct TPictureLoad {
    int slot;
    std::string name; // the vegetable's Name, which names its picture file
};

// A new question, after Frage.
struct TQuestionScreen {
    std::string counterText;
    std::string questionText;
    std::string spokenQuestion;
    // The eight distractors, then the right picture into its slot.
    std::vector<TPictureLoad> loads;
};

// The outcome of a click on a picture.
struct TAnswerScreen {
    // False: the click changes nothing at all.
    bool judged = false;
    bool correct = false;
    int slot = 0;      // where the frame goes
    int rightSlot = 0; // where the right picture is
    quiz::TColour frameColour{};
    std::array<std::string, quiz::kScoreRows> scoreTexts;
    bool finished = false;
    // The asked vegetable as the list writes it, for a spoken correction.
    std::string rightName;
    int rightAnswers = 0, wrongAnswers = 0;
    // By Name, for a record of the answer: the asked vegetable and the one
    // whose picture was clicked.
    std::string askedVegetable, clickedVegetable;
};

// The whole screen at rest, for a front-end that draws it afresh.
struct TScreen {
    std::string questionText;
    bool counterShown = false;
    std::string counterText;
    bool frameShown = false;
    int frameSlot = 0;
    quiz::TColour frameColour{};
    // With the frame: whether the answer was right, and where the right
    // picture is, which a front-end may mark too after a wrong answer.
    bool answerCorrect = false;
    int rightSlot = 0;
    int rightAnswers = 0, wrongAnswers = 0;
    bool frageEnabled = false;
    bool finished = false;
    std::array<std::string, quiz::kScoreRows> scoreTexts;
};

// The question label before the first Frage of a quiz.
inline constexpr char kQuestionPlaceholder[] = "Welches dieser Bilder zeigt ...?";

class TQuizPlay {
public:
    explicit TQuizPlay(quiz::TQuiz& quiz) : quiz_(quiz) {}

    // Quiz > Neu: a new quiz of the selected group, the screen cleared.
    void NewQuiz();
    // Frage: draws and counts the next question. Throws as the quiz does
    // when no question can be drawn, changing nothing.
    TQuestionScreen Frage();
    // All nine pictures are shown: the answer is awaited, Frage is off.
    void QuestionShown();
    // A click on a picture slot.
    TAnswerScreen Answer(int slot);
    // "Falsche wiederholen", as quiz::TQuiz::SelectRepeatWrong.
    void SelectRepeatWrong(bool on) { quiz_.SelectRepeatWrong(on); }

    const TScreen& Screen() const { return screen_; }
    const quiz::TQuiz& Quiz() const { return quiz_; }

private:
    quiz::TQuiz& quiz_;
    TScreen screen_;
};

} // namespace play
