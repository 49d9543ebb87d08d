#pragma once

#include <QString>

#include <optional>

// Choices the user made that the next start remembers, such as reading
// aloud. On Linux they live in Didirur/didirur.conf in the user's
// configuration folder (where QSettings keeps the user's files, so that
// QSettings::setPath moves it too), as "key=value" lines below [General];
// writing keeps every other line of the file as it was.
//
// The file is read or written only while it is a regular file or missing.
// A pipe, a device, a socket, a folder or a symbolic link there, whatever
// the link points to, is left alone and nothing is remembered, as when the
// folder cannot be written: a link is never followed, since writing through
// it would replace the file it names. A choice that cannot be stored is
// forgotten quietly; nothing here ever blocks.
namespace stored_choices {

// The stored value of `key`, if there is one. Keys are lower-case words.
std::optional<QString> Read(const QString& key);

// Stores one line of text under `key`, as it is; a value with a line break
// is not stored. The bytes that argument_text carries go into the file as
// those bytes, and Read gives them back so. Replaces the file as a whole,
// never writing into it in place.
void Write(const QString& key, const QString& value);

// On only when "true" is stored, as WriteSwitch(key, true) leaves it.
bool ReadSwitch(const QString& key);
void WriteSwitch(const QString& key, bool on);

// Where the choices are kept (on Windows in the registry, not a file).
QString Location();

} // namespace stored_choices
