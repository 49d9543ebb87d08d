/*
 * Runs one quiz for the page and turns the loader's and the quiz's exceptions into text. Both ways
 * of loading end in LoadList, one with a stream over bytes, the other with a failed open, so a
 * missing list is reported by the same path as a broken one. Questions and answers go through the
 * play layer, which works on the quiz object held here.
 */
#include "web/web_quiz.h"

#include "quiz/errors.h"
#include "quiz/vegetable_list.h"
#include "web/list_bytes.h"
#include "web/seeded_random.h"

#include <random>
#include <utility>

namespace web {

TWebQuiz::TWebQuiz() : TWebQuiz(std::random_device{}()) {}

TWebQuiz::TWebQuiz(std::uint32_t seed) : quiz_(SeededRandom(seed)) {}

std::string TWebQuiz::LoadList(quiz::TOpenedFile list) {
    // Only these two kinds of error become text; another exception would pass through to the
    // caller.
    try {
        quiz::ReadVegetableFile(std::move(list), quiz_.aVegetables);
    } catch (const quiz::TextFileError& error) {
        return error.what();
    } catch (const quiz::ConversionError& error) {
        return error.what();
    }
    return {};
}

std::string TWebQuiz::LoadListBytes(const std::string& bytes) {
    // The stream only views the bytes; they belong to the caller and stay alive until LoadList has
    // returned.
    return LoadList(OpenListBytes(bytes));
}

std::string TWebQuiz::LoadMissingList() {
    return LoadList(MissingList());
}

TDrawnQuestion TWebQuiz::Frage() {
    TDrawnQuestion drawn;
    try {
        drawn.Screen = play_.Frage();
    } catch (const quiz::QuizError& error) {
        // The assignment to Screen did not take place, so it is still as constructed and says
        // nothing about a question.
        drawn.Error = error.what();
    }
    return drawn;
}

play::TAnswerScreen TWebQuiz::Answer(int slot) {
    // Checked before the play layer sees the slot, so -1 or kSlotCount cannot reach it.
    if (slot < 0 || slot >= quiz::kSlotCount)
        return {};
    return play_.Answer(slot);
}

std::string PictureFailedText(const std::string& file) {
    return "Das Bild »" + file +
           "« lässt sich nicht laden. Die Frage zählt schon; mit »Frage« geht es weiter.";
}

std::string ListFailedText(const std::string& loaderMessage) {
    return std::string("Die Gemüseliste »") + quiz::kVegetableListFile +
           "« lässt sich nicht laden: " + loaderMessage;
}

} // namespace web
