// Plays one whole quiz on the desktop core and prints what a player sees, for
// play_test.js to compare with the same play in the browser edition.
//   web_play_transcript LIST SEED GROUP
// The answers follow the question number: every third one is wrong.
#include "quiz/file_path.h"
#include "quiz/picture_file_name.h"
#include "web/web_quiz.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether the quiz has ended.
bool Judge(web::TWebQuiz& quiz, int slot) {
    const play::TAnswerScreen r = quiz.Answer(slot);
    std::printf("Antwort %d: beurteilt %d", slot, r.judged ? 1 : 0);
    if (r.judged)
        std::printf(" richtig %d Farbe %d,%d,%d Wertung %s|%s|%s|%s Ende %d", r.correct ? 1 : 0,
                    r.frameColour.red, r.frameColour.green, r.frameColour.blue,
                    r.scoreTexts[0].c_str(), r.scoreTexts[1].c_str(), r.scoreTexts[2].c_str(),
                    r.scoreTexts[3].c_str(), r.finished ? 1 : 0);
    std::printf("\n");
    return r.judged && r.finished;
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
        const web::TDrawnQuestion drawn = quiz.Frage();
        if (!drawn.Error.empty()) {
            std::printf("Fehler: %s\n", drawn.Error.c_str());
            return 0;
        }
        const play::TQuestionScreen& shown = drawn.Screen;
        std::printf("%s\n%s\n%s\nBilder:", shown.counterText.c_str(), shown.questionText.c_str(),
                    shown.spokenQuestion.c_str());
        // The loads in their order, as a front-end puts them into the slots.
        std::array<std::string, quiz::kSlotCount> pictures;
        std::string covered;
        for (const play::TPictureLoad& load : shown.loads) {
            std::string& picture = pictures[static_cast<std::size_t>(load.slot)];
            covered = picture;
            picture = std::string(quiz::kPictureFolder) + "/" + quiz::PictureBaseName(load.name);
        }
        for (const std::string& picture : pictures)
            std::printf(" %s", picture.c_str());
        const int rightSlot = shown.loads.back().slot;
        std::printf("\nVerdeckt: %s\nRichtig: %d\n", covered.c_str(), rightSlot);
        quiz.QuestionShown();
        const int slot = number % 3 == 0 ? (rightSlot + 1) % 8 : rightSlot;
        const bool ended = Judge(quiz, slot);
        Judge(quiz, slot); // answered already
        if (ended)
            break;
    }
    // The window offers no further question; the core tells why there is none.
    const web::TDrawnQuestion after = quiz.Frage();
    std::printf("Danach: %s\n",
                after.Error.empty() ? after.Screen.counterText.c_str() : after.Error.c_str());
    return 0;
}
