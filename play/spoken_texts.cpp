#include "play/spoken_texts.h"

namespace play {

std::string ChildSpokenAnswer(const TAnswerScreen& answer) {
    if (!answer.judged)
        return {};
    std::string spoken = answer.correct ? std::string(kSpokenRight)
                                        : std::string(kSpokenWrong) + " Das hier ist das Gemüse " +
                                              answer.rightName + ".";
    if (answer.finished)
        spoken += std::string(" ") + kEndText;
    return spoken;
}

} // namespace play
