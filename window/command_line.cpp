/*
 * Turns argv into a decision, either start the quiz with these options or print something and end,
 * and later enters the chosen folder. Arguments() makes text of argv, Read() parses it against the
 * one table in Options(), and HelpText() is built from the same table, so parser and help can't
 * drift apart. A refused call comes back as a TCommandLine with start false, which Write() prints.
 * EnterFolder() is separate because it touches the file system, and it has one version for Windows
 * and one for POSIX.
 */
#include "window/command_line.h"

#include "window/argument_text.h"
#include "window/child_view_start.h"
#include "window/children/kind_option.h"
#include "window/read_aloud_start.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <QFileInfo>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace command_line {

namespace {

const QString kProgram = QStringLiteral("didirur");

QCommandLineOption Option(QStringList names, const char* description) {
    return QCommandLineOption(names, QString::fromUtf8(description));
}

// Qt's own options, which the application object reads from argv later on.
QCommandLineOption QtOption(const char* name, bool takesValue) {
    // A value name that is not empty is what makes an option take a value. Without it, the word
    // after -platform would be read as ORDNER.
    QCommandLineOption option(QString::fromLatin1(name), QString(),
                              takesValue ? QStringLiteral("x") : QString());
    // Read() accepts these options but doesn't evaluate them; undeclared, they would be refused as
    // unknown.
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// In the order the help lists them.
const std::vector<QCommandLineOption>& Options() {
    static const std::vector<QCommandLineOption> options{
        Option({"h", "help"}, "Zeigt diese Hilfe."),
        Option({"v", "version"}, "Zeigt die Versionsnummer."),
        ReadAloudOption(),
        Option({"vollbild"}, "Startet im Vollbild; F11 schaltet zurück."),
        ChildViewOption(),
        children::KindOption(),
        QtOption("platform", true),
        QtOption("platformpluginpath", true),
        QtOption("platformtheme", true),
        QtOption("plugin", true),
        QtOption("qwindowgeometry", true),
        QtOption("qwindowicon", true),
        QtOption("qwindowtitle", true),
        QtOption("display", true),
        QtOption("geometry", true),
        QtOption("style", true),
        QtOption("stylesheet", true),
        QtOption("session", true),
        QtOption("reverse", false),
        QtOption("widgetcount", false),
        QtOption("nograb", false),
        QtOption("dograb", false),
        QtOption("sync", false),
    };
    return options;
}

bool Listed(const QCommandLineOption& option) {
    return !(option.flags() & QCommandLineOption::HiddenFromHelp);
}

// Gives "-h, --help" for the names h and help: one letter gets one dash, longer names two.
QString OptionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? "-" : "--") + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += " " + option.valueName();
    return text;
}

// German throughout, which QCommandLineParser's own help is not.
QString HelpText() {
    QString text = QString::fromUtf8(
        "Aufruf: didirur [OPTIONEN] [ORDNER]\n"
        "\n"
        "Didirur – Gemüse-Bilderquiz für Kinder.\n"
        "\n"
        "Das Quiz liest die Liste didirur.txt und die Bilder im Unterordner pics/\n"
        "aus ORDNER, ohne Angabe aus dem Ordner, in dem es gestartet wird.\n"
        "\n"
        "Optionen:\n");
    // The first pass finds the widest names, the second pads to that width plus two. If "-v,
    // --version" is the widest with 13 characters, each description starts 15 characters after the
    // indent.
    qsizetype width = 0;
    for (const QCommandLineOption& option : Options())
        if (Listed(option))
            width = std::max(width, OptionNames(option).size());
    for (const QCommandLineOption& option : Options())
        if (Listed(option))
            text +=
                "  " + OptionNames(option).leftJustified(width + 2) + option.description() + "\n";
    text += QString::fromUtf8("\n"
                              "Rückgabewert: 2 bei falschem Aufruf oder einem ORDNER, der sich\n"
                              "nicht öffnen lässt; sonst 0.\n");
    return text;
}

// Leaves start false and out empty, so the complaint goes to stderr only.
TCommandLine Refuse(const QString& complaint) {
    TCommandLine line;
    line.exitCode = kBadCall;
    line.err = kProgram + ": " + complaint + "\n" + QString::fromUtf8("Hilfe: didirur --help\n");
    return line;
}

QString Quoted(const QString& text) {
    return QString::fromUtf8("»") + argument_text::Readable(text) + QString::fromUtf8("«");
}

// A path as the messages show it: a name too long for the system is cut in
// the middle, so that the message stays readable.
QString ShownPath(const QString& path) {
    constexpr qsizetype kHead = 60;
    constexpr qsizetype kTail = 40;
    const QString readable = argument_text::Readable(QDir::toNativeSeparators(path));
    // The cut form has 60 + 1 + 40 = 101 characters, so a path of up to 101 is shown whole;
    // cutting it would save nothing.
    if (readable.size() <= kHead + kTail + 1)
        return Quoted(readable);
    return Quoted(readable.left(kHead) + QString::fromUtf8("…") + readable.right(kTail));
}

// QCommandLineParser's other complaints, which come in English only.
QString InGerman(const QString& complaint) {
    // These patterns follow Qt's exact wording. A complaint that matches neither is passed on
    // unchanged, in English.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto match = missing.match(complaint); match.hasMatch())
        return QString::fromUtf8("Nach %1 fehlt ein Wert.").arg(Quoted(match.captured(1)));
    if (const auto match = unexpected.match(complaint); match.hasMatch())
        return QString::fromUtf8("%1 nimmt keinen Wert.").arg(Quoted(match.captured(1)));
    return complaint;
}

} // namespace

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
#ifdef _WIN32
        arguments << QString::fromLocal8Bit(argv[i]);
#else
        // EnterFolder() reverses this with ToBytes(), so the two conversions must stay a pair.
        arguments << argument_text::FromBytes(QByteArray(argv[i]));
#endif
    return arguments;
}

TCommandLine Read(const QStringList& arguments) {
    QCommandLineParser parser;
    // -platform and the like are single-dash words, as Qt spells them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option : Options())
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("ORDNER"), QString(), QStringLiteral("[ORDNER]"));
    // parse() only reports failure, whereas process() would print and end the program itself. A
    // bad option is refused even beside --help.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return Refuse(InGerman(parser.errorText()));
        const QString& name = unknown.first();
        // The parser gives the name without its dashes, so the arguments are searched to show it
        // as it was typed.
        const QString shown = arguments.contains("-" + name) ? "-" + name : "--" + name;
        return Refuse(QString::fromUtf8("Unbekannte Option ") + Quoted(shown) + ".");
    }
    TCommandLine line;
    // Help comes before version, and both before the folder count, so "--help a b" still prints
    // the help.
    if (parser.isSet(QStringLiteral("help"))) {
        line.out = HelpText();
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.out = kProgram + " " + QStringLiteral(DIDIRUR_VERSION) + "\n";
        return line;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return Refuse(QString::fromUtf8("Nur ein ORDNER ist möglich, angegeben sind %1.")
                          .arg(folders.size()));
    line.start = true;
    line.options.readAloud = parser.isSet(ReadAloudOption());
    line.options.fullScreen = parser.isSet(QStringLiteral("vollbild"));
    line.options.childView = parser.isSet(ChildViewOption());
    // Kept apart from an empty name: without --kind the field stays unset. Given twice, the last
    // value counts.
    if (parser.isSet(children::KindOption()))
        line.options.kind = parser.value(children::KindOption());
    if (!folders.isEmpty())
        line.options.folder = folders.first();
    return line;
}

#ifdef _WIN32

QString EnterFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = ShownPath(folder);
    if (!info.exists())
        return QString::fromUtf8("Den Ordner %1 gibt es nicht.").arg(shown);
    if (!info.isDir())
        return QString::fromUtf8("%1 ist kein Ordner.").arg(shown);
    // setCurrent() stands last, so the working folder changes only once the other checks have
    // passed.
    if (!info.isReadable() || !info.isExecutable() || !QDir::setCurrent(folder))
        return QString::fromUtf8("Der Ordner %1 lässt sich nicht öffnen (keine Leserechte?).")
            .arg(shown);
    return {};
}

#else

namespace {

// Why chdir refused the folder, for a person.
QString WhyNotEntered(const QByteArray& path, int error, const QString& shown) {
    struct stat seen {};
    switch (error) {
    case ENOENT:
        // lstat looks at the link itself, so it succeeds where the link exists but its target
        // doesn't.
        if (lstat(path.constData(), &seen) == 0 && S_ISLNK(seen.st_mode))
            return QString::fromUtf8("%1 verweist auf einen Ordner, den es nicht gibt.").arg(shown);
        return QString::fromUtf8("Den Ordner %1 gibt es nicht.").arg(shown);
    case ENOTDIR: {
        // A trailing slash makes stat fail on a plain file. With it removed, "didirur.txt/" is
        // reported as no folder, while "didirur.txt/pics" still fails and gets the message about
        // the way there.
        QByteArray named = path;
        while (named.size() > 1 && named.endsWith('/'))
            named.chop(1);
        if (stat(named.constData(), &seen) == 0)
            return QString::fromUtf8("%1 ist kein Ordner.").arg(shown);
        return QString::fromUtf8(
                   "Den Ordner %1 gibt es nicht: ein Teil des Weges dorthin ist kein Ordner.")
            .arg(shown);
    }
    case EACCES:
        return QString::fromUtf8("Der Ordner %1 lässt sich nicht öffnen: keine Berechtigung für "
                                 "ihn oder einen Ordner auf dem Weg dorthin.")
            .arg(shown);
    case ELOOP:
        return QString::fromUtf8("Der Ordner %1 lässt sich nicht öffnen: zu viele symbolische "
                                 "Verweise hintereinander, wohl eine Schleife.")
            .arg(shown);
    case ENAMETOOLONG:
        return QString::fromUtf8("Der Pfad %1 ist länger, als das System erlaubt.").arg(shown);
    default:
        // Both values go into one arg() call, so a "%2" within the path is not taken for the
        // placeholder.
        return QString::fromUtf8("Der Ordner %1 lässt sich nicht öffnen (Fehler des Systems: %2).")
            .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

// By the very bytes that were given: a name that is not UTF-8 stays the
// name it is.
QString EnterFolder(const QString& folder) {
    const QByteArray path = argument_text::ToBytes(folder);
    if (chdir(path.constData()) == 0)
        return {};
    // Saved at once, since building the message may make calls that overwrite errno.
    const int error = errno;
    return WhyNotEntered(path, error, ShownPath(folder));
}

#endif

void Write(const TCommandLine& line) {
    std::fputs(line.out.toLocal8Bit().constData(), stdout);
    std::fputs(line.err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
}

void WriteError(const QString& message) {
    // Adds the same prefix as Refuse(), so messages such as EnterFolder()'s are passed in without
    // it.
    std::fputs((kProgram + ": " + message + "\n").toLocal8Bit().constData(), stderr);
}

} // namespace command_line
