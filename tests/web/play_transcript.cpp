// Plays one whole quiz on the desktop core and prints what a player sees, for
// play_test.js to compare with the same play in the browser edition.
//   web_play_transcript LIST SEED GROUP
// The answers follow the question number: every third one is wrong.
#include "quiz/file_path.h"
#include "web/web_quiz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether the quiz has ended.
bool Judge(web::TWebQuiz& quiz, int slot) {
    const quiz::TAnswerResult r = quiz.JudgeAnswer(slot);
    std::printf("Antwort %d: beurteilt %d", slot, r.Judged ? 1 : 0);
    if (r.Judged)
        std::printf(" richtig %d Farbe %d,%d,%d Wertung %s|%s|%s|%s Ende %d", r.Correct ? 1 : 0,
                    r.FrameColour.red, r.FrameColour.green, r.FrameColour.blue,
                    r.ScoreTexts[0].c_str(), r.ScoreTexts[1].c_str(), r.ScoreTexts[2].c_str(),
                    r.ScoreTexts[3].c_str(), r.Finished ? 1 : 0);
    std::printf("\n");
    return r.Judged && r.Finished;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LIST SEED GROUP\n", argv[0]);
        return 2;
    }
    web::TWebQuiz quiz(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    const std::string error = quiz.LoadList(quiz::OpenRegularFile(argv[1]));
    std::printf("Liste: %s\n", error.empty() ? "geladen" : error.c_str());
    if (!error.empty())
        return 0;
    quiz.SelectGroup(std::atoi(argv[3]));
    quiz.NewQuiz();
    Judge(quiz, 0); // nothing asked yet
    for (int number = 1;; ++number) {
        const web::TDrawnQuestion drawn = quiz.DrawQuestion();
        if (!drawn.Error.empty()) {
            std::printf("Fehler: %s\n", drawn.Error.c_str());
            return 0;
        }
        const web::TQuestionView& view = drawn.View;
        std::printf("%s\n%s\n%s\nBilder:", view.CounterText.c_str(), view.QuestionText.c_str(),
                    view.SpokenText.c_str());
        for (const std::string& picture : view.Pictures)
            std::printf(" %s", picture.c_str());
        std::printf("\nVerdeckt: %s\nRichtig: %d\n", view.CoveredPicture.c_str(), view.CorrectSlot);
        quiz.QuestionShown();
        const int slot = number % 3 == 0 ? (view.CorrectSlot + 1) % 8 : view.CorrectSlot;
        const bool ended = Judge(quiz, slot);
        Judge(quiz, slot); // answered already
        if (ended)
            break;
    }
    // The window offers no further question; the core tells why there is none.
    const web::TDrawnQuestion after = quiz.DrawQuestion();
    std::printf("Danach: %s\n",
                after.Error.empty() ? after.View.CounterText.c_str() : after.Error.c_str());
    return 0;
}
