// Children's profiles in the window: chosen at the start by a tap or a
// click, every judged answer of the child kept, a failing file told once
// while the quiz plays on, and Falsche wiederholen.
#include "children_fixture.h"

#include "quiz/utf8_text.h"
#include "window/children/child_picker.h"
#include "window/children/profiles_dialog.h"
#include "window/stored_choices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QSignalSpy>

using testing_support::PictureWidthOf;
using testing_support::TShownBox;

namespace {

// The entry a slot's picture shows: the test pictures are 20 + index wide.
int EntryIn(const ui::TImage* slot) {
    // Turns a slot's picture back into its index in `table`: a picture 22 pixels wide is entry 2.
    // This holds only for the generated test pictures, so the slot must already have one loaded.
    return slot->Picture().width() - 20;
}

} // namespace

TEST_F(ChildrenTest, TwoChildrenGetThePickerAndEachChoosesItselfByTapOrClick) {
    MakeProfiles({"Anna", "Ben", "Cem"});
    static QPointingDevice* touchScreen = QTest::createTouchDevice();
    // Both passes work on the same data file. The profiles made above are still there in the
    // second pass, and the final count adds up the answers of both.
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "tap" : "click");
        children::TChildProgress& p = OpenWithChildren();
        // The picker is dereferenced from here on, so a missing one has to end the test at once.
        ASSERT_TRUE(p.Picker);
        EXPECT_TRUE(p.Picker->isVisible());
        EXPECT_EQ(p.Child(), "");
        const auto& tiles = p.Picker->Tiles();
        ASSERT_EQ(tiles.size(), 3u);
        for (const children::TChildTile* tile : tiles) {
            // A child's finger: at least half a slot wide, a quarter high.
            EXPECT_GE(tile->width(), testing_support::Px(125));
            EXPECT_GE(tile->height(), testing_support::Px(62));
            EXPECT_TRUE(tile->isVisible());
        }
        // The spy must be connected before the tap or click, or it would miss the signal it
        // counts.
        QSignalSpy chosen(&p, &children::TChildProgress::childChosen);
        children::TChildTile* ben = tiles[1];
        EXPECT_EQ(ben->Name(), "Ben");
        const QPoint centre = ben->rect().center();
        if (touch) {
            // A touch sequence is sent when its temporary object dies at the end of the statement.
            // Press and release therefore stand in two statements and reach the tile as two
            // events.
            QTest::touchEvent(ben, touchScreen).press(0, centre, ben);
            QTest::touchEvent(ben, touchScreen).release(0, centre, ben);
        } else {
            QTest::mouseClick(ben, Qt::LeftButton, {}, centre);
        }
        // Lets work that the choice has queued run before the state is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_EQ(p.Child(), "Ben");
        // The picker may be gone or merely hidden. The null test comes first so that `isVisible()`
        // is not called on nothing.
        EXPECT_TRUE(!p.Picker || !p.Picker->isVisible());
        // Ben's answers are his.
        Ask(true);
        // The answer has to be written out before the window closes, because the rows are counted
        // only after the loop.
        p.Flush();
        window.reset();
    }
    // One answer in the tap pass and one in the click pass make two for Ben. Anna and Cem own no
    // rows, so they form no group here.
    EXPECT_EQ(Rows("SELECT kind, COUNT(*) FROM antworten GROUP BY kind"), (TRows{{"Ben", "2"}}));
}

TEST_F(ChildrenTest, AGivenKindIsMadeWhenMissingAndOneChildNeedsNoPicker) {
    // --kind with a new name: the profile is made, the sign the list's first.
    children::TChildProgress& made = OpenWithChildren(QString::fromUtf8("  Lena "));
    // The blanks around the given name are cut off before the profile is made.
    EXPECT_EQ(made.Child(), "Lena");
    EXPECT_FALSE(made.Picker);
    // There is no `Flush` before this query: a new profile has to be in the file as soon as the
    // start returns, unlike answers, which the tests flush first.
    EXPECT_EQ(Rows("SELECT name, symbol FROM kinder"), (TRows{{"Lena", "Möhre"}}));
    // The first window has to go, so that the second opening finds Lena in the file alone, as a
    // later start of the program would.
    window.reset();
    // Alone on the file, she starts without being asked.
    children::TChildProgress& alone = OpenWithChildren();
    EXPECT_EQ(alone.Child(), "Lena");
    EXPECT_FALSE(alone.Picker);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(ChildrenTest, AWholeGroupOneQuizLeavesItsFifteenAnswersAsTheyWereGiven) {
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    // Question numbers counted from 1, as in the loop below, not slots or table entries.
    const std::set<int> wrongAt{2, 9, 15};
    TRows expected;
    for (int n = 1; n <= 15; ++n) {
        // `Ask` returns the slot it clicked. After it the judged question still stands in the
        // window, so the right slot, the pictures and the caption can be read for the expected
        // row.
        const int slot = Ask(!wrongAt.contains(n));
        const int asked = EntryIn(window->aPictures[window->Quiz.iCorrectPos]);
        const int clicked = EntryIn(window->aPictures[slot]);
        const quiz::TKnolli& v = table[asked];
        // The name the question used, as the list writes it.
        const std::string shown = window->laQuestion->Caption().toStdString();
        // The caption carries the name in capitals followed by a question mark. Searching with the
        // mark keeps a `Name` that is only the beginning of a longer `AltName` from matching;
        // without a match the question must have used `AltName`.
        const std::string used =
            shown.find(quiz::utf8::ToUpper(v.Name) + "?") != std::string::npos ? v.Name : v.AltName;
        // The values stand in the order of the columns selected below, with the working folder as
        // `satz`. For a right answer the clicked name equals the vegetable's own `Name`, even when
        // the question used `AltName`.
        expected.push_back({"Anna", QDir::currentPath().toStdString(), v.Name, used,
                            wrongAt.contains(n) ? "0" : "1", table[clicked].Name});
    }
    ASSERT_EQ(fakes.dialogs.CountOf(TShownBox::Information), 1); // the end of the quiz
    p.Flush();
    EXPECT_EQ(Rows("SELECT kind, satz, gemuese, frage_name, richtig, geklickt FROM antworten "
                   "ORDER BY id"),
              expected);
    const TRows times = Rows("SELECT zeitpunkt FROM antworten ORDER BY id");
    ASSERT_EQ(times.size(), 15u);
    // The pattern is anchored at both ends: whole seconds and a time zone, either Z or an offset
    // such as +01:00, are required. A local time without a zone fails.
    const QRegularExpression iso(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$)"));
    for (const auto& row : times)
        EXPECT_TRUE(iso.match(QString::fromStdString(row[0])).hasMatch()) << row[0];
    // The fifteen answers share a single quiz row.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM quizze"), (TRows{{"1"}}));
    EXPECT_FALSE(p.Notice->isVisible());
}

TEST_F(ChildrenTest, WithoutAChildNothingIsWrittenAndTheMenuIsTheProgramsOnly) {
    children::TChildProgress& p = OpenWithChildren();
    EXPECT_EQ(p.Child(), "");
    EXPECT_FALSE(p.Picker);
    // Questions 3, 6, 9, 12 and 15 are answered wrongly, so neither kind of answer may leave a
    // trace when no child is chosen.
    for (int n = 1; n <= 15; ++n)
        Ask(n % 3 != 0);
    p.Flush();
    // Not even the data folder may appear, and the same goes for the settings folder checked next.
    EXPECT_FALSE(std::filesystem::exists(Data()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "config"));
    const QList<QAction*> items = window->mOptions->actions();
    // Compares the action pointers themselves, so the three entries must be the last in the menu
    // and in this order.
    EXPECT_EQ(items.mid(items.size() - 3),
              (QList<QAction*>{p.mOptionsChildren, p.mOptionsProgress, p.mOptionsRepeatWrong}));
    EXPECT_FALSE(p.mOptionsRepeatWrong->isChecked());
}

TEST_F(ChildrenTest, ADamagedFileIsSetAsideToldOnceAndTheQuizPlaysOn) {
    // A run of x is no SQLite database, so opening the file has to fail on its content, not on a
    // missing file or right.
    testing_support::WriteFile(File(), std::string(6000, 'x'));
    children::TChildProgress* p = nullptr;
    Open();
    // Built by hand instead of through `OpenWithChildren`, so that the spy is connected before
    // `Start` first meets the damaged file.
    p = new children::TChildProgress(*window, Data());
    QSignalSpy notices(p, &children::TChildProgress::noticeShown);
    p->Start(QStringLiteral("Anna"));
    for (int n = 1; n <= 15; ++n)
        Ask(true);
    p->Flush();
    // A notice still waiting in the event queue is delivered here, before the count that expects
    // exactly one.
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.count(), 1);
    const QString told = notices.at(0).at(0).toString();
    EXPECT_TRUE(told.startsWith(QString::fromUtf8("Die Datei mit dem Fortschritt war beschädigt.")))
        << told.toStdString();
    EXPECT_TRUE(p->Notice->isVisible());
    EXPECT_EQ(p->Notice->text(), told);
    // Only the end of the quiz came as a box: the notice blocks nothing.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, "Didirur");
    // Kept aside, and the answers went to a new file.
    int aside = 0;
    // Each comparison adds 0 or 1, so `aside` counts the files whose name has the set-aside
    // prefix; what follows the prefix is left open.
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        aside += entry.path().filename().string().starts_with("fortschritt.sqlite.beschaedigt-");
    EXPECT_EQ(aside, 1);
    // The failure costs no answer: the first question is stored like the fifteenth.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM antworten"), (TRows{{"15"}}));
}

TEST_F(ChildrenTest, FalscheWiederholenAsksTheThreeWrongAgainUntilEachIsRight) {
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    // Chosen before the first question: this quiz takes it, the next start too.
    p.mOptionsRepeatWrong->trigger();
    // The switch is stored at the moment of the choice, not when the window closes.
    EXPECT_TRUE(stored_choices::ReadSwitch(QString::fromLatin1(children::kRepeatWrongKey)));
    std::vector<int> wrong;
    for (int n = 1; n <= 15; ++n) {
        const bool right = n != 4 && n != 8 && n != 12;
        Ask(right);
        if (!right)
            wrong.push_back(EntryIn(window->aPictures[window->Quiz.iCorrectPos]));
    }
    // With three wrong answers outstanding, the fifteenth question must not bring the end box.
    EXPECT_EQ(fakes.dialogs.CountOf(TShownBox::Information), 0);
    EXPECT_TRUE(window->btStart->isEnabled());
    // Right, wrong (asked again at the end), right, right.
    const struct {
        bool right;
        const char* counter;
        int asked;
    } repeats[] = {{true, "Wiederholung 1/3", wrong[0]},
                   {false, "Wiederholung 2/3", wrong[1]},
                   {true, "Wiederholung 3/4", wrong[2]},
                   {true, "Wiederholung 4/4", wrong[1]}};
    // The second repeat is answered wrongly and goes to the back of the queue. The total then
    // grows from 3 to 4, and the last repeat asks for `wrong[1]` again. The counter is read after
    // the answer, so the new total shows only with the next question.
    for (const auto& r : repeats) {
        Ask(r.right);
        EXPECT_EQ(window->laQuestions->Caption(), r.counter);
        EXPECT_EQ(EntryIn(window->aPictures[window->Quiz.iCorrectPos]), r.asked) << r.counter;
    }
    EXPECT_EQ(fakes.dialogs.CountOf(TShownBox::Information), 1);
    EXPECT_FALSE(window->btStart->isEnabled());
    // 15 questions and 4 repeats make 19. Right are 12 + 3 = 15, wrong are 3 + 1 = 4, and 15 of 19
    // is 78.9 percent, shown rounded as 79.
    EXPECT_EQ(ScoreValues(), (std::vector<QString>{"   19", "   15", "    4", "  79%"}));
    p.Flush();
    // Repeats are stored as answers of their own and do not overwrite the first, wrong ones.
    EXPECT_EQ(Rows("SELECT COUNT(*), SUM(richtig) FROM antworten"), (TRows{{"19", "15"}}));

    // Off again: the next quiz ends after its fifteenth question.
    p.mOptionsRepeatWrong->trigger();
    EXPECT_FALSE(stored_choices::ReadSwitch(QString::fromLatin1(children::kRepeatWrongKey)));
    window->mQuizNew->Click();
    for (int n = 1; n <= 15; ++n)
        Ask(n != 3);
    // The count runs over the whole test: one box from the first quiz and one from this, although
    // question 3 was wrong.
    EXPECT_EQ(fakes.dialogs.CountOf(TShownBox::Information), 2);
}

TEST_F(ChildrenTest, TheParentAddsRenamesAndRemovesChildrenWithTheirSigns) {
    children::TChildProgress& p = OpenWithChildren(QStringLiteral("Anna"));
    // This answer is given under the old name, to show below that renaming takes it along.
    Ask(true);
    children::TProfilesDialog dialog(p, window.get());
    ASSERT_EQ(dialog.Children->count(), 1);
    EXPECT_EQ(dialog.Children->currentItem()->text(), "Anna");
    EXPECT_GE(dialog.Symbols->count(), 50);

    // Without a sign, and a name that is taken: refused, nothing changes.
    dialog.Symbols->setCurrentRow(-1);
    dialog.Name->setText(QStringLiteral("Ben"));
    dialog.AddClick();
    EXPECT_EQ(dialog.Message->text(), QString::fromUtf8("Bitte ein Gemüse als Zeichen wählen."));
    // The rows of the sign list match the entries of `table`: row 1 is stored as `table[1].Name`
    // for Ben, and row 2 as `table[2].Name` for Anni.
    dialog.Symbols->setCurrentRow(1);
    dialog.Name->setText(QStringLiteral("Anna"));
    dialog.AddClick();
    EXPECT_EQ(dialog.Message->text(), QString::fromUtf8("Den Namen „Anna“ gibt es schon."));
    dialog.Name->setText(QStringLiteral("Ben"));
    dialog.AddClick();
    EXPECT_EQ(dialog.Children->count(), 2);

    // Anna becomes Anni with a new sign; her answers and her play follow.
    dialog.Children->setCurrentRow(0);
    ASSERT_EQ(dialog.Children->currentItem()->text(), "Anna");
    dialog.Name->setText(QStringLiteral("Anni"));
    dialog.Symbols->setCurrentRow(2);
    dialog.ChangeClick();
    EXPECT_EQ(p.Child(), "Anni");
    // Given after the renaming. Together with the answer given as Anna it makes the two rows under
    // Anni, and none may remain under the old name.
    Ask(false);
    p.Flush();
    EXPECT_EQ(Rows("SELECT name, symbol FROM kinder ORDER BY name"),
              (TRows{{"Anni", table[2].Name}, {"Ben", table[1].Name}}));
    EXPECT_EQ(Rows("SELECT kind, COUNT(*) FROM antworten GROUP BY kind"), (TRows{{"Anni", "2"}}));

    // Removing asks first; no keeps her.
    bool answer = false;
    QString asked;
    // The prompt is replaced because a real one would wait for a person. It captures `answer` by
    // reference, so changing the variable changes the reply without setting the prompt again.
    children::SetPrompts(
        [&](QWidget*, const QString& question) {
            asked = question;
            return answer;
        },
        {});
    dialog.Children->setCurrentRow(0);
    dialog.RemoveClick();
    EXPECT_EQ(asked, QString::fromUtf8("Das Kind „Anni“ mit allen seinen Antworten entfernen?"));
    EXPECT_EQ(dialog.Children->count(), 2);
    answer = true;
    // No row is chosen again here: the refused removal must have left the selection on Anni.
    dialog.RemoveClick();
    EXPECT_EQ(dialog.Children->count(), 1);
    // Removing the child who is playing leaves nobody chosen, and her answers leave the file with
    // her.
    EXPECT_EQ(p.Child(), "");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM antworten"), (TRows{{"0"}}));
}
