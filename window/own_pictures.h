#pragma once

#include <QString>

class TfDidirur;

// Picture sets of one's own: the menu item that opens the set editor, the
// quiz started on a set the editor saved, and that set again at the next
// start.
namespace own_pictures {

// Adds "Eigene Bilder …" to the window's Einstellungen menu.
void AddMenuItem(TfDidirur& window);

// Opens the editor on the set in the working folder; its "play" starts
// the quiz on the saved set.
void OpenEditor(TfDidirur& window);

// Makes `folder` the working folder, reads its list into the window and
// starts a new quiz of group 1; the set is remembered for the next start.
// Returns the German reason when the folder cannot be entered.
QString PlaySet(TfDidirur& window, const QString& folder);

// The start without a folder on the command line: once a set of one's own
// was played, it is entered unless the working folder holds a list other
// than the shipped set's; before that, nothing changes. Needs the
// application object.
void EnterStartSet();

// The key under which stored_choices keeps the remembered set.
inline constexpr char kSetKey[] = "bildersatz";

} // namespace own_pictures
