/*
 * Fills two numbers into the stars sentence: StarsText(7, 9) gives "7 von 9 richtig".
 */
#include "play/screen_texts.h"

#include <string_view>

namespace play {

std::string StarsText(int right, int total) {
    std::string text(kAccessibleStars);
    const auto fill = [&text](std::string_view mark, int number) {
        const std::size_t at = text.find(mark);
        // A mark that is not found is passed over, since replace at npos would throw.
        if (at != std::string::npos)
            text.replace(at, mark.size(), std::to_string(number));
    };
    fill("%1", right);
    fill("%2", total);
    return text;
}

} // namespace play
