// The choices the next start remembers, in a configuration folder of the
// test's own: what is kept, and what stands in the file's place is left
// alone without waiting on it.
#include "open_watch.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include "window/read_aloud_start.h"
#include "window/stored_choices.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

class StoredChoices : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        UseConfiguration(Dir() / "config");
    }
    void TearDown() override {
        UseConfiguration(Dir() / "gone");
        TempFolderTest::TearDown();
    }
    static void UseConfiguration(const fs::path& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.string()));
    }
    fs::path File() const { return Dir() / "config" / "Didirur" / "didirur.conf"; }
};

TEST_F(StoredChoices, KeepsEveryKeyInTheFileOfEarlierVersions) {
    EXPECT_EQ(stored_choices::Location().toStdString(), File().string());
    EXPECT_EQ(stored_choices::Read("vorlesen"), std::nullopt);

    // As the earlier versions' QSettings wrote it.
    WriteFile(File(), "[General]\nvorlesen=true\n");
    EXPECT_TRUE(ReadAloudAtStart(false));
    stored_choices::Write("kinderansicht", "an");
    EXPECT_EQ(ReadFile(File()), "[General]\nvorlesen=true\nkinderansicht=an\n");
    RememberReadAloud(false);
    EXPECT_FALSE(ReadAloudAtStart(false));
    EXPECT_EQ(stored_choices::Read("kinderansicht"), QStringLiteral("an"));

    // One line per value: a line break would make a key of its own.
    stored_choices::Write("kinderansicht", "aus\nvorlesen=true");
    EXPECT_EQ(stored_choices::Read("kinderansicht"), QStringLiteral("an"));
    EXPECT_FALSE(ReadAloudAtStart(false));

    // Only [General] holds choices; CR LF lines read as well.
    WriteFile(File(), "[Fremd]\r\nvorlesen=true\r\n[General]\r\nkinderansicht = aus\r\n");
    EXPECT_FALSE(ReadAloudAtStart(false));
    EXPECT_EQ(stored_choices::Read("kinderansicht"), QStringLiteral("aus"));

    // Writing keeps the other sections and lines word for word, and a value
    // as it was given, spaces and all.
    stored_choices::Write("kinderansicht", "an");
    stored_choices::Write("bildersatz", " /tmp/Meine Bilder ");
    EXPECT_EQ(ReadFile(File()), "[Fremd]\r\nvorlesen=true\r\n[General]\r\nkinderansicht=an\r\n"
                                "bildersatz= /tmp/Meine Bilder \r\n");
    EXPECT_EQ(stored_choices::Read("bildersatz"), QStringLiteral(" /tmp/Meine Bilder "));
    WriteFile(File(), "; von Hand\n[Fremd]\nname = wert \n");
    stored_choices::Write("vorlesen", "true");
    EXPECT_EQ(ReadFile(File()), "; von Hand\nvorlesen=true\n[Fremd]\nname = wert \n");
    WriteFile(File(), "[Fremd]\nvorlesen=false");
    stored_choices::Write("vorlesen", "true");
    EXPECT_EQ(ReadFile(File()), "[General]\nvorlesen=true\n[Fremd]\nvorlesen=false");
    EXPECT_TRUE(ReadAloudAtStart(false));
}

// What may stand where the file belongs, and what the test made it point at.
struct Foreign {
    const char* name;
    bool needsRoot; // makes a device node
    // Puts it at `file`; returns the path of what must stay untouched.
    fs::path (*make)(const fs::path& file, const fs::path& scratch);
};

void PrintTo(const Foreign& c, std::ostream* out) {
    *out << c.name;
}

// Type, device numbers, size, contents and, for a link, where it points.
std::string Describe(const fs::path& path) {
    struct stat seen {};
    if (lstat(path.c_str(), &seen) != 0)
        return "missing";
    std::ostringstream text;
    text << std::oct << seen.st_mode << std::dec << ' ' << major(seen.st_rdev) << ','
         << minor(seen.st_rdev) << ' ' << seen.st_size;
    if (S_ISLNK(seen.st_mode))
        text << " -> " << fs::read_symlink(path).string();
    if (S_ISREG(seen.st_mode))
        text << ' ' << ReadFile(path);
    return text.str();
}

fs::path MakeFifo(const fs::path& at) {
    EXPECT_EQ(mkfifo(at.c_str(), 0644), 0) << std::strerror(errno);
    return at;
}

fs::path MakeZeroDevice(const fs::path& at) {
    EXPECT_EQ(mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0) << std::strerror(errno);
    return at;
}

fs::path LinkTo(const fs::path& file, const fs::path& target) {
    fs::create_symlink(target, file);
    return target;
}

const Foreign kForeign[] = {
    {"Fifo", false, [](const fs::path& file, const fs::path&) { return MakeFifo(file); }},
    {"LinkToAFifo", false,
     [](const fs::path& file, const fs::path& scratch) {
         return LinkTo(file, MakeFifo(scratch / "fifo"));
     }},
    {"DeviceNode", true,
     [](const fs::path& file, const fs::path&) { return MakeZeroDevice(file); }},
    {"LinkToADeviceNode", true,
     [](const fs::path& file, const fs::path& scratch) {
         return LinkTo(file, MakeZeroDevice(scratch / "zero"));
     }},
    // Not followed either: writing through it would replace what it names.
    {"LinkToARegularFile", false,
     [](const fs::path& file, const fs::path& scratch) {
         WriteFile(scratch / "elsewhere.conf", "[General]\nvorlesen=true\n");
         return LinkTo(file, scratch / "elsewhere.conf");
     }},
    {"DanglingLink", false,
     [](const fs::path& file, const fs::path& scratch) {
         return LinkTo(file, scratch / "nowhere");
     }},
    {"Folder", false,
     [](const fs::path& file, const fs::path&) {
         fs::create_directories(file / "inside");
         return file;
     }},
};

class NotARegularFile : public StoredChoices, public ::testing::WithParamInterface<Foreign> {};

TEST_P(NotARegularFile, IsLeftAloneAndTheChoiceForgottenWithoutWaiting) {
    const Foreign c = GetParam();
    if (c.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root may make the device node";
    fs::create_directories(File().parent_path());
    const fs::path untouched = c.make(File(), Dir());
    const std::string fileBefore = Describe(File());
    const std::string untouchedBefore = Describe(untouched);
    std::optional<testing_support::TOpenWatch> watch;
    if (fs::exists(untouched))
        watch.emplace(untouched);

    // In a child, so that a wait on a pipe fails the test in seconds.
    const testing_support::TChildRun run =
        testing_support::RunInChild(std::chrono::seconds(10), []() -> std::string {
            if (ReadAloudAtStart(false))
                return "read as on before anything was stored";
            RememberReadAloud(true);
            stored_choices::Write("kinderansicht", "an");
            if (ReadAloudAtStart(false) || stored_choices::Read("kinderansicht"))
                return "remembered";
            return "ok";
        });
    EXPECT_TRUE(run.finished) << (run.timedOut ? "it waited" : run.output);
    EXPECT_EQ(run.output, "ok");

    if (watch) {
        EXPECT_EQ(watch->Opened(), std::vector<std::string>{});
    }
    EXPECT_EQ(Describe(File()), fileBefore);
    EXPECT_EQ(Describe(untouched), untouchedBefore);
    // Nothing left beside it either, such as a half-written replacement.
    std::vector<std::string> beside;
    for (const fs::directory_entry& entry : fs::directory_iterator(File().parent_path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"didirur.conf"});
}

INSTANTIATE_TEST_SUITE_P(Cases, NotARegularFile, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredChoices, AFolderThatIsAPipeOnlyForgets) {
    fs::create_directories(File().parent_path().parent_path());
    MakeFifo(File().parent_path());
    const testing_support::TChildRun run =
        testing_support::RunInChild(std::chrono::seconds(10), []() -> std::string {
            RememberReadAloud(true);
            return ReadAloudAtStart(false) ? "remembered" : "ok";
        });
    EXPECT_TRUE(run.finished) << (run.timedOut ? "it waited" : run.output);
    EXPECT_EQ(run.output, "ok");
}

} // namespace
