// The set of one's own that the next start enters again, also in a folder
// whose name is not UTF-8.
#include "window_fixture.h"

#include "window/argument_text.h"
#include "window/own_pictures.h"
#include "window/stored_choices.h"

#include <QSettings>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class OwnPictures : public WindowTest {
protected:
    void SetUp() override { UseConfiguration(dir.Path() / "config"); }
    void TearDown() override { UseConfiguration(dir.Path() / "gone"); }
    static void UseConfiguration(const fs::path& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.string()));
    }
};

TEST_F(OwnPictures, ALatin1FolderIsRememberedAndEnteredAgainByItsBytes) {
    // "Gemüse" as an old stick's Latin-1 writes it.
    const fs::path set = dir.Path() / "Gem\xfc"
                                      "se";
    fs::create_directories(set);
    fs::current_path(set);
    WriteData();
    fs::current_path(dir.Path());
    Open();

    const QString folder = argument_text::FromBytes(QByteArray::fromStdString(set.native()));
    ASSERT_EQ(own_pictures::PlaySet(*window, folder), QString());
    EXPECT_EQ(fs::current_path(), set);
    const std::optional<QString> stored =
        stored_choices::Read(QString::fromLatin1(own_pictures::kSetKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(argument_text::ToBytes(*stored).toStdString(), set.native());

    fs::current_path(dir.Path()); // no list here: the remembered set
    own_pictures::EnterStartSet();
    EXPECT_EQ(fs::current_path(), set);
}

} // namespace
