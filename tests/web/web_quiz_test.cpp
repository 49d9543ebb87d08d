#include "play/screen_texts.h"
#include "quiz/vegetable_list.h"
#include "support/standard_table.h"
#include "support/temp_dir.h"
#include "web/list_bytes.h"
#include "web/seeded_random.h"
#include "web/web_quiz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::ListLine;
using testing_support::ListText;
using testing_support::StandardTable;

struct TLoaded {
    quiz::TDidirur table{};
    std::string error; // the loader's message, empty when it loaded
};

template <typename Source> TLoaded Load(Source source) {
    TLoaded loaded;
    // Groups survive a load; a table of nines shows any the list left alone.
    for (quiz::TKnolli& entry : loaded.table)
        entry.Group = 9;
    try {
        quiz::ReadVegetableFile(source(), loaded.table);
    } catch (const std::runtime_error& error) {
        loaded.error = error.what();
    }
    return loaded;
}

void ExpectSame(const TLoaded& fromBytes, const TLoaded& fromFile) {
    EXPECT_EQ(fromBytes.error, fromFile.error);
    for (std::size_t i = 0; i < quiz::kVegetableCount; ++i) {
        EXPECT_EQ(fromBytes.table[i].Name, fromFile.table[i].Name) << i;
        EXPECT_EQ(fromBytes.table[i].AltName, fromFile.table[i].AltName) << i;
        EXPECT_EQ(fromBytes.table[i].Group, fromFile.table[i].Group) << i;
    }
}

} // namespace

using ListBytes = TempFolderTest;

// The bytes go through the loader as a file does, so every list and every
// fault gives the same table and the same message.
TEST_F(ListBytes, LoadAsTheSameFileWould) {
    const std::string big(70 * 1024, 'a'); // a line across the read buffer's end
    const std::string cases[] = {
        ListText(StandardTable()),
        "",
        "\r\n \r\n\t\n",
        ListLine("Möhre", "Karotte", '1') + "\r" + ListLine("Rübe", "", '2') + "\n\x1A" +
            ListLine("Kohl", "", 'x'),
        ListLine("M\xF6hre", "\xC3", '1') + "\n",        // broken UTF-8 kept as it is
        ListLine("Möhre", "Karotte", 'x') + "\n",        // bad group after both names
        ListLine("Möhre", "Karotte", '\t') + "\n",       // a control written out
        "Möhre\n",                                       // no group at all
        big + "\r\n" + ListLine("Kohl", "", '3') + "\r", // a long first name, CR at the end
        ListText(StandardTable()) + ListText(StandardTable()) + "x", // past fifty unread
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 60));
        const std::filesystem::path path = Dir() / "didirur.txt";
        testing_support::WriteFile(path, bytes);
        ExpectSame(Load([&] { return web::OpenListBytes(bytes); }),
                   Load([&] { return quiz::OpenRegularFile(path.string()); }));
    }
}

TEST_F(ListBytes, MissingAndOversizedListsGiveTheFilesMessages) {
    const std::filesystem::path missing = Dir() / "didirur.txt";
    ExpectSame(Load([] { return web::MissingList(); }),
               Load([&] { return quiz::OpenRegularFile(missing.string()); }));

    // Sparse on disk: the loader refuses it by its size before reading.
    const std::uint64_t tooLarge = (64u << 20) + 1;
    const std::filesystem::path large = Dir() / "large.txt";
    testing_support::WriteFile(large, "");
    std::filesystem::resize_file(large, tooLarge);
    const std::string bytes(tooLarge, ' ');
    const TLoaded fromBytes = Load([&] { return web::OpenListBytes(bytes); });
    EXPECT_NE(fromBytes.error, "");
    ExpectSame(fromBytes, Load([&] { return quiz::OpenRegularFile(large.string()); }));
}

TEST(SeededRandom, DrawsFollowFromTheStandardEngineAlone) {
    // std::mt19937 seeded with 5489 starts 3499211612, 581869302, 3890346734,
    // 3586334585, 545404204 on every library; these are their remainders.
    const quiz::RandomSource random = web::SeededRandom(5489);
    for (const int expected : {12, 2, 34, 35, 4})
        EXPECT_EQ(random(50), expected);

    const quiz::RandomSource again = web::SeededRandom(77), other = web::SeededRandom(78);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        const int n = 1 + i % 50;
        const int value = again(n);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, n);
        same += value == other(n);
    }
    EXPECT_LT(same, 50) << "another seed draws nearly the same";
}

TEST(WebQuiz, ErrorsComeBackAsTheCoresMessages) {
    web::TWebQuiz quiz(1);
    EXPECT_EQ(quiz.LoadMissingList(), "File not found");
    EXPECT_EQ(quiz.LoadListBytes(ListLine("Möhre", "", 'x')), "\"x\" is an invalid integer");

    // Eight of group 1: the asked one and seven others fill no eight slots.
    quiz::TDidirur full = StandardTable();
    for (std::size_t i = 8; i < full.size(); ++i)
        full[i].Group = 2;
    ASSERT_EQ(quiz.LoadListBytes(ListText(full)), "");
    quiz.SelectGroup(1);
    quiz.NewQuiz();
    EXPECT_EQ(quiz.Frage().Error, "Die Gemüseliste enthält zu wenige Gemüse für diese Gruppe.");
}

TEST(WebQuiz, ASlotOutsideTheEightIsNoAnswer) {
    web::TWebQuiz quiz(3);
    ASSERT_EQ(quiz.LoadListBytes(ListText(StandardTable())), "");
    quiz.SelectGroup(1);
    quiz.NewQuiz();
    const web::TDrawnQuestion drawn = quiz.Frage();
    ASSERT_EQ(drawn.Error, "");
    quiz.QuestionShown();
    for (const int slot : {-1, quiz::kSlotCount, 1 << 30})
        EXPECT_FALSE(quiz.Answer(slot).judged) << slot;
    // The question still waits for its answer.
    const play::TAnswerScreen answer = quiz.Answer(drawn.Screen.loads.back().slot);
    EXPECT_TRUE(answer.judged);
    EXPECT_TRUE(answer.correct);
    EXPECT_TRUE(quiz.Screen().frameShown);
}

// The page's stars text must read as the window's "%1 von %2 richtig" filled
// by QString::arg, with numbers of more than one digit too.
TEST(StarsText, FillsRightAndTotalInTheirPlaces) {
    EXPECT_EQ(play::StarsText(3, 5), "3 von 5 richtig");
    EXPECT_EQ(play::StarsText(0, 0), "0 von 0 richtig");
    EXPECT_EQ(play::StarsText(10, 12), "10 von 12 richtig");
}
