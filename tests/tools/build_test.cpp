/*
 * Runs the tool's build command on a table and a folder of source pictures and looks at what it
 * writes. SetUp lays out valid input for 50 vegetables; a test then changes a picture or the table
 * where it needs to, runs the tool and examines the report, the exit code and the target folder.
 * Refused input must give exit code 1 and leave no target behind.
 */
#include "fixtures.h"

#include "quiz/vegetable_list.h"
#include "tools/picture_render.h"

#include <QPainter>

#include <set>

namespace {

// A source folder and table for 50 vegetables, their pictures a mix of
// PNG, JPEG and SVG, named the different ways an adult might name them.
class Build : public TempFolderTest {
protected:
    fs::path Sources() const { return Dir() / "fotos"; }
    fs::path Target() const { return Dir() / "quiz"; }
    fs::path Table() const { return Dir() / "gemuese.csv"; }

    // The base SetUp comes first, since Dir() needs the folder it creates. A header, a comment and
    // a blank line precede the entries, so entry n stands in line n + 3; the line numbers in the
    // expected messages count on this.
    void SetUp() override {
        TempFolderTest::SetUp();
        // CR LF, a header, a comment, a quoted field, tabs on one line: as
        // spreadsheets and hand editing leave a table.
        table_ = "Name;zweiter Name;Gruppe\r\n# eigene Fotos\r\n\r\n";
        for (int i = 1; i <= 50; ++i) {
            // substr counts bytes: the ü takes two in UTF-8, so the number in "Rübe 07" starts at
            // byte 6.
            const std::string name = FixtureName(i), number = name.substr(6);
            const std::string alt = i % 2 ? "Sorte " + number : "";
            const char group = i <= 15 ? '1' : i <= 30 ? '2' : '3';
            if (i == 4)
                table_ += name + "\t" + alt + "\t" + group + "\r\n";
            else if (i == 5)
                table_ += "\"" + name + "\";\"" + alt + "\";" + group + "\r\n";
            else
                table_ += name + ";" + alt + ";" + group + "\r\n";

            // Named by the picture's file name or by the plain name, in any case.
            const std::string stem = i % 4 == 0   ? "ruebe_" + number
                                     : i % 4 == 1 ? name
                                                  : "RÜBE " + number;
            // The kind goes by i % 3 and the spelling by i % 4, so the two mix: 4 becomes
            // "ruebe_04.JPEG", 5 "Rübe 05.svg" and 7 "RÜBE 07.jpg". Tests below use these file
            // names, so a change here must be carried over to them.
            switch (i % 3) {
            case 0: {
                QImage image = Filled(60, 90, Qt::transparent);
                QPainter(&image).fillRect(10, 10, 30, 60, Qt::red);
                WriteFile(Sources() / (stem + ".png"), ImageBytes(image, "PNG"));
                break;
            }
            case 1: {
                QImage image = Filled(400, 300, Qt::white);
                QPainter(&image).fillRect(50, 50, 200, 100, Qt::red);
                WriteFile(Sources() / (stem + (i % 2 ? ".jpg" : ".JPEG")),
                          ImageBytes(image, "JPEG"));
                break;
            }
            default:
                // The circle lies low and to the left in its 36 × 36 box, so it ends up centred
                // only if the empty margins are cut away.
                WriteFile(Sources() / (stem + ".svg"),
                          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                          R"(<circle cx="10" cy="26" r="8" fill="#5DA03A"/></svg>)");
            }
        }
        WriteFile(Table(), table_);
    }

    TToolRun RunBuild() {
        return RunTool({"build", Table().string(), Sources().string(), Target().string()});
    }

    std::string table_;
};

TEST_F(Build, WritesTheListInColumnsAndEveryPictureFitted) {
    const TToolRun run = RunBuild();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Prüfung bestanden: 50 Einträge, 50 Bilder."), std::string::npos)
        << run.output;

    const std::string list = ReadFile(Target() / "didirur.txt");
    // 43 bytes are 41 columns, one extra byte for the ü, and the line feed.
    EXPECT_EQ(list.substr(0, 43), "Rübe 01             Sorte 01            1\n");
    EXPECT_NE(list.find("\nRübe 02                                 1\n"), std::string::npos);
    quiz::TDidirur table{};
    quiz::ReadVegetableFile((Target() / "didirur.txt").string(), table);
    // Entries 4 and 5 are the table lines with tabs and with quoted fields.
    EXPECT_EQ(table[3].Name, "Rübe 04");
    EXPECT_EQ(table[4].AltName, "Sorte 05");
    EXPECT_EQ(table[49].Group, 3);

    // One of each kind: SVG (2), JPEG (4), PNG (6).
    for (const auto& [file, content] : {std::pair{"ruebe_02.jpg", QRect(30, 30, 190, 190)},
                                        std::pair{"ruebe_04.jpg", QRect(30, 77, 190, 95)},
                                        std::pair{"ruebe_06.jpg", QRect(77, 30, 95, 190)}}) {
        QImage picture;
        ASSERT_TRUE(
            picture.load(QString::fromStdString((Target() / "pics" / file).string()), "JPEG"))
            << file;
        EXPECT_EQ(picture.size(), QSize(250, 250)) << file;
        // The content's longer side is expected to measure 190 pixels, centred in 250 × 250. The
        // JPEG's 200 × 100 rectangle becomes 190 × 95, with (250 - 190) / 2 = 30 pixels to its
        // left and (250 - 95) / 2 = 77 above. The slack of 3 allows for rounding and for edges
        // blurred by JPEG.
        const QRect got = bilder::ContentRect(picture, false);
        EXPECT_LE((got.topLeft() - content.topLeft()).manhattanLength(), 3) << file;
        EXPECT_LE((got.bottomRight() - content.bottomRight()).manhattanLength(), 3) << file;
    }
    EXPECT_FALSE(fs::exists(Target() / "pics" / "ruebe_02.svg"));
}

// The quiz cannot show CMYK, so a print-shop photo must come out as RGB in its true colours.
TEST_F(Build, TurnsACmykPhotoIntoAnRgbPicture) {
    QImage photo = Filled(400, 300, Qt::white);
    QPainter(&photo).fillRect(50, 50, 200, 100, QColor(200, 40, 30));
    // SetUp gave picture 4 this very name, so the file is replaced. Under another spelling it
    // would be a second match, which build refuses.
    WriteFile(Sources() / "ruebe_04.JPEG", CmykJpegBytes(photo));
    const TToolRun run = RunBuild();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Prüfung bestanden"), std::string::npos) << run.output;

    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((Target() / "pics" / "ruebe_04.jpg").string()),
                             "JPEG"));
    const QRect got = bilder::ContentRect(picture, false);
    EXPECT_LE((got.topLeft() - QPoint(30, 77)).manhattanLength(), 3);
    // The middle lies inside the coloured rectangle, well away from its edges. JPEG alters colours
    // slightly, hence the tolerance of 12.
    const QColor centre = picture.pixelColor(125, 125);
    EXPECT_NEAR(centre.red(), 200, 12);
    EXPECT_NEAR(centre.green(), 40, 12);
    EXPECT_NEAR(centre.blue(), 30, 12);
}

// A shell's completion leaves a slash after a folder's name.
TEST_F(Build, WritesANewTargetNamedWithATrailingSlash) {
    for (const char* tail : {"/", "/./", "//"}) {
        SCOPED_TRACE(tail);
        const TToolRun run =
            RunTool({"build", Table().string(), Sources().string(), Target().string() + tail});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(fs::is_regular_file(Target() / "didirur.txt"));
        // A scratch folder left over, or a set written to the wrong place, would show up here as
        // an extra name.
        std::set<std::string> beside;
        for (const auto& entry : fs::directory_iterator(Dir()))
            beside.insert(entry.path().filename().string());
        EXPECT_EQ(beside, (std::set<std::string>{"fotos", "gemuese.csv", "quiz"}));
        fs::remove_all(Target());
    }
}

TEST_F(Build, WritesNothingWhenAPictureIsMissingOrAmbiguous) {
    // Picture 5 is lost and picture 7 gets a second candidate; one run must report both.
    ASSERT_TRUE(fs::remove(Sources() / "Rübe 05.svg"));
    WriteFile(Sources() / "ruebe_07.png",
              ImageBytes(Filled(8, 8, Qt::red), "PNG")); // besides "RÜBE 07.jpg"
    const TToolRun run = RunBuild();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("gemuese.csv, Zeile 8: Kein Bild für »Rübe 05« gefunden."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Mehrere Bilder passen zu »Rübe 07«"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Nichts geschrieben."), std::string::npos);
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(Build, RejectsTableLinesThatCannotBecomeListLines) {
    WriteFile(Table(),
              table_ + "Sehr langer Gemüsename;;3\r\nTomate;2\r\nGurke;;4\r\nKohl;\xE4;1\r\n");
    const TToolRun run = RunBuild();
    EXPECT_EQ(run.exitCode, 1);
    for (const char* piece :
         {"Zeile 54: Der Name »Sehr langer Gemüsename« hat 22 Zeichen",
          "Zeile 55: Erwartet werden drei Felder", "Zeile 56: Die Gruppe muss 1, 2 oder 3 sein",
          "Zeile 57: Ungültiges UTF-8"})
        EXPECT_NE(run.output.find(piece), std::string::npos) << piece << "\n" << run.output;
    EXPECT_FALSE(fs::exists(Target()));
}

// The list's rules are checked on the table before anything is rendered.
TEST_F(Build, RefusesAnIncompleteTableBeforeRenderingAnything) {
    // The cut falls at the start of entry 49's line and leaves 48 whole entries. All the pictures
    // are still there, so only the table is at fault.
    std::string shortTable = table_.substr(0, table_.find("Rübe 49"));
    WriteFile(Table(), shortTable);
    const TToolRun run = RunBuild();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("gemuese.csv: Die Liste hat 48 Einträge"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Nichts geschrieben."), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(Target()));
}

} // namespace
