// The play layer for a page: plain JavaScript objects in and out, so that the
// page holds no rule of its own and draws what comes back.
#include "play/screen_texts.h"
#include "play/spoken_texts.h"
#include "quiz/picture_file_name.h"
#include "quiz/quiz_state.h"
#include "web/web_quiz.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string_view>

namespace {

using emscripten::val;

// Each string is handed to the JavaScript array's own push, so the page gets the container's
// order, and an empty container gives an empty array, not undefined.
template <typename Strings> val ArrayOf(const Strings& strings) {
    val array = val::array();
    for (const std::string& s : strings)
        array.call<void>("push", s);
    return array;
}

val ColourOf(const quiz::TColour& colour) {
    val out = val::object();
    out.set("red", colour.red);
    out.set("green", colour.green);
    out.set("blue", colour.blue);
    return out;
}

// A vegetable's picture three ways: the file name the desktop looks for
// ("moehre.jpg"), its place in a set and in the page's store
// ("pics/moehre.jpg"), and the site's drawing of it ("moehre.svg").
void SetPictureNames(val& out, const std::string& name) {
    // The base name is worked out once and the other two names are built from it, so the three
    // cannot drift apart.
    const std::string file = quiz::PictureBaseName(name);
    out.set("file", file);
    out.set("entry", std::string(quiz::kPictureFolder) + "/" + file);
    const std::string_view jpg = ".jpg";
    // Only a trailing ".jpg" is cut: "moehre.jpg" has 10 characters, 10 - 4 leaves "moehre", and
    // the drawing is "moehre.svg". A name with another ending, ".JPG" included, stays whole and
    // gets ".svg" after it.
    const std::string stem = file.ends_with(jpg) ? file.substr(0, file.size() - jpg.size()) : file;
    out.set("drawing", stem + ".svg");
}

// Asks the quiz for a question and copies its screen into a new object. When the draw fails, the
// object holds the error alone, so the page has to look at "error" before it reads a text or the
// loads.
val Frage(web::TWebQuiz& quiz) {
    const web::TDrawnQuestion drawn = quiz.Frage();
    val out = val::object();
    // Set in both cases: an empty string, which counts as false in JavaScript, means the question
    // was drawn.
    out.set("error", drawn.Error);
    if (!drawn.Error.empty())
        return out;
    const play::TQuestionScreen& screen = drawn.Screen;
    out.set("counterText", screen.counterText);
    out.set("questionText", screen.questionText);
    out.set("spokenText", screen.spokenQuestion);
    val loads = val::array();
    for (const play::TPictureLoad& load : screen.loads) {
        // A new object for each picture: val is a handle to a JavaScript object, so one object
        // filled again and again would stand in the array several times with the last picture's
        // values.
        val one = val::object();
        one.set("slot", load.slot);
        one.set("name", load.name);
        SetPictureNames(one, load.name);
        loads.call<void>("push", one);
    }
    out.set("loads", loads);
    return out;
}

// Passes the slot on and copies the verdict. The range check is in TWebQuiz::Answer, so the page
// may send a slot number unchecked.
val Answer(web::TWebQuiz& quiz, int slot) {
    const play::TAnswerScreen answer = quiz.Answer(slot);
    val out = val::object();
    out.set("judged", answer.judged);
    // Without a verdict the object holds "judged" alone; the other properties are undefined on the
    // page.
    if (!answer.judged)
        return out;
    out.set("correct", answer.correct);
    out.set("slot", answer.slot);
    out.set("rightSlot", answer.rightSlot);
    out.set("frameColour", ColourOf(answer.frameColour));
    // Taken from the quiz's constant and not from the answer, so the right slot gets the same
    // colour whichever slot was chosen.
    out.set("rightColour", ColourOf(quiz::kRightColour));
    out.set("scoreTexts", ArrayOf(answer.scoreTexts));
    out.set("finished", answer.finished);
    out.set("rightAnswers", answer.rightAnswers);
    out.set("wrongAnswers", answer.wrongAnswers);
    out.set("spokenText", play::ChildSpokenAnswer(answer));
    return out;
}

// Copies the state the play layer keeps, through a const quiz, so asking for it draws no question
// and judges no answer.
val Screen(const web::TWebQuiz& quiz) {
    const play::TScreen& screen = quiz.Screen();
    val out = val::object();
    out.set("questionText", screen.questionText);
    out.set("counterShown", screen.counterShown);
    out.set("counterText", screen.counterText);
    // The frame's slot and colour below are copied whether or not the frame is shown, so the page
    // must test frameShown before it uses them.
    out.set("frameShown", screen.frameShown);
    out.set("frameSlot", screen.frameSlot);
    out.set("frameColour", ColourOf(screen.frameColour));
    out.set("answerCorrect", screen.answerCorrect);
    out.set("rightSlot", screen.rightSlot);
    out.set("rightColour", ColourOf(quiz::kRightColour));
    out.set("rightAnswers", screen.rightAnswers);
    out.set("wrongAnswers", screen.wrongAnswers);
    out.set("frageEnabled", screen.frageEnabled);
    out.set("finished", screen.finished);
    out.set("scoreTexts", ArrayOf(screen.scoreTexts));
    return out;
}

// The list's vegetables in their order, for the parents' corner.
val Vegetables(const web::TWebQuiz& quiz) {
    val out = val::array();
    for (const quiz::TKnolli& entry : quiz.Quiz().aVegetables) {
        // Entries without a name are left out, so a position in the result need not be the entry's
        // index in aVegetables.
        if (entry.Name.empty())
            continue;
        val one = val::object();
        one.set("name", entry.Name);
        SetPictureNames(one, entry.Name);
        one.set("group", entry.Group);
        out.call<void>("push", one);
    }
    return out;
}

// The groups a quiz can be of, in their order, for the page's buttons: a
// group is one digit of the list.
val Groups() {
    val out = val::array();
    for (std::int32_t group = 0; group <= 9; ++group) {
        const std::int32_t questions = quiz::QuestionsOfGroup(group);
        // A group without questions gets no entry. If group 0 had none, the first entry would be
        // group 1, so the page has to pass on the "group" value and not the position in the array.
        if (questions <= 0)
            continue;
        val one = val::object();
        one.set("group", group);
        one.set("questions", questions);
        out.call<void>("push", one);
    }
    return out;
}

} // namespace

// The quoted names are what the page calls, so renaming one here breaks the page's script. A Quiz
// made with new lives on the C++ side, and the page has to call its delete() to free it.
EMSCRIPTEN_BINDINGS(didirur) {
    // embind tells the two constructors apart by their number of arguments: none, or a seed.
    // Frage, Answer, Screen and Vegetables are free functions that get the quiz as first argument,
    // so the page calls them like methods, as in quiz.answer(3). loadList takes a std::string,
    // which embind also fills byte for byte from a Uint8Array.
    emscripten::class_<web::TWebQuiz>("Quiz")
        .constructor<>()
        .constructor<std::uint32_t>()
        .function("loadList", &web::TWebQuiz::LoadListBytes)
        .function("loadMissingList", &web::TWebQuiz::LoadMissingList)
        .function("selectGroup", &web::TWebQuiz::SelectGroup)
        .function("newQuiz", &web::TWebQuiz::NewQuiz)
        .function("frage", &Frage)
        .function("questionShown", &web::TWebQuiz::QuestionShown)
        .function("answer", &Answer)
        .function("screen", &Screen)
        .function("vegetables", &Vegetables);
    // These functions need no Quiz object and are called on the module itself.
    emscripten::function("groups", &Groups);
    emscripten::function("pictureFailedText", &web::PictureFailedText);
    emscripten::function("listFailedText", &web::ListFailedText);
    emscripten::function("starsText", &play::StarsText);
    // The texts are made std::string because embind hands that type to the page as a JavaScript
    // string.
    emscripten::constant("rightText", std::string(play::kAccessibleRight));
    emscripten::constant("wrongText", std::string(play::kAccessibleWrong));
    emscripten::constant("listFile", std::string(quiz::kVegetableListFile));
    emscripten::constant("endText", std::string(play::kEndText));
    // Lets the page lay out its slots by the quiz's own count; TWebQuiz::Answer checks against the
    // same constant.
    emscripten::constant("slotCount", quiz::kSlotCount);
}
