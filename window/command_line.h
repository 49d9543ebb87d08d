#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line, read before the application object exists, so
// that help, version and bad input need no display and open no window.
namespace command_line {

// What the quiz is started with. A new option gets a field here, an entry in
// Options() and a line in Read().
struct TStartOptions {
    // None: the working folder, as without any argument.
    std::optional<QString> folder;
    bool readAloud = false;      // --vorlesen
    bool fullScreen = false;     // --vollbild
    bool childView = false;      // --kinder
    std::optional<QString> kind; // --kind NAME
};

struct TCommandLine {
    // False: end at once with exitCode, after writing out and err.
    bool start = false;
    int exitCode = 0;
    QString out; // for stdout
    QString err; // for stderr
    TStartOptions options;
};

// The exit code for a wrong call or a folder that cannot be entered.
inline constexpr int kBadCall = 2;

// argv as text, argv[0] first.
QStringList Arguments(int argc, char** argv);

// Reads the arguments (argv[0] first); touches no file.
TCommandLine Read(const QStringList& arguments);

// Makes the folder the working folder; on failure returns the German
// message and leaves the working folder as it was.
QString EnterFolder(const QString& folder);

// Writes out and err of a command line that does not start the quiz.
void Write(const TCommandLine& line);
// Writes "didirur: <message>" to stderr.
void WriteError(const QString& message);

} // namespace command_line
