/*
 * Gives the tool's check command picture sets with one deliberate fault each and looks for the
 * expected pieces in its report. A case starts from a valid set in memory, changes it, writes it
 * to the test's folder and runs the tool there. Further tests cover unusual sets that must pass,
 * compare the check's verdict on a JPEG with that of the quiz's own decoder, and pin the exit
 * codes: 0 for a sound set, 1 for a faulty or missing one, 2 for a wrong call.
 */
#include "fixtures.h"

#include "pictures/picture_loader.h"
#include "quiz/picture_file_name.h"
#include "tools/picture_file.h"

#include <QBuffer>
#include <QImageWriter>

#include <functional>

namespace {

// One case of the table below. breakIt changes the set before it is written to disk, so it can
// alter lines and pictures freely; every string in expected must then occur in the report.
struct TBrokenSet {
    const char* what;
    std::function<void(TDataSet&)> breakIt;
    std::vector<std::string> expected; // pieces of the report
};

void SetGroup(TDataSet& set, std::size_t index, char group) {
    set.lines[index].back() = group;
}

// Fixture lines are "Rübe NN" (the number at byte 6), "Sorte NN" on odd lines.
const TBrokenSet kBrokenSets[] = {
    {"name indented inside its column",
     [](TDataSet& s) { s.lines[2] = "  " + s.lines[2].erase(s.lines[2].find("   "), 2); },
     {"didirur.txt, Zeile 3, Spalte 43:", "steht in Spalte 41", "mit 2 Leerzeichen beginnt"}},
    {"group digit one column too far left",
     [](TDataSet& s) { s.lines[4].erase(s.lines[4].find("   "), 1); },
     {"didirur.txt, Zeile 5, Spalte 41:", "steht in Spalte 40, 1 Zeichen zu weit links"}},
    {"group digit missing",
     [](TDataSet& s) { s.lines[5].pop_back(); },
     {"didirur.txt, Zeile 6, Spalte 41:", "Gruppenziffer (1, 2 oder 3) fehlt",
      "endet schon in Spalte 7."}},
    {"tab instead of blanks",
     [](TDataSet& s) { s.lines[6] = "Rübe 07\tSorte 07\t1"; },
     {"didirur.txt, Zeile 7, Spalte 41:", "In Spalte 8 steht ein Tabulator"}},
    {"tab that shifts the group digit",
     [](TDataSet& s) { s.lines[6].replace(s.lines[6].find("Sorte"), 0, "\t"); },
     {"didirur.txt, Zeile 7, Spalte 41:", "steht in Spalte 42, 1 Zeichen zu weit rechts",
      "In Spalte 21 steht ein Tabulator"}},
    {"list saved as Latin-1",
     [](TDataSet& s) { s.lines[7].replace(1, 2, "\xFC"); },
     {"didirur.txt, Zeile 8, Spalte 2: Ungültiges UTF-8 (Byte 0xFC)"}},
    {"second name slipped into the name column",
     [](TDataSet& s) { s.lines[8] = "Rübe 09           Sorte 09              1"; },
     {"didirur.txt, Zeile 9, Spalte 21: Name und zweiter Name stoßen ohne Lücke aneinander "
      "(»Rübe 09           So« | »rte 09"}},
    {"second name inside the name column",
     [](TDataSet& s) { s.lines[8] = "Rübe 09   Sorte 09                      1"; },
     {"pics/ruebe_09___sorte_09.jpg: fehlt (Bild zu »Rübe 09   Sorte 09«, Zeile 9). Der Name "
      "»Rübe 09   Sorte 09« enthält mehrere Leerzeichen hintereinander",
      "pics/ruebe_09.jpg: Kein Eintrag der Liste benutzt"}},
    {"text after the group digit",
     [](TDataSet& s) { s.lines[9] += "2"; },
     {"didirur.txt, Zeile 10, Spalte 42: Nach der Gruppenziffer steht noch »2«"}},
    {"missing picture",
     [](TDataSet& s) { s.pictures.erase("ruebe_07.jpg"); },
     {"pics/ruebe_07.jpg: fehlt (Bild zu »Rübe 07«, Zeile 7)."}},
    {"picture named with capitals",
     [](TDataSet& s) {
         // The comma keeps the order: the bytes are copied to the new name before the old one is
         // erased. On a case-sensitive file system the set now both lacks a picture and has one
         // too many, hence the several expected pieces.
         s.pictures["Ruebe_07.JPG"] = s.pictures["ruebe_07.jpg"], s.pictures.erase("ruebe_07.jpg");
     },
     {"pics/ruebe_07.jpg: fehlt", "Es gibt »Ruebe_07.JPG«",
      "pics/Ruebe_07.JPG: Kein Eintrag der Liste benutzt"}},
    {"PNG named .jpg",
     [](TDataSet& s) { s.pictures["ruebe_08.jpg"] = ImageBytes(Filled(24, 24, Qt::green), "PNG"); },
     {"pics/ruebe_08.jpg: ist kein JPEG, sondern ein PNG-Bild"}},
    {"cut-off JPEG",
     [](TDataSet& s) {
         std::string& bytes = s.pictures["ruebe_09.jpg"];
         // 120 × 120 stays within the allowed 250 × 250, so the size gives no cause for complaint.
         // The colour formulas stay below 256: x ^ y is at most 127 here, doubled 254.
         QImage noisy(120, 120,
                      QImage::Format_RGB32); // so that the cut falls into the picture data
         for (int y = 0; y < 120; ++y)
             for (int x = 0; x < 120; ++x)
                 noisy.setPixel(x, y, qRgb(x * 2, (x * y) % 256, (x ^ y) * 2));
         bytes = ImageBytes(noisy, "JPEG");
         // Half the bytes keep the start of the file, so it is still recognised as a JPEG and must
         // be reported as damaged, not as another format.
         bytes.resize(bytes.size() / 2);
     },
     {"pics/ruebe_09.jpg: ist ein beschädigtes oder unvollständiges JPEG"}},
    {"picture too large",
     [](TDataSet& s) {
         s.pictures["ruebe_10.jpg"] = ImageBytes(Filled(300, 200, Qt::red), "JPEG");
     },
     {"pics/ruebe_10.jpg: ist 300 × 200 Pixel groß, erlaubt sind höchstens 250 × 250"}},
    {"picture one pixel too wide",
     [](TDataSet& s) {
         // The smallest excess: a width of 251 is refused while the height of 250 is just allowed.
         // This catches a limit that is off by one.
         s.pictures["ruebe_10.jpg"] = ImageBytes(Filled(251, 250, Qt::red), "JPEG");
     },
     {"pics/ruebe_10.jpg: ist 251 × 250 Pixel groß"}},
    {"JPEG whose header claims 60000 x 60000",
     [](TDataSet& s) {
         // The file itself stays small and only its stated size grows. At four bytes a pixel,
         // 60000 × 60000 would take 14.4 GB, so the size has to be judged before any pixels are
         // decoded.
         s.pictures["ruebe_12.jpg"] = WithClaimedSize(s.pictures["ruebe_12.jpg"], 60000, 60000);
     },
     {"pics/ruebe_12.jpg: ist 60000 × 60000 Pixel groß, erlaubt sind höchstens 250 × 250"}},
    {"CMYK JPEG",
     [](TDataSet& s) { s.pictures["ruebe_11.jpg"] = CmykJpegBytes(Filled(24, 24, Qt::red)); },
     {"pics/ruebe_11.jpg: ist ein CMYK-JPEG, das das Quiz nicht zeigen kann; bitte als RGB-JPEG "
      "speichern oder mit »build« umwandeln (Bild zu »Rübe 11«, Zeile 11)."}},
    {"picture that no entry uses",
     [](TDataSet& s) { s.pictures["ruebe_51.jpg"] = s.pictures["ruebe_01.jpg"]; },
     {"pics/ruebe_51.jpg: Kein Eintrag der Liste benutzt dieses Bild."}},
    {"49 entries",
     [](TDataSet& s) { s.lines.pop_back(), s.pictures.erase("ruebe_50.jpg"); },
     {"didirur.txt: Die Liste hat 49 Einträge; das Quiz braucht genau 50."}},
    {"51 entries",
     [](TDataSet& s) { s.lines.push_back(s.lines.back()), s.lines.back().replace(6, 2, "51"); },
     {"Die Liste hat 51 Einträge",
      "didirur.txt, Zeile 51: Eintrag Nr. 51 »Rübe 51« liegt hinter dem 50."}},
    {"too few of group 1",
     [](TDataSet& s) { SetGroup(s, 0, '2'); },
     {"didirur.txt: Nur 14 Einträge gehören zu Gruppe 1; ein Quiz der Gruppe 1 stellt 15 Fragen"}},
    {"too few of groups 1 and 2",
     [](TDataSet& s) { SetGroup(s, 29, '3'); },
     {"didirur.txt: Nur 29 Einträge gehören zu Gruppe 1 oder 2; ein Quiz"}},
    {"group-1 line that does not parse",
     [](TDataSet& s) { s.lines[0].pop_back(); },
     {"didirur.txt, Zeile 1, Spalte 41:",
      "didirur.txt: Nur 14 Einträge gehören zu Gruppe 1 (ohne die fehlerhaften Zeilen); ein Quiz",
      "Nur 29 Einträge gehören zu Gruppe 1 oder 2 (ohne die fehlerhaften Zeilen)"}},
    {"group above 3",
     [](TDataSet& s) { SetGroup(s, 49, '4'); },
     {"didirur.txt, Zeile 50, Spalte 41: Gruppe 4 gibt es nicht"}},
    {"duplicate name",
     [](TDataSet& s) { s.lines[11].replace(6, 2, "11"); },
     {"didirur.txt, Zeile 12, Spalte 1: Der Name »Rübe 11« steht schon in Zeile 11 (als Name).",
      "pics/ruebe_12.jpg: Kein Eintrag"}},
    {"duplicate second name",
     [](TDataSet& s) { s.lines[12].replace(s.lines[12].find("Sorte 13"), 8, "Sorte 11"); },
     {"didirur.txt, Zeile 13, Spalte 21: Der zweite Name »Sorte 11« steht schon in Zeile 11 (als "
      "zweiter Name)."}},
    {"second name equal to another's name in other case",
     [](TDataSet& s) { s.lines[12].replace(s.lines[12].find("Sorte 13"), 8, "RÜBE 02 "); },
     {"didirur.txt, Zeile 13, Spalte 21: Der zweite Name »RÜBE 02« steht schon in Zeile 2 (als "
      "Name)."}},
    {"two names, one picture",
     [](TDataSet& s) { s.lines[13].replace(0, 8, "Ruebe 01"), s.lines[13].erase(8, 1); },
     {"didirur.txt, Zeile 14, Spalte 1: »Ruebe 01« bekäme dasselbe Bild »ruebe_01.jpg« wie »Rübe "
      "01« aus Zeile 1."}},
};

// GoogleTest finds this function through the parameter's type, so it must stay in the same
// namespace as TBrokenSet. Without it, a failure would show the parameter as raw bytes instead of
// its description.
void PrintTo(const TBrokenSet& set, std::ostream* out) {
    *out << set.what;
}

class CheckFinds : public TempFolderTest, public ::testing::WithParamInterface<TBrokenSet> {};

TEST_P(CheckFinds, TheOneBrokenThing) {
    // Each case gets a valid set of its own, so no change carries over to the next.
    TDataSet set = TDataSet::Valid();
    GetParam().breakIt(set);
    set.Write(Dir());
    const TToolRun run = RunTool({"check", Dir().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The pieces are searched for one by one, so their order and any further lines in the report
    // do not matter. Each miss is shown with the whole report.
    for (const std::string& piece : GetParam().expected)
        EXPECT_NE(run.output.find(piece), std::string::npos)
            << "expected: " << piece << "\nreport:\n"
            << run.output;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CheckFinds, ::testing::ValuesIn(kBrokenSets),
                         [](const ::testing::TestParamInfo<TBrokenSet>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each one unique, so two descriptions must not turn
                             // into the same name.
                             return TestName(info.param.what);
                         });

using Check = TempFolderTest;

TEST_F(Check, PassesTheUnbrokenFixtureWithCrLfAndIndentedWholeLines) {
    TDataSet set = TDataSet::Valid();
    set.Write(Dir());
    TToolRun run = RunTool({"check", Dir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The whole output is compared, so even an additional hint about a sound set would fail the
    // test.
    EXPECT_EQ(run.output, "Alles in Ordnung: 50 Einträge, 50 Bilder.\n");

    // What the loader accepts must pass: CR LF, blank lines, a byte-order
    // mark, and a whole line shifted right (its columns count after the blanks).
    std::string list = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < set.lines.size(); ++i)
        list += (i == 3 ? "    " : "") + set.lines[i] + (i == 10 ? "\r\n\r\n" : "\r\n");
    WriteFile(Dir() / "didirur.txt", list);
    run = RunTool({"check", Dir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(Check, PassesLinesTheQuizLoadsWithATabOrTwoBlanksInAName) {
    // Both edits below keep the group digit in column 41: the tab takes the place of one padding
    // blank, and the blank added to the name is made up for by erasing one from the padding. That
    // search asks for three blanks, so it passes over the two inside the name.
    TDataSet set = TDataSet::Valid();
    // The tab stands in the name's padding, so the columns still fit.
    set.lines[6].replace(8, 1, "\t");
    // Two blanks inside a name: legal, if the picture is named after it.
    set.lines[8].replace(5, 1, "  ").erase(set.lines[8].find("   "), 1);
    // Blanks in a name count towards its file name, as the case with three underscores above
    // shows, so this entry needs a picture of its own. The old one must go, or it would be
    // reported as unused.
    set.pictures[quiz::PictureBaseName("Rübe  09")] = set.pictures["ruebe_09.jpg"];
    set.pictures.erase("ruebe_09.jpg");
    set.Write(Dir());
    const TToolRun run = RunTool({"check", Dir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Alles in Ordnung: 50 Einträge, 50 Bilder.\n");
}

TEST_F(Check, PassesAFolderWithUmlautsInItsPath) {
    const fs::path folder = Dir() / "Gemüse für Jörg";
    TDataSet::Valid().Write(folder);
    const TToolRun run = RunTool({"check", folder.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The check must call a picture sound exactly when the window can show it.
TEST_F(Check, JudgesPicturesAsTheWindowDecodesThem) {
    QImage photo(40, 30, QImage::Format_RGB32); // busy, so that the cut falls into the data
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            photo.setPixel(x, y, qRgb(x * 6, (x * y) % 256, (x ^ y) * 4));
    QByteArray progressive;
    {
        // The inner block ends the writer and closes the buffer before the bytes are used.
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(photo));
    }
    std::string cut = ImageBytes(photo, "JPEG");
    // Losing the last 40 bytes removes the end marker and some picture data, but leaves the header
    // with the size intact.
    cut.resize(cut.size() - 40);
    const std::pair<const char*, std::string> pictures[] = {
        {"rgb", ImageBytes(photo, "JPEG")},
        {"grey", ImageBytes(photo.convertToFormat(QImage::Format_Grayscale8), "JPEG")},
        {"progressive", progressive.toStdString()},
        {"cmyk", CmykJpegBytes(photo)},
        {"cut", cut},
    };
    for (const auto& [what, bytes] : pictures) {
        const fs::path file = Dir() / (std::string(what) + ".jpg");
        WriteFile(file, bytes);
        // The quiz's decoder sets the standard: whether it throws decides what the check has to
        // say. The test thus fails if the check is too strict as well as if it is too lenient.
        bool windowShows = true;
        try {
            pictures::DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 bytes.size());
        } catch (const std::exception&) {
            windowShows = false;
        }
        const bilder::TJpegFacts facts = bilder::ExamineJpeg(file.string(), 250);
        EXPECT_EQ(facts.problem.empty(), windowShows) << what << ": " << facts.problem;
        // The width must be known even for a picture that is refused, such as the cut one.
        EXPECT_EQ(facts.width, 40) << what;
    }
}

// An existing folder without a list and a folder that does not exist get different messages, but
// the same exit code 1.
TEST_F(Check, ReportsAMissingListOrFolder) {
    TToolRun run = RunTool({"check", Dir().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("didirur.txt: gibt es nicht."), std::string::npos) << run.output;

    run = RunTool({"check", (Dir() / "nirgends").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Diesen Ordner gibt es nicht."), std::string::npos) << run.output;
}

// The calls are no command at all, an unknown one, build with too few arguments and sheet with
// none. Each must point to the help. Status 2 lets a caller tell a wrong call from a faulty set.
TEST(Tool, RejectsWrongCallsWithStatusTwo) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"pruefen"}, {"build", "a"}, {"sheet"}}) {
        const TToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("didirur-bilder help"), std::string::npos) << run.output;
    }
    const TToolRun help = RunTool({"help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Name;zweiter Name;Gruppe"), std::string::npos);
}

} // namespace
