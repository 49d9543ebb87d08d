#include "play/spoken_texts.h"

namespace play {

std::string SpokenCorrection(const std::string& name) {
    return "Das hier ist das Gemüse " + name + ".";
}

std::string ChildSpokenAnswer(const TAnswerScreen& answer) {
    if (!answer.judged)
        return {};
    std::string spoken = answer.correct
                             ? std::string(kSpokenRight)
                             : std::string(kSpokenWrong) + " " + SpokenCorrection(answer.rightName);
    if (answer.finished)
        spoken += std::string(" ") + kEndText;
    return spoken;
}

} // namespace play
