// The quiz core for a page: plain JavaScript objects in and out, so that the
// page holds no rule of its own.
#include "quiz/quiz_state.h"
#include "web/web_quiz.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

using emscripten::val;

template <typename Strings> val ArrayOf(const Strings& strings) {
    val array = val::array();
    for (const std::string& s : strings)
        array.call<void>("push", s);
    return array;
}

val Draw(web::TWebQuiz& quiz) {
    const web::TDrawnQuestion drawn = quiz.DrawQuestion();
    val out = val::object();
    out.set("error", drawn.Error);
    if (!drawn.Error.empty())
        return out;
    const web::TQuestionView& view = drawn.View;
    out.set("counterText", view.CounterText);
    out.set("questionText", view.QuestionText);
    out.set("spokenText", view.SpokenText);
    out.set("pictures", ArrayOf(view.Pictures));
    out.set("coveredPicture", view.CoveredPicture);
    out.set("correctSlot", view.CorrectSlot);
    return out;
}

val Judge(web::TWebQuiz& quiz, int slot) {
    const quiz::TAnswerResult result = quiz.JudgeAnswer(slot);
    val out = val::object();
    out.set("judged", result.Judged);
    if (!result.Judged)
        return out;
    out.set("correct", result.Correct);
    val colour = val::object();
    colour.set("red", result.FrameColour.red);
    colour.set("green", result.FrameColour.green);
    colour.set("blue", result.FrameColour.blue);
    out.set("frameColour", colour);
    out.set("scoreTexts", ArrayOf(result.ScoreTexts));
    out.set("finished", result.Finished);
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(didirur) {
    emscripten::class_<web::TWebQuiz>("Quiz")
        .constructor<std::uint32_t>()
        .function("loadList", &web::TWebQuiz::LoadListBytes)
        .function("loadMissingList", &web::TWebQuiz::LoadMissingList)
        .function("selectGroup", &web::TWebQuiz::SelectGroup)
        .function("newQuiz", &web::TWebQuiz::NewQuiz)
        .function("drawQuestion", &Draw)
        .function("questionShown", &web::TWebQuiz::QuestionShown)
        .function("judgeAnswer", &Judge);
    emscripten::constant("slotCount", quiz::kSlotCount);
    emscripten::constant("scoreRows", quiz::kScoreRows);
}
