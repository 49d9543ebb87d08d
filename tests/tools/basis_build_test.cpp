// Sets built on a base set: the table names only what changes.
#include "fixtures.h"

#include "quiz/picture_file_name.h"
#include "support/child_process.h"
#include "tools/picture_set.h"
#include "tools/set_writer.h"
#include "tools/utf8_path.h"

#include <QPainter>

#include <set>

namespace {

// Ten of the default set's vegetables, as a parent's phone photos name them.
const char* const kTenPhotos[] = {"Möhre",   "Tomate", "Gurke",      "Kartoffel", "Paprika",
                                  "Zwiebel", "Kürbis", "Radieschen", "Kopfsalat", "Erbse"};

std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(bilder::PathUtf8(entry.path().filename()));
    return names;
}

std::string Photo(QColor colour) {
    QImage photo = Filled(1200, 800, colour);
    QPainter(&photo).fillRect(500, 300, 200, 200, Qt::black);
    return ImageBytes(photo, "JPEG");
}

class BasisBuild : public TempFolderTest {
protected:
    fs::path Base() const { return DIDIRUR_RUN_DIR; }
    fs::path Table() const { return Dir() / "gemuese.csv"; }
    fs::path Photos() const { return Dir() / "fotos"; }
    fs::path Target() const { return Dir() / "quiz"; }

    std::vector<std::string> Build() const {
        return {"build",
                "--basis",
                bilder::PathUtf8(Base()),
                bilder::PathUtf8(Table()),
                bilder::PathUtf8(Photos()),
                bilder::PathUtf8(Target())};
    }
};

TEST_F(BasisBuild, OfTenPhotosGivesAWholeSetWithTheRestFromTheBase) {
    ASSERT_TRUE(fs::is_directory(Base())) << "no default set in the run folder";
    std::string table;
    for (const char* name : kTenPhotos) {
        WriteFile(Photos() / (std::string(name) + ".jpg"), Photo(Qt::darkGreen));
        table += std::string(name) + ";;1\n";
    }
    // A new vegetable in place of an old one, and a row that changes only a name.
    WriteFile(Photos() / "Yacon.png", Photo(Qt::darkYellow));
    table += "Yacon;Erdbirne;3;statt Mangold\nLauch;Porree;2\n";
    WriteFile(Table(), table);

    const TToolRun run = RunTool(Build());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("11 neue Bilder, 39 aus dem Grundsatz"), std::string::npos)
        << run.output;
    EXPECT_EQ(RunTool({"check", bilder::PathUtf8(Target())}).exitCode, 0);

    const bilder::TSetReading built = bilder::ReadSet(Target());
    const bilder::TSetReading base = bilder::ReadSet(Base());
    ASSERT_TRUE(built.problems.empty());
    ASSERT_EQ(built.entries.size(), base.entries.size());
    const std::set<std::string> replaced(std::begin(kTenPhotos), std::end(kTenPhotos));
    for (std::size_t i = 0; i < built.entries.size(); ++i) {
        const quiz::TKnolli& now = built.entries[i].vegetable;
        const quiz::TKnolli& was = base.entries[i].vegetable;
        SCOPED_TRACE(now.Name);
        const std::string picture = ReadFile(built.entries[i].picture.copy);
        if (was.Name == "Mangold") {
            EXPECT_EQ(now.Name, "Yacon"); // in the place of the one it replaces
            EXPECT_EQ(now.AltName, "Erdbirne");
            EXPECT_FALSE(fs::exists(Target() / "pics" / "mangold.jpg"));
        } else if (replaced.contains(was.Name)) {
            EXPECT_EQ(now.Group, 1);
            EXPECT_NE(picture, ReadFile(base.entries[i].picture.copy));
            // A sharper source of the old drawing would show the old picture.
            EXPECT_TRUE(built.entries[i].picture.copySharper.empty());
        } else {
            EXPECT_EQ(now.Name, was.Name);
            EXPECT_EQ(picture, ReadFile(base.entries[i].picture.copy));
            EXPECT_EQ(ReadFile(built.entries[i].picture.copySharper),
                      ReadFile(base.entries[i].picture.copySharper));
        }
        if (was.Name == "Lauch") {
            EXPECT_EQ(now.AltName, "Porree");
        }
    }
}

// Each table breaks a rule of the list only together with the base set;
// nothing may be written, not even a scratch folder left beside the target.
TEST_F(BasisBuild, RefusesATableThatBreaksTheListsRulesBeforeWritingAnything) {
    std::string allToThree;
    const bilder::TSetReading base = bilder::ReadSet(Base());
    for (const bilder::TSetEntry& entry : base.entries)
        if (entry.vegetable.Group == 1)
            allToThree += entry.vegetable.Name + ";" + entry.vegetable.AltName + ";3\n";
    const struct {
        const char* what;
        std::string table;
        const char* message;
    } cases[] = {
        {"group 1 emptied", allToThree, "zu Gruppe 1"},
        {"a new vegetable without a place", "Yacon;;3\n", "statt NAME"},
        {"a place that does not exist", "Yacon;;3;statt Banane\n", "gibt es im Grundsatz nicht"},
        {"two rows for one vegetable", "Möhre;;1\nMöhre;Karotte;2\n", "ersetzt schon"},
        {"a name the base has as another's", "Lauch;Tomate;2\n", "steht schon"},
        {"a vegetable of the base without a photo under a new name", "Rübchen;;2;statt Mangold\n",
         "Kein Bild für »Rübchen«"},
    };
    WriteFile(Photos() / "Yacon.jpg", Photo(Qt::darkYellow));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Table(), c.table);
        const TToolRun run = RunTool(Build());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Nichts geschrieben."), std::string::npos);
        EXPECT_EQ(Files(Dir()), (std::set<std::string>{"fotos", "gemuese.csv"}));
    }
}

// The table a set prints is a table build reads, and the list itself is one too.
TEST_F(BasisBuild, TakesTheTableThatTabellePrintsAndTheListItself) {
    const TToolRun printed = RunTool({"tabelle", bilder::PathUtf8(Base())});
    ASSERT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_EQ(printed.output.rfind("Name;zweiter Name;Gruppe\nMöhre;Karotte;1\n", 0), 0u)
        << printed.output;
    fs::create_directories(Photos());
    for (const fs::path& table : {Dir() / "tabelle.csv", Base() / "didirur.txt"}) {
        SCOPED_TRACE(bilder::PathUtf8(table));
        WriteFile(Dir() / "tabelle.csv", printed.output);
        const TToolRun run =
            RunTool({"build", "--basis", bilder::PathUtf8(Base()), bilder::PathUtf8(table),
                     bilder::PathUtf8(Photos()), bilder::PathUtf8(Target())});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ReadFile(Target() / "didirur.txt"), ReadFile(Base() / "didirur.txt"));
        fs::remove_all(Target());
    }
}

// A plain rebuild of a set made on a base replaces pics-gross/ too, though
// none of its new pictures has a sharper source: an old drawing would
// otherwise stand beside the photo that replaced its picture.
TEST_F(BasisBuild, APlainRebuildLeavesNoOldSharperSourceBehind) {
    WriteFile(Photos() / "Möhre.jpg", Photo(Qt::darkGreen));
    WriteFile(Table(), "Möhre;;1\n");
    ASSERT_EQ(RunTool(Build()).exitCode, 0);
    const std::set<std::string> oldSharper = Files(Target() / "pics-gross");
    ASSERT_TRUE(oldSharper.contains("kartoffel.svg"));

    const TToolRun printed = RunTool({"tabelle", bilder::PathUtf8(Target())});
    ASSERT_EQ(printed.exitCode, 0) << printed.output;
    WriteFile(Table(), printed.output);
    for (const bilder::TSetEntry& entry : bilder::ReadSet(Target()).entries)
        WriteFile(Dir() / "neu" / (entry.vegetable.Name + ".png"),
                  ImageBytes(Filled(40, 40, Qt::darkRed), "PNG"));
    const TToolRun run = RunTool({"build", bilder::PathUtf8(Table()),
                                  bilder::PathUtf8(Dir() / "neu"), bilder::PathUtf8(Target())});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& name : oldSharper)
        EXPECT_FALSE(fs::exists(Target() / "pics-gross" / name)) << name;
    EXPECT_EQ(RunTool({"check", bilder::PathUtf8(Target())}).exitCode, 0);
}

// A 60-megapixel phone photo is read scaled while it is decoded: saving a
// set with it stays far below the 240 MB the photo would take whole.
TEST_F(BasisBuild, SavingASetWithASixtyMegapixelPhotoStaysUnder200MiB) {
    const fs::path photo = Dir() / "gross.jpg";
    // Made in a child of its own, so that its pixels do not count below.
    const testing_support::TChildRun made =
        testing_support::RunInChild(std::chrono::seconds(25), [&photo] {
            QImage big(9500, 6400, QImage::Format_RGB888);
            big.fill(QColor(90, 140, 60));
            QPainter(&big).fillRect(3000, 2000, 3000, 2000, QColor(200, 80, 40));
            return big.save(bilder::PathQString(photo), "JPEG", 80) ? "" : "not saved";
        });
    ASSERT_TRUE(made.finished && made.output.empty()) << made.output;

    const testing_support::TChildRun saved =
        testing_support::RunInChild(std::chrono::seconds(25), [&] {
            bilder::TSetReading set = bilder::ReadSet(Base());
            set.entries[0].picture = {};
            set.entries[0].picture.photo = bilder::TPhotoChoice{bilder::PathQString(photo), {}};
            const bilder::TWriteResult written = bilder::WriteSet(set.entries, Target());
            return written.problems.empty() ? std::string()
                                            : bilder::Describe(written.problems.front());
        });
    ASSERT_TRUE(saved.finished) << saved.output;
    EXPECT_EQ(saved.output, "");
    EXPECT_LT(saved.peakKiB, 200 * 1024) << saved.peakKiB << " KiB";
    RecordProperty("peakKiB", std::to_string(saved.peakKiB));
    const QImage sharper(bilder::PathQString(Target() / "pics-gross" / "moehre.jpg"));
    EXPECT_GE(sharper.width(), 800);
    EXPECT_EQ(sharper.width(), sharper.height());
}

} // namespace
