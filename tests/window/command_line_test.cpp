// The command line as the quiz reads it, before any window exists.
#include "window/command_line.h"

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "window/argument_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// One call and what it must lead to. When `start` is false, only the exit code and the error text
// are checked, and the remaining fields do not count.
struct Case {
    QStringList arguments;
    bool start;
    int exitCode;
    bool readAloud;
    bool fullScreen;
    const char* folder; // nullptr: none given
};

} // namespace

TEST(CommandLine, OptionsAndFolderReachTheStart) {
    // With `-platform offscreen` the value belongs to Qt's option and must not be taken for the
    // folder. A value for a plain switch and a second folder are both refused as a bad call.
    const Case cases[] = {
        {{"didirur"}, true, 0, false, false, nullptr},
        {{"didirur", "--vorlesen"}, true, 0, true, false, nullptr},
        {{"didirur", "--vollbild"}, true, 0, false, true, nullptr},
        {{"didirur", "--vollbild", "--vorlesen", "Klasse 2"}, true, 0, true, true, "Klasse 2"},
        {{"didirur", "-platform", "offscreen", "--vollbild"}, true, 0, false, true, nullptr},
        {{"didirur", "--help"}, false, 0, false, false, nullptr},
        {{"didirur", "--vollbil"}, false, command_line::kBadCall, false, false, nullptr},
        {{"didirur", "--vorlesen=ja"}, false, command_line::kBadCall, false, false, nullptr},
        {{"didirur", "a", "b"}, false, command_line::kBadCall, false, false, nullptr},
    };
    for (const Case& c : cases) {
        const QString shown = c.arguments.join(u' ');
        const command_line::TCommandLine line = command_line::Read(c.arguments);
        EXPECT_EQ(line.start, c.start) << shown.toStdString();
        EXPECT_EQ(line.exitCode, c.exitCode) << shown.toStdString();
        if (!line.start) {
            // Holds in both directions: `--help` ends with 0 and no error text, while a bad call
            // must come with a reason.
            EXPECT_EQ(line.exitCode == 0, line.err.isEmpty()) << shown.toStdString();
            continue;
        }
        EXPECT_EQ(line.options.readAloud, c.readAloud) << shown.toStdString();
        EXPECT_EQ(line.options.fullScreen, c.fullScreen) << shown.toStdString();
        EXPECT_EQ(line.options.folder.has_value(), c.folder != nullptr) << shown.toStdString();
        if (c.folder) {
            EXPECT_EQ(line.options.folder->toStdString(), c.folder);
        }
    }
}

namespace {

namespace fs = std::filesystem;

// The working folder's name as the system has it, byte for byte.
std::string WorkingFolderBytes() {
    // The buffer is fixed. If the path does not fit or cannot be read, `getcwd` fails and the
    // result is empty, which matches no folder a test expects.
    std::string name(8192, '\0');
    if (getcwd(name.data(), name.size()) == nullptr)
        return {};
    // Cuts the string at the terminating zero; otherwise the padding would make it unequal to the
    // same path.
    name.resize(std::strlen(name.c_str()));
    return name;
}

// Reads argv as main gets it, bytes and all.
command_line::TCommandLine ReadArgv(std::vector<std::string> words) {
    // The pointers lead into `words`, which is this function's own copy and lives until `Read` has
    // returned. The list must not change once its addresses are taken.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // `argv` ends with a null pointer as in `main`, and that pointer is not counted in the number
    // of arguments.
    argv.push_back(nullptr);
    return command_line::Read(command_line::Arguments(static_cast<int>(words.size()), argv.data()));
}

// Enters what the command line names, as main does; "" when it got there.
QString EnterGiven(std::vector<std::string> words) {
    const command_line::TCommandLine line = ReadArgv(std::move(words));
    // This text is neither empty nor one of the expected messages, so a call that never got as far
    // as a folder cannot pass for a success or a proper refusal.
    if (!line.start || !line.options.folder)
        return QStringLiteral("not started on a folder");
    return command_line::EnterFolder(*line.options.folder);
}

// The tests give relative names for entries they create under `Dir()`, so that folder has to be
// the working folder when a case starts.
class FolderGiven : public InTempDir {};

} // namespace

TEST_F(FolderGiven, ANameThatIsNotUtf8IsOpenedByItsOwnBytes) {
    // "März" and "Möhre" in Latin-1, and a name that only starts a UTF-8 character.
    for (const std::string name : {"M\xe4rz", "-M\xf6hre", "Mais\xc3"})
        fs::create_directory(Dir() / name);
    // The same kind of name is given relative, as a full path, after `--` and behind a Qt option.
    // The name that starts with a dash needs the `--`, or it would be read as an option.
    const struct {
        std::vector<std::string> words;
        std::string entered;
    } cases[] = {
        {{"didirur", "M\xe4rz"}, "M\xe4rz"},
        {{"didirur", "--vollbild", (Dir() / "M\xe4rz").string()}, "M\xe4rz"},
        {{"didirur", "--", "-M\xf6hre"}, "-M\xf6hre"},
        {{"didirur", "-platform", "offscreen", "Mais\xc3"}, "Mais\xc3"},
    };
    for (const auto& c : cases) {
        // An empty message means the folder was entered. Otherwise the test stops, because
        // comparing the working folder would tell nothing.
        ASSERT_EQ(EnterGiven(c.words), QString()) << c.entered;
        EXPECT_EQ(WorkingFolderBytes(), (Dir() / c.entered).string());
        // Goes back, since the next relative name would otherwise be looked up inside the folder
        // just entered.
        fs::current_path(Dir());
    }
    // Shown with a stand-in for the byte that is no character.
    EXPECT_EQ(EnterGiven({"didirur", "J\xe4nner"}),
              QString::fromUtf8("Den Ordner »J\xef\xbf\xbdnner« gibt es nicht."));
    EXPECT_EQ(WorkingFolderBytes(), Dir().string());
}

TEST_F(FolderGiven, AFolderThatCannotBeEnteredIsRefusedForItsRealReason) {
    testing_support::WriteFile(Dir() / "datei", "x");
    // The first argument is the target. `verweis` thus points to something that does not exist,
    // and `schleife` below points to itself.
    fs::create_symlink("nirgends", Dir() / "verweis");
    fs::create_symlink("schleife", Dir() / "schleife");
    // Too long as a single name on the usual file systems, whose limit is 255 bytes. The path
    // built next has short parts and is too long only as a whole: 715 times 7 characters are 5005.
    const std::string tooLongName(300, 'a');
    std::string tooLongPath;
    while (tooLongPath.size() < 5000)
        tooLongPath += "ordner/";
    // The empty name still counts as a folder given and gets its own refusal. Overlong paths are
    // shortened in the message: of the 5005 characters the first 60 and the last 40 remain around
    // an ellipsis.
    const struct {
        std::string folder;
        const char* message;
    } cases[] = {
        {"fehlt", "Den Ordner »fehlt« gibt es nicht."},
        {"", "Den Ordner »« gibt es nicht."},
        {"verweis", "»verweis« verweist auf einen Ordner, den es nicht gibt."},
        {"datei", "»datei« ist kein Ordner."},
        {"datei/", "»datei/« ist kein Ordner."},
        {"datei/unter",
         "Den Ordner »datei/unter« gibt es nicht: ein Teil des Weges dorthin ist kein Ordner."},
        {"schleife/", "Der Ordner »schleife/« lässt sich nicht öffnen: zu viele symbolische "
                      "Verweise hintereinander, wohl eine Schleife."},
        {tooLongName, "Der Pfad »aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…"
                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa« ist länger, als das System "
                      "erlaubt."},
        {tooLongPath, "Der Pfad »ordner/ordner/ordner/ordner/ordner/ordner/ordner/ordner/ordn…"
                      "dner/ordner/ordner/ordner/ordner/ordner/« ist länger, als das System "
                      "erlaubt."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnterGiven({"didirur", c.folder}), QString::fromUtf8(c.message))
            << c.folder.substr(0, 40);
        // Checks that a refusal moves nothing, which also means the next case starts from the same
        // folder.
        EXPECT_EQ(WorkingFolderBytes(), Dir().string()) << "left as it was";
    }
}

TEST_F(FolderGiven, AFolderWithoutTheRightToEnterItSaysSo) {
    fs::create_directory(Dir() / "zu");
    // Keeps the outer folder passable for whatever user the child becomes, so that the refusal
    // comes from `zu`.
    fs::permissions(Dir(), fs::perms::all);
    fs::permissions(Dir() / "zu", fs::perms::none);
    // Root may enter anything: the test gives it up in a child of its own.
    const testing_support::TChildRun run =
        testing_support::RunInChild(std::chrono::seconds(10), []() -> std::string {
            if (geteuid() == 0) {
                // `DropRoot` returns the reason when it fails. The prefix carries it out through
                // the child's output, because skipping has to happen in the parent.
                if (const std::string why = testing_support::DropRoot(); !why.empty())
                    return "skip: " + why;
            }
            // The child inherits the working folder, so the relative name still finds `zu`.
            return EnterGiven({"didirur", "zu"}).toStdString();
        });
    ASSERT_TRUE(run.finished) << run.output;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the prefix.
    if (run.output.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << run.output;
    EXPECT_EQ(run.output, "Der Ordner »zu« lässt sich nicht öffnen: keine Berechtigung für ihn "
                          "oder einen Ordner auf dem Weg dorthin.");
}

TEST(ArgumentText, GivesEveryByteBackAndUtf8AsItReads) {
    // The invalid cases differ in kind: a lone Latin-1 byte, an encoded surrogate, a cut-off
    // sequence, an overlong form and bytes that start no character.
    const struct {
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"Klasse 2", true},
        {"Gem\xc3\xbcse", true},
        {"\xf0\x90\x82\x80", true}, // U+10080: its low surrogate lies in the carried range
        {"M\xe4rz", false},
        {"\xed\xb2\x80", false}, // U+DC80 itself, written as UTF-8
        {"\xc3", false},
        {"\xc0\xaf", false}, // "/" too long
        {"\xff\xfe\x80", false},
    };
    for (const auto& c : cases) {
        const QString text = argument_text::FromBytes(c.bytes);
        // The way back must give the same bytes whether or not they are valid UTF-8.
        EXPECT_EQ(argument_text::ToBytes(text), c.bytes) << c.bytes.toHex().toStdString();
        // Valid UTF-8 must read exactly as Qt decodes it. For the rest `text` still carries the
        // odd bytes, and only the form made for display has to show the replacement character.
        if (c.utf8) {
            EXPECT_EQ(text, QString::fromUtf8(c.bytes));
        } else {
            EXPECT_TRUE(argument_text::Readable(text).contains(QChar::ReplacementCharacter));
        }
    }
}
