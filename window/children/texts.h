/*
 * Holds the German wording as UTF-8 character arrays, which the dialogs turn into text with
 * QString::fromUtf8; read as Latin-1, the umlauts and the dots would come out garbled.
 */
#pragma once

// The texts of the children's profiles, their progress and the repeats.
namespace children_texts {

inline constexpr char kMenuChildren[] = "K&inder …"; // K belongs to Kinderansicht
inline constexpr char kMenuProgress[] = "&Fortschritt …";
inline constexpr char kMenuRepeatWrong[] = "Falsche &wiederholen";

inline constexpr char kKindOptionHelp[] =
    "Startet mit dem Profil des Kindes NAME und legt es an, wenn es fehlt.";
// The help text above speaks of NAME, so the two have to change together.
inline constexpr char kKindOptionValue[] = "NAME";

inline constexpr char kPickerTitle[] = "Wer spielt?";

inline constexpr char kProfilesCaption[] = "Kinder";
// The pieces are joined without a gap, so each one but the last must end in its own space.
inline constexpr char kProfilesHint[] =
    "Jedes Kind bekommt einen Namen und ein Gemüse als Zeichen, an dem es sich "
    "erkennt, auch wenn es noch nicht lesen kann.";
inline constexpr char kNameLabel[] = "&Name:";
inline constexpr char kSymbolLabel[] = "&Zeichen:";
inline constexpr char kAdd[] = "&Hinzufügen";
inline constexpr char kChange[] = "Ä&ndern";
inline constexpr char kRemove[] = "&Entfernen …";
inline constexpr char kClose[] = "&Schließen";
inline constexpr char kNoSymbol[] = "Bitte ein Gemüse als Zeichen wählen.";
inline constexpr char kNoChildChosen[] = "Bitte zuerst ein Kind in der Liste wählen.";

inline constexpr char kConfirmCaption[] = "Didirur";

inline constexpr char kProgressCaption[] = "Fortschritt";
inline constexpr char kNoChildren[] =
    "Noch kein Kind angelegt: unter Einstellungen > Kinder … lässt sich eines anlegen.";
// An ampersand underlines the next letter and makes it the Alt key. In the progress view K, C, L
// and A are taken by this label and the three buttons below.
inline constexpr char kChildLabel[] = "&Kind:";
inline constexpr char kKnown[] = "Kennt es";
inline constexpr char kLearning[] = "Lernt es noch";
inline constexpr char kNotMet[] = "Noch nicht gesehen";
inline constexpr char kMixUps[] = "Verwechselt am häufigsten";
inline constexpr char kChartTitle[] = "Erfolg je Quiz in %";
inline constexpr char kExport[] = "Als &CSV speichern …";
inline constexpr char kDeleteChild[] = "Daten dieses Kindes &löschen …";
inline constexpr char kDeleteAll[] = "&Alle Daten löschen …";
// Qt reads the pattern from the parentheses, so they must stay when the wording changes.
inline constexpr char kCsvFilter[] = "CSV-Dateien (*.csv)";
// Ends in a space because the file's name is meant to follow.
inline constexpr char kCsvSaved[] = "Gespeichert in ";
inline constexpr char kCsvNotSaved[] = "Die Datei ließ sich nicht schreiben: ";

} // namespace children_texts
