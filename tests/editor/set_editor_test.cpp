// The set editor on a copy of the default set, and the quiz on what it saved.
#include "window_fixture.h"

#include "editor/entry_panel.h"
#include "editor/kept_sets.h"
#include "editor/set_editor.h"
#include "editor/square_chooser.h"
#include "editor/thumbnail_grid.h"
#include "pictures/picture_loader.h"
#include "quiz/picture_file_name.h"
#include "support/child_process.h"
#include "support/jpeg_header.h"
#include "tools/picture_render.h"
#include "tools/utf8_path.h"
#include "window/own_pictures.h"
#include "window/stored_choices.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QSpinBox>

#include <map>

namespace {

namespace fs = std::filesystem;

const QColor kBorder(30, 60, 200);
const QColor kInside(40, 160, 60);
const QColor kOverhang(210, 30, 30);

bool Near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 40 &&
           std::abs(qGreen(pixel) - colour.green()) <= 40 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 40;
}

// Every file below `folder` with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] =
                testing_support::ReadFile(entry.path());
    return files;
}

std::string Jpeg(const QImage& image) {
    const std::vector<unsigned char> bytes = testing_support::EncodeJpeg(image);
    return std::string(bytes.begin(), bytes.end());
}

// A 3:2 photo whose bordered square lies at its right end, not in its middle.
QImage RightSquarePhoto() {
    QImage photo = testing_support::SolidImage(3000, 2000, kOverhang);
    QPainter painter(&photo);
    painter.fillRect(1000, 0, 2000, 2000, kBorder);
    painter.fillRect(1120, 120, 1760, 1760, kInside);
    return photo;
}

// Stored on its side as a sensor sees it: the left half red, the right
// blue. Shown upright, red is on top.
QImage SidewaysPhoto() {
    QImage photo = testing_support::SolidImage(1200, 600, Qt::blue);
    QPainter(&photo).fillRect(0, 0, 600, 600, Qt::red);
    return photo;
}

class SetEditor : public AtItsResolutionTest {
protected:
    void SetUp() override {
        AtItsResolutionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fs::create_directories(Start());
        for (const char* part : {"didirur.txt", "pics", "pics-gross"})
            fs::copy(fs::path(DIDIRUR_RUN_DIR) / part, Start() / part, fs::copy_options::recursive);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           bilder::PathQString(dir.Path() / "config"));
    }
    fs::path Start() const { return dir.Path() / "mitgeliefert"; }
    fs::path Saved() const { return dir.Path() / "eigen"; }
    fs::path Photo(const char* name) const { return dir.Path() / "fotos" / name; }

    std::size_t IndexOf(const TSetEditor& editor, const std::string& name) const {
        for (std::size_t i = 0; i < editor.Entries().size(); ++i)
            if (editor.Entries()[i].vegetable.Name == name)
                return i;
        ADD_FAILURE() << name << " not in the set";
        return 0;
    }

    // Asks entries 0 to 7 at once, entry 0 in slot 0, and grabs each slot.
    std::vector<QImage> ShowFirstEight() {
        std::array<int, quiz::kSlotCount> distractors{8, 1, 2, 3, 4, 5, 6, 7};
        script->Question(0, table[0].AltName.empty() ? -1 : 0, distractors, 0);
        Frage();
        std::vector<QImage> shown;
        for (ui::TImage* slot : window->aPictures)
            shown.push_back(slot->grab().toImage());
        return shown;
    }
};

TEST_F(SetEditor, ReplacesPicturesAndANameAndSavesASetThatPassesCheckAndShowsInTheQuiz) {
    testing_support::WriteFile(Photo("moehre-handy.jpg"), Jpeg(RightSquarePhoto()));
    testing_support::WriteFile(Photo("tomate-hochkant.jpg"),
                               testing_support::WithExifOrientation(Jpeg(SidewaysPhoto()), 6));
    QImage plain = testing_support::SolidImage(400, 400, Qt::yellow);
    QPainter(&plain).fillRect(150, 150, 100, 100, Qt::black);
    ASSERT_TRUE(plain.save(bilder::PathQString(Photo("gurke.png"))));
    const auto before = Snapshot(Start());

    TSetEditor editor(Start());
    ASSERT_EQ(editor.Grid()->count(), int(quiz::kVegetableCount));
    editor.SetPhoto(IndexOf(editor, "Möhre"), {bilder::PathQString(Photo("moehre-handy.jpg")),
                                               QRectF(1 / 3.0, 0, 2 / 3.0, 1)});
    editor.SetPhoto(IndexOf(editor, "Tomate"),
                    {bilder::PathQString(Photo("tomate-hochkant.jpg")), {}});
    editor.SetPhoto(IndexOf(editor, "Gurke"), {bilder::PathQString(Photo("gurke.png")), {}});
    const std::size_t kartoffel = IndexOf(editor, "Kartoffel");
    editor.Select(kartoffel);
    QLineEdit* name = editor.Panel()->NameField();
    name->selectAll();
    QTest::keyClicks(name, "Grumbeere");
    EXPECT_EQ(editor.Entries()[kartoffel].vegetable.Name, "Grumbeere");
    ASSERT_FALSE(editor.HasProblems()) << editor.ListProblems().toStdString();
    ASSERT_EQ(editor.SaveTo(Saved()), QString());

    const testing_support::TProgramRun check = testing_support::RunProgramInChild(
        {DIDIRUR_BILDER, "check", Saved().string()}, std::chrono::seconds(20));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("Alles in Ordnung: 50 Einträge, 50 Bilder."), std::string::npos);
    for (const char* stem : {"moehre", "tomate", "gurke"}) {
        const QImage sharper(
            bilder::PathQString(Saved() / "pics-gross" / (std::string(stem) + ".jpg")));
        EXPECT_GE(sharper.width(), 800) << stem;
        EXPECT_EQ(sharper.width(), sharper.height()) << stem;
        EXPECT_FALSE(fs::exists(Saved() / "pics-gross" / (std::string(stem) + ".svg"))) << stem;
    }
    // The renamed vegetable keeps its picture and its drawing under its new name.
    EXPECT_EQ(testing_support::ReadFile(Saved() / "pics" / "grumbeere.jpg"),
              before.at("pics/kartoffel.jpg"));
    EXPECT_TRUE(fs::exists(Saved() / "pics-gross" / "grumbeere.svg"));
    EXPECT_FALSE(fs::exists(Saved() / "pics" / "kartoffel.jpg"));
    EXPECT_EQ(Snapshot(Start()), before) << "the set it started on was changed";

    // The quiz on the saved set: each new picture whole in its slot.
    fs::current_path(Saved());
    quiz::ReadVegetableFile("didirur.txt", table);
    ASSERT_EQ(table[0].Name, "Möhre");
    ASSERT_EQ(table[1].Name, "Tomate");
    Open();
    const std::vector<QImage> shown = ShowFirstEight();
    ASSERT_TRUE(fakes.dialogs.shown.empty());
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(table[slot].Name);
        const QRect content = bilder::ContentRect(shown[slot], false);
        const QRect whole = bilder::ContentRect(
            pictures::LoadPictureFile(quiz::PictureFileName(table[slot].Name)), false);
        EXPECT_EQ(content.size(), whole.size());
        EXPECT_TRUE(shown[slot].rect().adjusted(1, 1, -1, -1).contains(content));
    }
    // Möhre: the moved square, its border on every side, nothing from beyond it.
    const QImage& moehre = shown[0];
    const QRect m = bilder::ContentRect(moehre, false);
    EXPECT_EQ(m.size(), QSize(bilder::kContentBox, bilder::kContentBox));
    EXPECT_TRUE(Near(moehre.pixel(m.left() + 4, m.center().y()), kBorder));
    EXPECT_TRUE(Near(moehre.pixel(m.right() - 4, m.center().y()), kBorder));
    EXPECT_TRUE(Near(moehre.pixel(m.center()), kInside));
    int overhang = 0;
    for (int y = 0; y < moehre.height(); ++y)
        for (int x = 0; x < moehre.width(); ++x)
            overhang += Near(moehre.pixel(x, y), kOverhang);
    EXPECT_EQ(overhang, 0);
    // Tomate: turned upright, red on top.
    const QImage& tomate = shown[1];
    const QRect t = bilder::ContentRect(tomate, false);
    EXPECT_TRUE(Near(tomate.pixel(t.center().x(), t.top() + 20), Qt::red));
    EXPECT_TRUE(Near(tomate.pixel(t.center().x(), t.bottom() - 20), Qt::blue));
}

TEST_F(SetEditor, ShowsTheBrokenRuleBesideTheFieldAndSavesNothingThen) {
    TSetEditor editor(Start());
    editor.Select(IndexOf(editor, "Gurke"));
    TEntryPanel* card = editor.Panel();
    card->NameField()->selectAll();
    QTest::keyClicks(card->NameField(), "Salatgurke aus dem Garten");
    EXPECT_TRUE(card->NameProblem()->isVisibleTo(card));
    EXPECT_NE(card->NameProblem()->text().indexOf("höchstens 20"), -1);
    card->NameField()->selectAll();
    QTest::keyClicks(card->NameField(), "Tomate");
    EXPECT_NE(card->NameProblem()->text().indexOf("steht schon"), -1)
        << card->NameProblem()->text().toStdString();
    card->NameField()->selectAll();
    QTest::keyClicks(card->NameField(), "Gurke");
    EXPECT_FALSE(card->NameProblem()->isVisibleTo(card));
    EXPECT_FALSE(editor.HasProblems());

    // Fewer than 15 of group 1: the list's rule below the grid.
    std::vector<std::size_t> first;
    for (std::size_t i = 0; i < editor.Entries().size(); ++i)
        if (editor.Entries()[i].vegetable.Group == 1)
            first.push_back(i);
    ASSERT_GE(first.size(), 15u);
    for (std::size_t i = 14; i < first.size(); ++i) {
        editor.Select(first[i]);
        editor.Panel()->GroupField()->setValue(3);
    }
    EXPECT_NE(editor.ListProblems().indexOf("Gruppe 1"), -1) << editor.ListProblems().toStdString();
    EXPECT_NE(editor.SaveTo(Saved()), QString());
    EXPECT_FALSE(fs::exists(Saved()));
    // Saving over the set it started on is refused.
    editor.Reset(0);
    for (std::size_t i = 0; i < editor.Entries().size(); ++i)
        editor.Reset(i);
    EXPECT_FALSE(editor.HasProblems());
    const auto started = Snapshot(Start());
    EXPECT_NE(editor.SaveTo(Start()), QString());
    EXPECT_EQ(Snapshot(Start()), started);
}

// Writing replaces a folder's list, pics/ and pics-gross/: a folder that
// holds something else, or a set with pictures the new one lacks, is
// refused, and so is anything inside the set it started on.
TEST_F(SetEditor, RefusesAFolderItWouldEmptyOrMustKeepAndChangesNothing) {
    const fs::path foreign = dir.Path() / "fremd";
    testing_support::WriteFile(foreign / "notiz.txt", "Einkaufsliste");
    testing_support::WriteFile(foreign / "pics-gross" / "urlaub.jpg", "Urlaub");
    const fs::path older = dir.Path() / "altsatz";
    fs::copy(Start(), older, fs::copy_options::recursive);
    fs::copy_file(Start() / "pics" / "moehre.jpg", older / "pics" / "yacon.jpg");
    const struct {
        const char* what;
        fs::path target;
        const char* reason;
    } cases[] = {
        {"a folder of other things", foreign, "kein Bildersatz"},
        {"a set with a picture the new one lacks", older, "yacon.jpg: gehört nicht"},
        {"the start set with a trailing slash", Start() / "", "begonnen"},
        {"a folder inside its pics/", Start() / "pics" / "eigen", "begonnen"},
        {"a folder inside its pics-gross/", Start() / "pics-gross" / "eigen", "begonnen"},
    };
    TSetEditor editor(Start());
    const auto before = Snapshot(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString reason = editor.SaveTo(c.target);
        EXPECT_NE(reason.indexOf(QString::fromUtf8(c.reason)), -1) << reason.toStdString();
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
    EXPECT_FALSE(fs::exists(Start() / "pics" / "eigen"));
    // A set of its own in a folder below the start set leaves the start set
    // as it is, as below a home folder that holds a list.
    const auto pictures = Snapshot(Start() / "pics");
    EXPECT_EQ(editor.SaveTo(Start() / "eigen"), QString());
    EXPECT_TRUE(fs::exists(Start() / "eigen" / "didirur.txt"));
    EXPECT_EQ(Snapshot(Start() / "pics"), pictures);
}

// "In Ordner speichern …" and "Speichern …": a folder that holds a set is
// replaced only after a yes; a refused one is not asked about.
TEST_F(SetEditor, AsksBeforeReplacingASetAndKeepsItOnNo) {
    TSetEditor editor(Start());
    std::vector<QString> questions, warnings;
    bool answer = false;
    editor.SetPrompts({[&](const QString&, const QString& question) {
                           questions.push_back(question);
                           return answer;
                       },
                       [&](const QString&, const QString& text) { warnings.push_back(text); }});
    fs::create_directories(Saved()); // empty, as the folder dialog makes one
    ASSERT_TRUE(editor.SaveAsking(Saved(), QStringLiteral("eigen")));
    EXPECT_TRUE(questions.empty());

    editor.Select(0);
    QLineEdit* field = editor.Panel()->AltNameField();
    field->setText(QStringLiteral("Gelbe Rübe"));
    emit field->textEdited(field->text());
    const auto first = Snapshot(Saved());
    EXPECT_FALSE(editor.SaveAsking(Saved(), QStringLiteral("eigen")));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].indexOf(QStringLiteral("»eigen«")), -1) << questions[0].toStdString();
    EXPECT_EQ(Snapshot(Saved()), first);
    answer = true;
    EXPECT_TRUE(editor.SaveAsking(Saved(), QStringLiteral("eigen")));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_NE(testing_support::ReadFile(Saved() / "didirur.txt").find("Gelbe Rübe"),
              std::string::npos);
    EXPECT_TRUE(warnings.empty());

    EXPECT_FALSE(editor.SaveAsking(Start(), QStringLiteral("mitgeliefert")));
    EXPECT_EQ(questions.size(), 2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].indexOf(QStringLiteral("begonnen")), -1) << warnings[0].toStdString();
}

// The folders kept are compared as the file system resolves them, by
// whole names.
TEST(KeptSets, HoldTheirFoldersAndWhatLiesInsideThem) {
    const testing_support::TTempDir dir(testing_support::TTempDir::Enter::No);
    const fs::path start = dir.Path() / "satz", shipped = dir.Path() / "share" / "didirur";
    fs::create_directories(start / "pics");
    fs::create_directories(shipped);
    fs::create_directory_symlink(start, dir.Path() / "verweis");
    const std::pair<fs::path, bool> cases[] = {
        {start, true},
        {start / "", true},
        {start / "pics" / "neu", true},
        {dir.Path() / "anderes" / ".." / "satz" / "neu", true},
        {dir.Path() / "verweis" / "neu", true},
        {shipped, true},
        {shipped / "eigen", true},
        {dir.Path() / "satz-2", false},
        {dir.Path() / "share" / "eigen", false},
        {dir.Path(), false},
    };
    for (const auto& [target, kept] : cases) {
        SCOPED_TRACE(target.string());
        EXPECT_EQ(InsideAnyOf(target, {start, {}, shipped}), kept);
    }
}

// The frame starts on the largest centred square; dragging inside moves it,
// never past the photo's edge, and dragging its corner makes it smaller.
TEST_F(SetEditor, MovesAndResizesTheSquareWithTheMouse) {
    TSquareFrame frame(RightSquarePhoto());
    frame.resize(600, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_NEAR(frame.Square().left(), 1 / 6.0, 1e-3);
    EXPECT_NEAR(frame.Square().width(), 2 / 3.0, 1e-3);
    const QRect photo = frame.PhotoRect();
    const QPoint middle = photo.center();
    QTest::mousePress(&frame, Qt::LeftButton, {}, middle);
    QTest::mouseMove(&frame, middle + QPoint(photo.width() / 2, 0));
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, middle + QPoint(photo.width() / 2, 0));
    EXPECT_NEAR(frame.Square().left(), 1 / 3.0, 1e-3) << "moved to the right edge, not beyond";
    const QPoint corner = photo.bottomRight() - QPoint(4, 4);
    QTest::mousePress(&frame, Qt::LeftButton, {}, corner);
    QTest::mouseMove(&frame, corner - QPoint(photo.height() / 2, photo.height() / 2));
    QTest::mouseRelease(&frame, Qt::LeftButton, {},
                        corner - QPoint(photo.height() / 2, photo.height() / 2));
    EXPECT_NEAR(frame.Square().height(), 0.5, 0.02);
    EXPECT_NEAR(frame.Square().left(), 1 / 3.0, 1e-3);
}

// "Mit diesem Satz spielen": the quiz reads the saved set at once, and the
// next start without a folder finds it again.
TEST_F(SetEditor, PlaysTheSavedSetAndRemembersItForTheNextStart) {
    {
        TSetEditor editor(Start());
        // Typed as a keyboard layout would: keyClicks knows only ASCII.
        editor.Select(0);
        QLineEdit* field = editor.Panel()->AltNameField();
        field->setText(QStringLiteral("Gelbe Rübe"));
        emit field->textEdited(field->text());
        ASSERT_EQ(editor.SaveTo(Saved()), QString());
    }
    // Nothing played yet: a start without a list stays where it is.
    fs::current_path(dir.Path());
    own_pictures::EnterStartSet();
    EXPECT_EQ(fs::current_path(), dir.Path());
    fs::current_path(Start());
    quiz::ReadVegetableFile("didirur.txt", table);
    Open();
    own_pictures::AddMenuItem(*window);
    const QList<QAction*> items = window->mOptions->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.back()->text(), QStringLiteral("Eigene &Bilder …"));
    ASSERT_EQ(own_pictures::PlaySet(*window, bilder::PathQString(Saved())), QString());
    EXPECT_EQ(window->Quiz.aVegetables[0].AltName, "Gelbe Rübe");
    EXPECT_EQ(fs::current_path(), Saved());
    fs::current_path(dir.Path()); // no list here: the remembered set
    own_pictures::EnterStartSet();
    EXPECT_EQ(fs::current_path(), Saved());
    fs::current_path(Start()); // a list here: it stays
    own_pictures::EnterStartSet();
    EXPECT_EQ(fs::current_path(), Start());
}

} // namespace
