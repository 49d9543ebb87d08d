#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The lines the window and its speech helper (didirur-sprache) exchange over
// the helper's standard input and output: one message a line, a word and,
// after one blank, its argument.
namespace speech {

// Window to helper; one at a time, the next only after "done".
inline constexpr char kSay[] = "say"; // the text, UTF-8
inline constexpr char kStop[] = "stop";

// Helper to window.
inline constexpr char kReady[] = "ready"; // the engine runs with a German voice
inline constexpr char kOff[] = "off";     // nothing can be spoken, and why:
inline constexpr char kNoEngine[] = "no-engine";
inline constexpr char kNoGermanVoice[] = "no-german-voice";
inline constexpr char kNotStarting[] = "not-starting";
inline constexpr char kDone[] = "done";   // the request was handed to the engine
inline constexpr char kState[] = "state"; // the engine's state, as a number

// No line is longer, its end included; a longer one is a fault.
inline constexpr qsizetype kMaxLine = 8192;
// What the window says at most, in characters: it fits a line in UTF-8.
inline constexpr qsizetype kMaxText = 2000;

// The line for a message. Line ends in the argument become blanks.
QByteArray Line(QByteArrayView word, QByteArrayView argument = {});

struct TMessage {
    QByteArray word;
    QByteArray argument;
};
TMessage Split(const QByteArray& line);

// Cuts what arrives into lines, keeping at most one unfinished line of at
// most kMaxLine bytes, so that no flood can grow it.
class TLineReader {
public:
    // Appends the complete lines (without their ends) to lines; false once
    // a line was too long, and from then on.
    bool Feed(QByteArrayView bytes, std::vector<QByteArray>& lines);

private:
    QByteArray partial_;
    bool overflowed_ = false;
};

} // namespace speech
