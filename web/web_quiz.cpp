#include "web/web_quiz.h"

#include "quiz/errors.h"
#include "quiz/vegetable_list.h"
#include "web/list_bytes.h"
#include "web/seeded_random.h"

#include <utility>

namespace web {

TWebQuiz::TWebQuiz(std::uint32_t seed) : quiz_(SeededRandom(seed)) {}

std::string TWebQuiz::LoadList(quiz::TOpenedFile list) {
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
    return LoadList(OpenListBytes(bytes));
}

std::string TWebQuiz::LoadMissingList() {
    return LoadList(MissingList());
}

TDrawnQuestion TWebQuiz::DrawQuestion() {
    TDrawnQuestion drawn;
    try {
        drawn.View = ViewOf(quiz_, quiz_.DrawQuestion());
    } catch (const quiz::QuizError& error) {
        drawn.Error = error.what();
    }
    return drawn;
}

quiz::TAnswerResult TWebQuiz::JudgeAnswer(int slot) {
    if (slot < 0 || slot >= quiz::kSlotCount)
        return {};
    return quiz_.JudgeAnswer(slot);
}

} // namespace web
