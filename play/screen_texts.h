#pragma once

#include <string>

// What a screen reader says about a screen, word for word, for the window and
// the browser page alike.
namespace play {

// The outcome of an answer beside its picture.
inline constexpr char kAccessibleRight[] = "richtig";
inline constexpr char kAccessibleWrong[] = "falsch";
// The stars of the end: "<right> von <questions> richtig".
inline constexpr char kAccessibleStars[] = "%1 von %2 richtig";

// kAccessibleStars filled in.
std::string StarsText(int right, int total);

} // namespace play
