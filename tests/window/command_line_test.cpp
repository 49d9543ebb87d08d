// The command line as the quiz reads it, before any window exists.
#include "window/command_line.h"

#include <gtest/gtest.h>

namespace {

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
