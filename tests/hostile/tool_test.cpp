// The picture tool against hostile folders and files: each case gives a
// German message and a non-zero exit code, in bounded time and memory, and
// leaves the target as it was.
#include "support.h"

#include "support/standard_table.h"
#include "tools/list_lines.h"

#include <QPainter>

#include <unistd.h>

namespace hostile {
namespace {

// Far below what the faults took (1.4 GB for a long line, 2.5 GB for a long
// table), with room for the sanitizers' own overhead.
constexpr long kBoundedKiB = 400 * 1024;

using testing_support::FixtureName;

// A sound data folder: 50 entries "Rübe 01" …, 15/15/20 in the groups, small JPEGs.
void WriteDataSet(const fs::path& folder) {
    // Encoded once per process; all fifty pictures of each set share these bytes.
    static const std::string jpeg = [] {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 40));
        return EncodeJpeg(image, false);
    }();
    std::string list;
    for (int i = 1; i <= 50; ++i) {
        list += bilder::ListLine({FixtureName(i), "", i <= 15 ? 1 : i <= 30 ? 2 : 3}) + "\n";
        // "Rübe " is six bytes in UTF-8, as ü takes two, so substr(6) turns "Rübe 07" into "07"
        // and the file becomes ruebe_07.jpg.
        WriteFile(folder / "pics" / ("ruebe_" + FixtureName(i).substr(6) + ".jpg"), jpeg);
    }
    WriteFile(folder / "didirur.txt", list);
}

// A table and a folder of source pictures for `build`.
void WriteSources(const fs::path& dir, const std::string& broken = "") {
    // The rows below leave the second name empty, as in "Rübe 01;;1".
    std::string table = "Name;zweiter Name;Gruppe\n";
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before the loop saves it.
    QPainter(&picture).fillRect(5, 5, 20, 30, Qt::red);
    for (int i = 1; i <= 50; ++i) {
        table += FixtureName(i) + ";;" + (i <= 15 ? "1" : i <= 30 ? "2" : "3") + "\n";
        const fs::path path = dir / "fotos" / (FixtureName(i) + ".png");
        fs::create_directories(path.parent_path());
        // The picture named by `broken` gets plain text under a .png name: it exists and can be
        // opened, but does not decode.
        if (FixtureName(i) == broken)
            WriteFile(path, "kein Bild");
        else
            picture.save(QString::fromStdString(path.string()), "PNG");
    }
    WriteFile(dir / "gemuese.csv", table);
}

std::vector<std::string> Check(const fs::path& dir) {
    return {"check", (dir / "quiz").string()};
}

// The target comes last. WriteSources does not create it, so a case that wants an existing set
// calls WriteDataSet as well.
std::vector<std::string> Build(const fs::path& dir) {
    return {"build", (dir / "gemuese.csv").string(), (dir / "fotos").string(),
            (dir / "quiz").string()};
}

// One row of the test table. `prepare` is a function because Dir() differs for each test and is
// known only while that test runs.
struct TToolCase {
    const char* what;
    // Prepares Dir() and returns the call.
    std::function<std::vector<std::string>(const fs::path& dir)> prepare;
    bool asNobody; // for permissions, which do not stop root
    // Pieces that must each occur somewhere in the tool's output; their order is not checked.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// struct's bytes.
void PrintTo(const TToolCase& c, std::ostream* out) {
    *out << c.what;
}

void Lock(const fs::path& path) {
    fs::permissions(path, fs::perms::none);
}

const TToolCase kCases[] = {
    {"unreadable data folder",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         // Locked after the files are written, since a test without root could not write into the
         // folder any more.
         Lock(d / "quiz");
         return Check(d);
     },
     true,
     {"quiz: Dieser Ordner lässt sich nicht öffnen: Zugriff verweigert."}},
    {"unreadable pics folder",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         // The list stays readable, so the tool gets as far as the pictures before it is refused.
         Lock(d / "quiz" / "pics");
         return Check(d);
     },
     true,
     {"pics: Der Ordner lässt sich nicht lesen: Zugriff verweigert."}},
    {"unreadable source folder",
     [](const fs::path& d) {
         WriteSources(d);
         // No quiz folder exists here, so both snapshots read "(unreadable)" and a target created
         // by the failed build would be noticed.
         Lock(d / "fotos");
         return Build(d);
     },
     true,
     {"fotos: Der Ordner lässt sich nicht lesen: Zugriff verweigert.", "Nichts geschrieben."}},
    {"50 MB list in one line",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         // Replaces the list of fifty with a single line: a complete entry, then 50 << 20 =
         // 52428800 letters. The entry ends with its group digit in column 41, so the first
         // surplus letter stands in column 42, and the message may quote only the start of the
         // rest.
         WriteFile(d / "quiz" / "didirur.txt",
                   bilder::ListLine({"Möhre", "", 1}) + std::string(50 << 20, 'a') + "\n");
         return Check(d);
     },
     false,
     {"didirur.txt, Zeile 1, Spalte 42: Nach der Gruppenziffer steht noch »aaaa",
      "…«; das Quiz liest es nicht.", "Die Liste hat 1 Eintrag"}},
    {"NUL as the group digit",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         std::string list;
         for (int i = 1; i <= 50; ++i) {
             std::string line = bilder::ListLine({FixtureName(i), "",
                                                  i <= 15   ? 1
                                                  : i <= 30 ? 2
                                                            : 3});
             // The NUL takes column 41 and the x column 42, so the NUL is not the line's last
             // character. The report must spell it as a backslash and a zero; the test rejects a
             // raw NUL in the output.
             if (i == 3) // the group digit replaced, a kept character after it
                 line.back() = '\0', line += 'x';
             list += line + "\n";
         }
         WriteFile(d / "quiz" / "didirur.txt", list);
         return Check(d);
     },
     false,
     {"didirur.txt, Zeile 3, Spalte 41: Hier erwartet das Quiz die Gruppenziffer (1, 2 oder 3), "
      "doch hier steht »\\0«."}},
    {"300 MB file named like a picture",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         const fs::path picture = d / "quiz" / "pics" / "ruebe_07.jpg";
         QImage large(300, 200, QImage::Format_RGB32);
         large.fill(Qt::red);
         WriteFile(picture, EncodeJpeg(large, false));
         // Grows a valid JPEG to 300 << 20 = 314572800 bytes; the added part reads as zeros. The
         // header still says 300 x 200, which is what the tool has to report. EXPECT rather than
         // ASSERT, because ASSERT cannot be used in a function that returns a value.
         EXPECT_EQ(truncate(picture.c_str(), 300 << 20), 0);
         return Check(d);
     },
     false,
     {"pics/ruebe_07.jpg: ist 300 × 200 Pixel groß"}},
    {"list of 1000000 lines",
     [](const fs::path& d) {
         WriteDataSet(d / "quiz");
         std::string list;
         // Two bytes a line, so the list is only 2 MB and the strain lies in the number of
         // entries. The expected remainder is 1000000 - 100 = 999900.
         for (int i = 0; i < 1000000; ++i)
             list += "x\n";
         WriteFile(d / "quiz" / "didirur.txt", list);
         return Check(d);
     },
     false,
     {"Die Liste hat 1000000 Einträge", "Dahinter folgen noch 999900 Einträge"}},
    {"table of 10000 rows",
     [](const fs::path& d) {
         WriteSources(d);
         std::string table;
         // Takes the place of the table WriteSources wrote, this time without a heading row, so
         // all 10000 rows count as entries.
         for (int i = 0; i < 10000; ++i)
             table += "Gemüse " + std::to_string(i) + ";;3\n";
         WriteFile(d / "gemuese.csv", table);
         return Build(d);
     },
     false,
     {"gemuese.csv: Die Liste hat 10000 Einträge; das Quiz braucht genau 50.",
      "Nichts geschrieben."}},
    {"target where only pics is writable",
     [](const fs::path& d) {
         WriteSources(d);
         fs::create_directories(d / "quiz" / "pics");
         fs::permissions(d / "quiz" / "pics", fs::perms::all);
         // Mode 0555, set only after pics has been created inside. Replacing pics changes an entry
         // of quiz, which needs write permission on quiz; that pics itself is open to everyone
         // does not help.
         fs::permissions(d / "quiz", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
         return Build(d);
     },
     true,
     {"Der alte Bilderordner lässt sich nicht ersetzen: Zugriff verweigert.",
      "Nichts geschrieben."}},
    {"source picture that cannot be read, over an existing set",
     [](const fs::path& d) {
         // Picture 7 does not decode, and the finished set written next must survive the failed
         // build untouched.
         WriteSources(d, FixtureName(7));
         WriteDataSet(d / "quiz");
         return Build(d);
     },
     false,
     {"Rübe 07.png", "lässt sich nicht lesen", "Nichts geschrieben."}},
};

// TempFolderTest supplies Dir() and WithParamInterface supplies GetParam(); TEST_P needs a fixture
// with both.
class ToolAgainst : public TempFolderTest, public ::testing::WithParamInterface<TToolCase> {};

TEST_P(ToolAgainst, GermanMessageFailureBoundedMemoryTargetUnchanged) {
    const TToolCase& c = GetParam();
    const std::vector<std::string> args = c.prepare(Dir());
    const fs::path target = Dir() / "quiz";
    // Taken after `prepare`, so that the files and permissions the case sets up belong to the
    // state that must not change.
    const std::string before = Snapshot(target);
    const TToolRun run = RunTool(args, c.asNobody);
    // A tool stopped at the time limit has exit code -1 and fails here too.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& piece : c.expected)
        EXPECT_NE(run.output.find(piece), std::string::npos)
            << "expected: " << piece << "\nreport:\n"
            << run.output.substr(0, 2000);
    // The standard library's filesystem_error text starts with these words; finding them means a
    // raw exception text reached the user instead of a German message.
    EXPECT_EQ(run.output.find("filesystem error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\0'), std::string::npos) << run.output;
    EXPECT_LT(run.peakKiB, kBoundedKiB);
    EXPECT_EQ(Snapshot(target), before);
    // Nothing left beside the target either.
    for (const fs::directory_entry& e : fs::directory_iterator(Dir()))
        EXPECT_EQ(e.path().filename().string().find(".quiz.neu"), std::string::npos);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, while `what` has
// spaces and commas.
std::string CaseName(const ::testing::TestParamInfo<TToolCase>& info) {
    return testing_support::TestName(info.param.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolAgainst, ::testing::ValuesIn(kCases), CaseName);

// What is not a file is named as such, never as missing ("fehlt … Es gibt
// »moehre.jpg«, doch der Name muss genau »moehre.jpg« lauten").
TEST_F(TempFolderTest, CheckNamesPipesFoldersDevicesAndSocketsAsSuch) {
    const std::pair<TSpecial, const char*> kinds[] = {{TSpecial::Pipe, "eine Pipe"},
                                                      {TSpecial::Directory, "ein Ordner"},
                                                      {TSpecial::DevZeroLink, "ein Gerät"},
                                                      {TSpecial::Socket, "ein Socket"}};
    for (const auto& [kind, named] : kinds) {
        // Each kind gets its own data folder, so nothing left from one round affects the next.
        const fs::path folder = Dir() / SpecialName(kind);
        WriteDataSet(folder);
        // MakeSpecial needs the name to be free.
        fs::remove(folder / "pics" / "ruebe_07.jpg");
        MakeSpecial(kind, folder / "pics" / "ruebe_07.jpg");
        // Opening a pipe that has no writer can block for good; the limit turns that into exit
        // code -1 and a failed check.
        TToolRun run = RunTool({"check", folder.string()}, false, std::chrono::seconds(20));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("pics/ruebe_07.jpg: ist keine normale Datei, "
                                              "sondern ") +
                                  named + " (Bild zu »Rübe 07«, Zeile 7)."),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("fehlt"), std::string::npos) << run.output;

        // Moves the real list aside to free its name. The picture stays special in this second
        // run, but only the message about the list is checked.
        fs::rename(folder / "didirur.txt", folder / "liste.txt");
        MakeSpecial(kind, folder / "didirur.txt");
        run = RunTool({"check", folder.string()}, false, std::chrono::seconds(20));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("didirur.txt: ist keine normale Datei, sondern ") +
                                  named + "."),
                  std::string::npos)
            << run.output;
    }
}

// A second build into the same folder replaces the set in place.
TEST_F(TempFolderTest, RebuildReplacesTheSetInItsFolder) {
    WriteSources(Dir());
    fs::create_directories(Dir() / "quiz");
    // A file the tool did not write; it has to outlast both builds.
    WriteFile(Dir() / "quiz" / "eigene-notiz.txt", "bleibt");
    // The first round builds into a folder without pics, the second over the set the first one
    // left.
    for (int round = 0; round < 2; ++round) {
        const TToolRun run = RunTool(Build(Dir()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Prüfung bestanden: 50 Einträge, 50 Bilder."), std::string::npos)
            << run.output;
    }
    // Exactly fifty after two builds: the second neither added to the old pictures nor lost any.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(Dir() / "quiz" / "pics"), fs::directory_iterator()),
        50);
    EXPECT_TRUE(fs::exists(Dir() / "quiz" / "eigene-notiz.txt"));
    for (const fs::directory_entry& e : fs::directory_iterator(Dir()))
        EXPECT_EQ(e.path().filename().string().find(".quiz.neu"), std::string::npos);
}

} // namespace
} // namespace hostile
