#pragma once

#include "play/quiz_play.h"

#include <string>

// What a front-end says aloud after an answer, word for word.
namespace play {

inline constexpr char kSpokenRight[] = "Richtig!";
inline constexpr char kSpokenWrong[] = "Leider falsch.";
inline constexpr char kEndText[] = "Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes.";

// After a wrong answer in the child view: which picture was right, by the
// name the question used.
std::string SpokenCorrection(const std::string& name);

// The child view's words after an answer: the verdict, after a wrong one the
// right vegetable's name, and at the end the end text, in one utterance so
// that nothing is cut off.
std::string ChildSpokenAnswer(const TAnswerScreen& answer);
// The same, naming the right vegetable after a wrong answer only when
// namesRight; the window says it without the name outside the child view.
std::string SpokenAnswer(const TAnswerScreen& answer, bool namesRight);

} // namespace play
