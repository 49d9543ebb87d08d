/*
 * Checks how a list of vegetables is read from didirur.txt in the working directory: 20 characters
 * of name, 20 of second name, then one digit for the group. Most tests build such lines with Line
 * and Pad, write them as raw bytes and compare the filled table entry by entry. Two tests go one
 * step lower and watch ForEachLine split the bytes into numbered lines. The last one compares
 * ParseVegetableLine with a simple reference on random lines.
 */
#include "quiz/errors.h"
#include "quiz/utf8_text.h"
#include "quiz/vegetable_list.h"
#include "quiz/visible_text.h"
#include "support/child_process.h"
#include "support/standard_table.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

using quiz::ReadVegetableList;
using quiz::TDidirur;

namespace {

using testing_support::Pad;
constexpr auto Line = testing_support::ListLine;

class VegetableList : public InTempDir {
protected:
    // The table starts with empty names and group 0, so slots the file does not fill can be
    // checked against that. An exception is not caught here and fails the calling test.
    TDidirur Load(const std::string& bytes) {
        Write("didirur.txt", bytes);
        TDidirur table{};
        ReadVegetableList(table);
        return table;
    }
    // Loads, expects the given error text, and returns what stayed stored.
    TDidirur LoadFailing(const std::string& bytes, const std::string& message) {
        Write("didirur.txt", bytes);
        // The table is declared outside the try block, so entries stored before the exception are
        // still there to return.
        TDidirur table{};
        try {
            ReadVegetableList(table);
            ADD_FAILURE() << "no error for " << bytes;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        return table;
    }
};

void ExpectEntry(const quiz::TKnolli& k, const std::string& name, const std::string& alt,
                 int group) {
    EXPECT_EQ(k.Name, name);
    EXPECT_EQ(k.AltName, alt);
    EXPECT_EQ(k.Group, group);
}

} // namespace

TEST_F(VegetableList, ReadsTheColumns) {
    // Columns count characters, not bytes: Süßkartoffel has 12 characters in 14 bytes and gets 8
    // blanks, so its second column starts at byte 22.
    const auto t = Load(Line("Möhre", "Karotte", '1') + "\n" + Line("Süßkartoffel", "", '2') +
                        "\n" + Line("Pak Choi", "", '3'));
    ExpectEntry(t[0], "Möhre", "Karotte", 1);
    ExpectEntry(t[1], "Süßkartoffel", "", 2);
    ExpectEntry(t[2], "Pak Choi", "", 3); // last line without line end
    ExpectEntry(t[3], "", "", 0);
}

TEST_F(VegetableList, LineEndsBlankLinesAndByteOrderMark) {
    const std::string a = Line("Ab", "", '1'), b = Line("Bc", "", '2'), c = Line("Cd", "", '3'),
                      d = Line("De", "", '0');
    // LF, CR LF, lone CR, blank and whitespace-only lines; BOM before the first.
    const auto t =
        Load("\xEF\xBB\xBF" + a + "\r\n\r\n" + b + "\r" + "  \t \n\n" + c + "\n\r" + d + "\r\n");
    ExpectEntry(t[0], "Ab", "", 1);
    ExpectEntry(t[1], "Bc", "", 2);
    ExpectEntry(t[2], "Cd", "", 3);
    ExpectEntry(t[3], "De", "", 0);
    ExpectEntry(t[4], "", "", 0);
}

TEST_F(VegetableList, EmptyOrBlankFileLoadsNothing) {
    // The last literal is split after \x1A because A and b are hex digits and would otherwise join
    // the escape. Its Ctrl-Z comes first, so nothing is left to load.
    for (const std::string bytes : {"", "\n\n   \r\n\t",
                                    "\x1A"
                                    "Ab"}) {
        const auto t = Load(bytes);
        for (const auto& k : t)
            ExpectEntry(k, "", "", 0);
    }
}

TEST_F(VegetableList, CtrlZEndsTheFile) {
    const auto t = Load(Line("Ab", "", '1') + "\n" + Line("Bc", "", '2') + "\x1A" + "\n" +
                        "garbage that would fail");
    ExpectEntry(t[0], "Ab", "", 1);
    ExpectEntry(t[1], "Bc", "", 2); // the text before Ctrl-Z is still a line
    ExpectEntry(t[2], "", "", 0);
}

TEST_F(VegetableList, EntriesPastFiftyAreDroppedUnread) {
    std::string bytes;
    for (int i = 0; i < 50; ++i) {
        std::string name = "V";
        name += std::to_string(i);
        bytes += Line(name, "", '1') + "\n";
    }
    // These lines have no group digit and would raise a conversion error if parsed. That Load
    // returns shows that nothing past slot 49 is parsed.
    for (int i = 0; i < 10; ++i)
        bytes += "malformed\n";
    const auto t = Load(bytes);
    ExpectEntry(t[0], "V0", "", 1);
    ExpectEntry(t[49], "V49", "", 1);
}

TEST_F(VegetableList, CutsByCharactersAfterTrimming) {
    const auto t =
        Load("   " + Line("Möhre", "Karotte", '1') + "xyz\n" +          // indent and tail ignored
             "Abcdefghijklmnopqrstuvw" + std::string(17, ' ') + "2\n" + // name cut after 20
             "Ta\tb" + std::string(16, ' ') + Pad("", 20) + "3\n" +     // a tab is one character
             Line("Rübe\xE2\x80\xA6", "R\xE2\x80\xAF", '1') + "\n" +    // ellipsis trimmed
             "A\x80\xE2\x80" + std::string(36, ' ') + "2\n");           // broken bytes count each
    // The three leading blanks are trimmed before columns are counted, or the digit would be
    // character 44 instead of 41.
    ExpectEntry(t[0], "Möhre", "Karotte", 1);
    // 23 letters and 17 blanks make 40 characters: the first 20 letters fill the name, and u, v
    // and w run into the second column.
    ExpectEntry(t[1], "Abcdefghijklmnopqrst", "uvw", 2);
    ExpectEntry(t[2], "Ta\tb", "", 3);
    ExpectEntry(t[3], "Rübe", "R\xE2\x80\xAF", 1);
    EXPECT_EQ(t[4].Name, "A\x80\xE2\x80");
    EXPECT_EQ(t[4].Group, 2);
}

TEST_F(VegetableList, EveryLeadByteDecidesHowManyBytesACharacterTakes) {
    // Bytes inside a name and the characters they count as: C0-DF, E0-EF and
    // F0-F7 take one, two or three continuation bytes when those follow,
    // valid code point or not; F8-FF and stray continuations stand alone.
    struct Case {
        std::string bytes;
        std::size_t chars;
    };
    std::vector<Case> cases = {
        {"\xC0\x80", 1},
        {"\xC1\xBF", 1},
        {"\xC0\x80\x80", 2},
        {"\xC0"
         "A",
         2},
        {"\xE0\x80\x80", 1},
        {"\xED\xA0\x80", 1},
        {"\xE2\x82", 2},
        {"\xF0\x9F\xA5", 3},
        {"\xF4\x90\x80\x80", 1},
        {"\xF5\x80\x80\x80", 1},
        {"\xF7\xBF\xBF\xBF", 1},
        {"\x80\xBF", 2},
    };
    for (int lead = 0xF8; lead <= 0xFF; ++lead)
        cases.push_back({static_cast<char>(lead) + std::string(5, '\x80'), 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::string name = "A" + c.bytes + "B";
        // A and B add 2 to the count, so 18 - chars blanks fill the name column. For E2 82 that
        // makes 4 characters and 16 blanks; counted as 1, those two bytes would pull the Z of
        // Zweit into the name.
        const std::string line = name + std::string(18 - c.chars, ' ') + Pad("Zweit", 20) + "2";
        const auto t = Load(line);
        EXPECT_EQ(t[0].Name, name);
        EXPECT_EQ(t[0].AltName, "Zweit");
        EXPECT_EQ(t[0].Group, 2);
    }
}

TEST_F(VegetableList, EveryLineEndEndsALine) {
    // Lone CRs between letters too: trimming cannot hide a missed line end.
    struct Case {
        const char* name;
        std::string end;
    };
    const Case cases[] = {{"LF", "\n"},           {"CR LF", "\r\n"},     {"CR", "\r"},
                          {"LF CR", "\n\r"},      {"CR CR", "\r\r"},     {"CR LF CR", "\r\n\r"},
                          {"CR CR LF", "\r\r\n"}, {"CR LF LF", "\r\n\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text after the group digit is ignored, so a missed line end would swallow the next entry
        // instead of raising an error. A CR LF taken as two ends would not show here, as blank
        // lines store nothing; the numbering test below catches that.
        const auto t = Load(Line("Ab", "Cd", '1') + c.end + Line("Ef", "Gh", '2') + c.end +
                            Line("Ij", "", '3') + c.end);
        ExpectEntry(t[0], "Ab", "Cd", 1);
        ExpectEntry(t[1], "Ef", "Gh", 2);
        ExpectEntry(t[2], "Ij", "", 3);
        ExpectEntry(t[3], "", "", 0);
    }
}

TEST_F(VegetableList, LinesAreNumberedAsAnEditorShowsThem) {
    // The picture tool names problems by these numbers.
    Write("didirur.txt", "a\r\nb\rc\n\rd\r\r\ne\x1A"
                         "f");
    std::vector<std::pair<std::string, std::size_t>> lines;
    quiz::ForEachLine("didirur.txt", [&](std::string_view line, std::size_t number) {
        lines.emplace_back(line, number);
    });
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"a", 1}, {"b", 2}, {"c", 3}, {"", 4}, {"d", 5}, {"", 6}, {"e", 7}};
    EXPECT_EQ(lines, expected);
}

TEST_F(VegetableList, LinesOfAnyLengthLoad) {
    const auto t =
        Load(Line("Ab", "Cd", '1') + std::string(3'000'000, 'x') + "\n" + Line("Ef", "", '2'));
    ExpectEntry(t[0], "Ab", "Cd", 1);
    ExpectEntry(t[1], "Ef", "", 2);
}

TEST_F(VegetableList, BadGroupKeepsWhatWasRead) {
    struct Case {
        std::string line, message, name, alt;
    };
    // The first line is trimmed to Möhre, which leaves no digit at all. In the last, losing the
    // two leading blanks shifts the columns by two: Ka moves into the name, and the 1 becomes
    // character 39 and ends the second name.
    const Case cases[] = {
        {Pad("Möhre", 40), R"("" is an invalid integer)", "Möhre", ""}, // ends at 40
        {"Ab", R"("" is an invalid integer)", "Ab", ""},
        {Pad("Möhre", 20) + Pad("Karotte", 21) + "1", R"(" " is an invalid integer)", "Möhre",
         "Karotte"}, // digit in 42
        {Line("Ab", "", 'x'), R"("x" is an invalid integer)", "Ab", ""},
        {Line("Ab", "", '-'), R"("-" is an invalid integer)", "Ab", ""},
        {Pad("Ab", 40) + "ä", R"("ä" is an invalid integer)", "Ab", ""},
        {Line("  Möhre", "Karotte", '1'), R"("" is an invalid integer)",
         "Möhre" + std::string(13, ' ') + "Ka", "rotte" + std::string(13, ' ') + "1"}, // indented
    };
    for (const auto& c : cases) {
        const auto t = LoadFailing(
            Line("First", "", '1') + "\n" + c.line + "\n" + Line("Never", "", '1'), c.message);
        ExpectEntry(t[0], "First", "", 1);
        // Both names are stored before the digit is converted, so they stay; the group keeps its
        // initial 0.
        ExpectEntry(t[1], c.name, c.alt, 0);
        ExpectEntry(t[2], "", "", 0);
    }
}

TEST_F(VegetableList, GroupsOfEveryDigitAreStored) {
    const auto t = Load(Line("Null", "", '0') + "\n" + Line("Neun", "", '9'));
    EXPECT_EQ(t[0].Group, 0);
    EXPECT_EQ(t[1].Group, 9);
}

TEST_F(VegetableList, NamesAreEmptiedOnEntryGroupsKept) {
    Write("didirur.txt", Line("Ab", "", '1'));
    TDidirur t{};
    // The file fills only slot 0. Slot 1 starts out used to show that its names are cleared
    // although no line reaches it, while its group 3 stays.
    t[1] = {"Old", "Older", 3};
    ReadVegetableList(t);
    ExpectEntry(t[1], "", "", 3);
}

TEST_F(VegetableList, FileErrors) {
    TDidirur t{};
    try {
        ReadVegetableList(t);
        FAIL();
    } catch (const quiz::TextFileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // A directory opens but cannot be read: the system's own text.
    std::filesystem::create_directory(Dir() / "didirur.txt");
    try {
        ReadVegetableList(t);
        FAIL();
    } catch (const quiz::TextFileError& e) {
        EXPECT_STREQ(e.what(), std::strerror(EISDIR));
    }
}

TEST_F(VegetableList, UnreadableFileIsAccessDenied) {
    Write("didirur.txt", Line("Ab", "", '1'));
    ASSERT_EQ(chmod("didirur.txt", 0), 0);
    // Only the file refuses: the folder lets anyone through.
    ASSERT_EQ(chmod(Dir().c_str(), 0711), 0);
    // Root reads every file, so the load runs in a child that gives root up
    // first, as any parent at the computer would be.
    const auto run = testing_support::RunInChild(std::chrono::seconds(10), [] {
        // The child cannot skip the test itself, so it returns the reason with a marker in front,
        // and the parent looks for that marker before it compares the result.
        if (geteuid() == 0)
            if (const std::string why = testing_support::DropRoot(); !why.empty())
                return "skip: " + why;
        TDidirur t{};
        try {
            ReadVegetableList(t);
            return std::string("loaded");
        } catch (const quiz::TextFileError& e) {
            return std::string(e.what());
        }
    });
    ASSERT_TRUE(run.finished) << run.output;
    if (run.output.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << run.output;
    EXPECT_EQ(run.output, "Access denied");
}

TEST_F(VegetableList, ArbitraryBytesEitherLoadOrFailCleanly) {
    // Bytes biased towards line ends, blanks, digits and UTF-8 lead and
    // continuation bytes, where the loader's edge cases lie.
    const std::string alphabet =
        std::string("\r\n \t\x1A\x80\xBF\xC3\xE2\xF0\xF8\xEF\xBB\xBF", 14) + "01239aZ";
    // The fixed seed makes the same 300 files on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int file = 0; file < 300; ++file) {
        std::string bytes(random() % 400, ' ');
        for (char& c : bytes)
            c = random() % 4 == 0 ? alphabet[random() % alphabet.size()] : ' ';
        Write("didirur.txt", bytes);
        TDidirur t{};
        try {
            ReadVegetableList(t);
        } catch (const quiz::ConversionError&) {
        }
        // This is checked after a failed load too: a rejected digit must not leave a value outside
        // 0 to 9.
        for (const auto& k : t)
            EXPECT_TRUE(k.Group >= 0 && k.Group <= 9);
    }
}

TEST_F(VegetableList, LoadsFromAFolderWithUmlautsAndBlanks) {
    const auto folder = Dir() / "Gemüse Quiz";
    std::filesystem::create_directory(folder);
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the load.
    std::ofstream(folder / "didirur.txt", std::ios::binary) << Line("Möhre", "Karotte", '1');
    std::filesystem::current_path(folder);
    TDidirur t{};
    ReadVegetableList(t);
    std::filesystem::current_path(Dir());
    ExpectEntry(t[0], "Möhre", "Karotte", 1);
}

TEST_F(VegetableList, LineEndsAcrossReadBufferBoundaries) {
    // Long lines put a CR LF, a lone CR and a Ctrl-Z at every byte position
    // around the reader's buffer ends; each must still end exactly one line.
    for (const std::string end : {"\r\n", "\r", "\n\r"}) {
        for (std::size_t at = 65530; at < 65540; ++at) {
            // The list line is 41 bytes, so the padding makes the whole text exactly `at` bytes
            // long and the line end starts at that offset. At 65535 a CR LF has its CR as the last
            // byte of the first 64 KiB and its LF beyond.
            const std::string first = Line("Ab", "", '1') + std::string(at - 41, 'x');
            Write("didirur.txt", first + end + "B" + end + "\x1A" + "C");
            std::vector<std::string> lines;
            quiz::ForEachLine("didirur.txt", [&](std::string_view line, std::size_t number) {
                EXPECT_EQ(number, lines.size() + 1);
                lines.emplace_back(line);
            });
            // LF CR ends two lines each time and so adds an empty one after the first line and
            // after B. The last empty line is the one that Ctrl-Z ends.
            const std::vector<std::string> expected =
                end == "\n\r" ? std::vector<std::string>{first, "", "B", "", ""}
                              : std::vector<std::string>{first, "B", ""};
            EXPECT_EQ(lines, expected) << "line end at " << at;
        }
    }
}

TEST(ParseVegetableLine, CutsAsTheTrimmedLineCutByCharacters) {
    // The plain reading of the columns: trim the line, count characters.
    const auto reference = [](std::string_view raw, quiz::TKnolli& k) {
        namespace u = quiz::utf8;
        const std::string_view line = u::Trim(raw);
        // Both are byte offsets. Advance stops at the end of a short line, so neither offset
        // exceeds the line's size and substr returns an empty view instead of throwing.
        const std::size_t alt = u::Advance(line, 0, 20), group = u::Advance(line, alt, 20);
        k.Name = u::Trim(line.substr(0, alt));
        k.AltName = u::Trim(line.substr(alt, group - alt));
        const std::string_view digit = line.substr(group, u::Advance(line, group, 1) - group);
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9')
            throw quiz::ConversionError("\"" + quiz::VisibleText(digit) +
                                        "\" is an invalid integer");
        k.Group = digit[0] - '0';
    };
    // Returns the names along with the error, so that what is stored before a failed conversion is
    // compared too.
    const auto parse = [](const auto& how, std::string_view line) {
        quiz::TKnolli k;
        std::string error;
        try {
            how(line, k);
        } catch (const quiz::ConversionError& e) {
            error = e.what();
        }
        return std::tuple(k.Name, k.AltName, k.Group, error);
    };
    // Lines around 41 characters long, rich in what trimming and the UTF-8
    // counting rules treat specially.
    const std::string pieces[] = {
        " ",        "\t",   "a",    "7",        "\xC3\xA4",     "\xE2\x80\xA6",
        "\xC2\xA0", "\x80", "\xC2", "\xE2\x80", "\xEF\xBB\xBF", "\xE2\x80\xAF"};
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::string line;
        // A line gets 30 to 54 pieces, about two thirds of them drawn from the first four, which
        // are single characters. Neighbours may join: C2 followed by 80 becomes one character, and
        // one that trimming removes.
        for (int n = 30 + static_cast<int>(random() % 25); n > 0; --n)
            line += pieces[random() % 3 == 0 ? random() % std::size(pieces) : random() % 4];
        EXPECT_EQ(parse(quiz::ParseVegetableLine, line), parse(reference, line)) << line;
    }
}
