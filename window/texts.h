#pragma once

#include "play/quiz_play.h"
#include "play/screen_texts.h"
#include "play/spoken_texts.h"
#include "quiz/quiz_state.h"

#include <QString>

#include <string>

// Every text the window shows, word for word.
namespace texts {

// The texts are UTF-8, as are the quiz core's.
inline QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

inline constexpr char kCaption[] = "Knolli";
inline constexpr char kTitle[] = "Gemüse-Bilderquiz für Kinder.";
// The question before the first Frage: the play layer's, which the browser shows too.
inline constexpr const char* kQuestionPlaceholder = play::kQuestionPlaceholder;
inline constexpr char kQuizLabel[] = "Quiz.";
inline constexpr char kCounterLabel[] = "Frage";
inline constexpr char kStartButton[] = "Frage";
inline constexpr const char* kScoreRows[] = {"Fragen", "Richtig", "Falsch", "Erfolg"};

// Menu captions: the letter after "&" is the item's mnemonic, underlined
// and not part of the caption.
inline constexpr char kMenuQuiz[] = "&Quiz";
inline constexpr char kMenuQuizNew[] = "&Neu";
inline constexpr char kMenuQuizExit[] = "&Verlassen";
inline constexpr char kMenuOptions[] = "&Einstellungen";
inline constexpr char kMenuGroups[] = "&Gemüsegruppe";
inline constexpr char kMenuGroup1[] = "Gruppe &1 (15)";
inline constexpr char kMenuGroup2[] = "Gruppe  &2 (30)";
inline constexpr char kMenuGroup3[] = "Gruppe  &3 (50)";
inline constexpr char kMenuReadAloud[] = "Frage &vorlesen";
inline constexpr char kMenuChildView[] = "&Kinderansicht";
inline constexpr char kMenuHelp[] = "&Hilfe";
inline constexpr char kMenuHelpHelp[] = "&Hilfe";
inline constexpr char kMenuHelpAbout[] = "Ü&ber";

inline constexpr char kEndCaption[] = "Didirur";
inline constexpr const char* kEndText = play::kEndText;

inline constexpr char kHelpCaption[] = "\"Didirur\" Hilfe";
inline constexpr char kHelpText[] =
    "Den Druckknopf \"Frage\" betätigen um ein neues Gemüse zu erfragen. Um zu antworten, "
    "auf das Bild, das dieses Gemüse zeigt, klicken. "
    "Ein grüner Rand signalisiert eine richtige, ein roter Rand eine falsche Antwort.\r\n"
    "Im Menü \"Einstellungen\" kannst du die Gemüsegruppe (die Anzahl der Fragen) auswählen. "
    "Benutze \"Neu\" im Menü \"Quiz\" um "
    "einen neuen Quiz zu starten.";

inline constexpr char kAboutCaption[] = "Über \"Didirur\"";
inline constexpr char kAboutText[] =
    "Gemüse-Bilderquiz für Kinder:\r\n"
    "Errate auf welchem der 8 angezeigten Bilder das erfragte Gemüse abgebildet ist.\r\n\r\n";
// The version line follows the about text: "Version " and the program's version.

// What a screen reader says: the window's name, the pictures' names (with
// their number 1 to 8 after them) and the outcome of an answer.
inline constexpr char kAccessibleWindow[] = "Didirur";
inline constexpr char kAccessiblePicture[] = "Bild ";
// The outcome's words are the play layer's, which the browser page shows too.
inline constexpr const char* kAccessibleRight = play::kAccessibleRight;
inline constexpr const char* kAccessibleWrong = play::kAccessibleWrong;

// The spoken verdicts are the play layer's (play::SpokenAnswer), which the
// browser says too; the end of the quiz is spoken as the end box's text, kEndText.

// Why "Frage vorlesen" is greyed out: its tooltip. Without a speaker:
inline constexpr char kNoSpeechEngine[] = "Keine Sprachausgabe gefunden";
// The speaker's reasons; where something is missing, they say what to install.
#ifdef Q_OS_WIN
inline constexpr char kNoSpeechEngineHere[] =
    "Keine Sprachausgabe gefunden. Eine deutsche Stimme lässt sich in den Windows-Einstellungen "
    "unter Zeit und Sprache > Sprache mit dem Sprachpaket \"Deutsch\" installieren.";
inline constexpr char kNoGermanVoice[] =
    "Keine deutsche Stimme gefunden. Sie lässt sich in den Windows-Einstellungen unter "
    "Zeit und Sprache > Sprache mit dem Sprachpaket \"Deutsch\" installieren.";
#else
inline constexpr char kNoSpeechEngineHere[] =
    "Keine Sprachausgabe gefunden. Unter Debian die Pakete qt6-speech-speechd-plugin, "
    "speech-dispatcher und speech-dispatcher-espeak-ng installieren und das Quiz neu starten.";
inline constexpr char kNoGermanVoice[] =
    "Keine deutsche Stimme gefunden. Unter Debian das Paket speech-dispatcher-espeak-ng "
    "installieren und das Quiz neu starten.";
#endif
inline constexpr char kSpeechNotStarting[] = "Die Sprachausgabe lässt sich nicht starten";
inline constexpr char kSpeechFailed[] = "Die Sprachausgabe meldet einen Fehler";
inline constexpr char kSpeechNotAnswering[] = "Die Sprachausgabe antwortet nicht";

// A Frage after the list failed to load at the start: which file was looked
// for and how to start the quiz on a picture set.
inline std::string UnreadListText(const std::string& listPath) {
    return "Die Gemüseliste ließ sich beim Start nicht lesen. Gesucht war die Datei\r\n" +
           listPath +
           "\r\n\r\nDas Quiz braucht diese Liste und daneben den Ordner pics mit den Bildern. "
           "Starte es über den Eintrag Didirur im Startmenü oder mit dem Befehl "
           "»didirur ORDNER« für den Ordner eines Bildersatzes";
}

// The command line.
inline constexpr char kReadAloudOption[] = "vorlesen";
inline constexpr char kReadAloudOptionHelp[] = "Startet mit eingeschaltetem \"Frage vorlesen\".";
inline constexpr char kChildViewOption[] = "kinder";
inline constexpr char kChildViewOptionHelp[] =
    "Startet in der Kinderansicht; zurück mit Strg+Alt+K oder den Titel 3 s lang gedrückt halten.";

// The child view's own controls.
inline constexpr char kAgainButton[] = "Noch einmal";
inline constexpr char kAccessibleSpeaker[] = "Frage noch einmal hören";
inline constexpr char kAccessibleEnd[] = "Ende des Quizes";
// "<right> von <questions> richtig", the stars of the end for a screen reader.
inline constexpr const char* kAccessibleStars = play::kAccessibleStars;

} // namespace texts
