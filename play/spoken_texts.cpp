/*
 * Joins the verdict, the correction if wanted and the end text into one string, parted by single
 * spaces.
 */
#include "play/spoken_texts.h"

namespace play {

std::string SpokenCorrection(const std::string& name) {
    return "Das hier ist das Gemüse " + name + ".";
}

std::string ChildSpokenAnswer(const TAnswerScreen& answer) {
    return SpokenAnswer(answer, true);
}

std::string SpokenAnswer(const TAnswerScreen& answer, bool namesRight) {
    // An unjudged click gives an empty string, so there is nothing to say.
    if (!answer.judged)
        return {};
    std::string spoken = answer.correct ? kSpokenRight : kSpokenWrong;
    if (!answer.correct && namesRight)
        spoken.append(" ").append(SpokenCorrection(answer.rightName));
    if (answer.finished)
        spoken += std::string(" ") + kEndText;
    return spoken;
}

} // namespace play
