// The list file: only a regular file of a sensible size is read, and a
// message keeps every character of what it quotes.
#include "support.h"

#include "quiz/errors.h"
#include "quiz/vegetable_list.h"
#include "support/standard_table.h"

#include <unistd.h>

namespace hostile {
namespace {

std::string LoadList(const std::string& path) {
    quiz::TDidirur table{};
    try {
        quiz::ReadVegetableFile(path, table);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(loaded)";
}

using List = TempFolderTest;

TEST_F(List, PipeFolderDeviceOrSocketUnderTheListsNameFailsAtOnce) {
    for (const auto& [kind, reason] : SpecialCases()) {
        const fs::path folder = Dir() / SpecialName(kind);
        fs::create_directory(folder);
        MakeSpecial(kind, folder / "didirur.txt");
        // Through the quiz's own entry point, from the working directory.
        const TMeasured m = InChild(
            [&] {
                fs::current_path(folder);
                quiz::TDidirur table{};
                try {
                    quiz::ReadVegetableList(table);
                } catch (const quiz::TextFileError& error) {
                    return std::string(error.what());
                }
                return std::string("(loaded)");
            },
            std::chrono::seconds(5));
        EXPECT_EQ(m.result, reason) << SpecialName(kind);
        EXPECT_LT(m.milliseconds, 1000) << SpecialName(kind);
    }
}

TEST_F(List, ListOverSixtyFourMebibytesIsRefusedUnread) {
    const fs::path path = Dir() / "didirur.txt";
    WriteFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), (64 << 20) + 1), 0); // sparse: costs no disk
    const TMeasured m = InChild([&] { return LoadList(path.string()); });
    EXPECT_EQ(m.result, "Datei zu groß: eine Liste hat höchstens 64 MiB");
    EXPECT_LT(m.extraKiB, 16 * 1024);
}

// The bound is 64 MiB to the byte: a list of 50 lines followed by what the
// loader reads past them loads at exactly that size, one byte more is refused.
TEST_F(List, ListOfSixtyFourMebibytesToTheByteLoads) {
    const fs::path path = Dir() / "didirur.txt";
    const std::pair<off_t, const char*> cases[] = {
        {off_t{64} << 20, "(loaded)"},
        {(off_t{64} << 20) + 1, "Datei zu groß: eine Liste hat höchstens 64 MiB"},
    };
    for (const auto& [size, verdict] : cases) {
        WriteFile(path, testing_support::ListText(testing_support::StandardTable()));
        ASSERT_EQ(truncate(path.c_str(), size), 0); // the rest sparse: costs no disk
        const TMeasured m = InChild([&] { return LoadList(path.string()); });
        EXPECT_EQ(m.result, verdict) << size;
    }
}

// A pseudo-file says its size is 0 and reads on without end.
TEST_F(List, ListThatReadsOnPastSixtyFourMebibytesIsRefused) {
    const fs::path path = Dir() / "didirur.txt";
    fs::create_symlink("/proc/self/pagemap", path);
    const TMeasured m = InChild([&] { return LoadList(path.string()); });
    EXPECT_EQ(m.result, "Datei zu groß: eine Liste hat höchstens 64 MiB");
    // It has no line end, so up to the bound is held as one line (twice that
    // while the line grows, more under the sanitizers); unbounded, it would
    // be read until memory ran out.
    EXPECT_LT(m.extraKiB, 256 * 1024);
}

// A NUL as the group digit with a kept character after it: the message used
// to end at the NUL, so that the box showed only `".`.
TEST_F(List, ControlCharacterInTheGroupColumnIsShownInTheMessage) {
    const std::string name = std::string("Kürbis") + std::string(14, ' ');
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\0", 1), "\"\\0\" is an invalid integer"},
        {"\x1B", "\"\\x1B\" is an invalid integer"},
        {"\xC2\x85", "\"\\u0085\" is an invalid integer"},
        {"x", "\"x\" is an invalid integer"},
    };
    for (const auto& [group, message] : cases) {
        const fs::path path = Dir() / "didirur.txt";
        WriteFile(path, name + std::string(20, ' ') + group + "x\n");
        EXPECT_EQ(LoadList(path.string()), message);
    }
}

} // namespace
} // namespace hostile
