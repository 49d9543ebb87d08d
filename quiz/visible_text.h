#pragma once

#include <string>
#include <string_view>

namespace quiz {

// The text with every control character written out visibly, so that a
// quoted value keeps its whole length on its way into a message: NUL as
// "\0", tab as "\t", line ends as "\n" and "\r", the other C0 and C1
// controls and DEL as "\xHH" or "\uHHHH". Everything else stays as it is.
std::string VisibleText(std::string_view text);

} // namespace quiz
