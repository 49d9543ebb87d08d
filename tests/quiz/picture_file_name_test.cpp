/*
 * Checks that a vegetable's name becomes a lower-case .jpg name in the pics folder of the current
 * directory. The expected paths are built from the temporary folder, so the function has to find
 * the working directory itself.
 */
#include "quiz/picture_file_name.h"
#include "support/temp_dir.h"

using quiz::PictureFileName;

using PictureFileNameTest = InTempDir;

TEST_F(PictureFileNameTest, TransliteratesTheNameOnly) {
    struct Case {
        std::string name, file;
    };
    // The é stays, unlike umlauts and sharp s. The explicit length 5 keeps the NUL byte inside the
    // last name.
    const Case cases[] = {
        {"Möhre", "moehre.jpg"},
        {"Rote Bete", "rote_bete.jpg"},
        {"Süßkartoffel", "suesskartoffel.jpg"},
        {"Ölrettich", "oelrettich.jpg"},
        {"ÄÖÜ", "aeoeue.jpg"},
        {"\xE1\xBA\x9E"
         "e",
         "sse.jpg"}, // capital sharp s
        {"Pak Choi", "pak_choi.jpg"},
        {"Kohl_2 Nr 7", "kohl_2_nr_7.jpg"},
        {"Rote  Bete", "rote__bete.jpg"},
        {"Chicorée", "chicorée.jpg"},
        {"", ".jpg"},
        {"../../etc/x", ".._.._etc_x.jpg"}, // never a separator
        {"a\\b", "a_b.jpg"},
        {std::string("ab\0cd", 5), "ab_cd.jpg"},
    };
    const std::string pics = Dir().string() + "/pics/";
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileName(c.name), pics + c.file) << c.name;
}

TEST_F(PictureFileNameTest, FollowsTheWorkingDirectoryAndLeavesItAlone) {
    const auto folder = Dir() / "Gemüse Quiz";
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    // The folder keeps its ü and its space; only the vegetable's name is rewritten.
    EXPECT_EQ(PictureFileName("Möhre"), folder.string() + "/pics/moehre.jpg");
    std::filesystem::current_path(Dir());
}
