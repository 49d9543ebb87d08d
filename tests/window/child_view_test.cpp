// The child view's layout on each screen, its lock for parents, and the way
// back to the window exactly as it was.
#include "child_view_fixture.h"
#include "open_watch.h"

#include "window/full_screen.h"
#include "window/parent_lock.h"
#include "window/ui/static_text.h"

#include <QMenu>
#include <QSignalSpy>

using testing_support::Px;

namespace {

namespace fs = std::filesystem;

// Takes its list by value, so the caller's vector keeps its order. Both sides of the comparison in
// the test below go through it, because the order in which the pictures are opened does not matter
// there. Duplicates stay in the list, so a picture opened twice still makes the two sides differ.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The smallest picture slot the child view must give each screen.
int SmallestSlot(QSize screen) {
    // The eight slots stand in two rows of four. Here that takes at least 4 * 380 = 1520 of the
    // 1920 pixels across and 2 * 380 = 760 of the 1080 down; the rest is for the question, the
    // score column and the gaps.
    if (screen == QSize(1920, 1080))
        return 380;
    if (screen == QSize(1366, 768))
        return 270;
    return Px(250); // never smaller than in the window
}

// What leaving the child view must give back.
struct TWindowState {
    // Two snapshots are compared, one from before entering and one from after leaving. A property
    // belongs here only if it must survive the round trip unchanged.
    QRect geometry;
    bool fullScreen, menuShown;
    std::vector<std::tuple<QString, QRect, QFont, bool>> controls; // name, place, font, shown
    std::vector<QSize> pictures;
    std::vector<bool> filled;
    std::vector<int> gridCells;
    bool frageHasIcon;

    // The defaulted comparison covers every field, so a field added to the struct is compared
    // without further work, once StateOf fills it.
    friend bool operator==(const TWindowState&, const TWindowState&) = default;
};

// Reads only the controls that `names` lists, in that order. Both snapshots must get the same
// list: the vectors are compared position by position, and a control first made inside the child
// view would otherwise appear in the second one only.
TWindowState StateOf(const TfDidirur& w, const QStringList& names) {
    // The values follow the order of the fields. The three empty braces stand for controls,
    // pictures and filled, which the loops below append to.
    TWindowState state{w.geometry(),
                       w.isFullScreen(),
                       w.mMenu->isVisible(),
                       {},
                       {},
                       {},
                       {w.sgEval->ColWidth(0), w.sgEval->ColWidth(1), w.sgEval->RowHeight(0)},
                       !w.btStart->icon().isNull()};
    for (const QString& name : names) {
        // Each name must belong to a direct child of Client when this runs, as the result is used
        // at once.
        const auto* control = w.Client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        state.controls.emplace_back(name, control->geometry(), control->font(),
                                    control->isVisible());
    }
    for (const ui::TImage* picture : w.aPictures) {
        // The size of the loaded picture, not of its slot: it shows whether a picture was left at
        // the scale of the child view.
        state.pictures.push_back(picture->Picture().size());
        state.filled.push_back(picture->Filled());
    }
    return state;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TWindowState. It prints the window and the controls, with only the pixel size of each font. If
// two printed states look alike and the comparison still fails, the difference is in the pictures,
// the filled flags, the grid cells, the icon or another property of a font.
void PrintTo(const TWindowState& s, std::ostream* out) {
    *out << "window " << s.geometry.x() << ',' << s.geometry.y() << ' ' << s.geometry.width() << 'x'
         << s.geometry.height() << (s.fullScreen ? " full" : "") << (s.menuShown ? " menu" : "");
    for (const auto& [name, place, font, shown] : s.controls)
        *out << "\n  " << name.toStdString() << ' ' << place.x() << ',' << place.y() << ' '
             << place.width() << 'x' << place.height() << " font " << font.pixelSize()
             << (shown ? "" : " hidden");
}

// To be called before the child view is entered, so that the list holds just the controls the
// window has to get back.
QStringList NamesOf(const TfDidirur& w) {
    QStringList names;
    for (const QWidget* control : w.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names << control->objectName();
    return names;
}

} // namespace

TEST_F(ChildViewTest, FillsTheScreenWithLargeTargetsAndNothingCutOrOverlapping) {
    TfDidirur& w = OpenActive();
    EnterChildView();
    // Süßkartoffel: the longest question of the table.
    script->Question(1, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 2);
    Frage();
    // The expected place comes from the screen the test runs on, so the same test serves each
    // resolution.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.geometry(), screen);
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_FALSE(w.mMenu->isVisible());
    EXPECT_EQ(w.Client->geometry(), QRect(QPoint(0, 0), screen.size()));

    const QSize slot = w.imKnolli1->size();
    EXPECT_EQ(slot.width(), slot.height());
    EXPECT_GE(slot.width(), SmallestSlot(screen.size()));
    for (const ui::TImage* picture : w.aPictures) {
        EXPECT_EQ(picture->size(), slot) << picture->objectName().toStdString();
        // Filled: the picture reaches the slot's edges on one side at least.
        EXPECT_TRUE(picture->Filled());
        const QSize shown = picture->Picture().size();
        // A picture scaled in proportion touches the slot on one pair of sides. In a slot of 380,
        // one shown at 380x190 passes and one at 300x150 does not.
        EXPECT_TRUE(shown.width() == slot.width() || shown.height() == slot.height())
            << picture->objectName().toStdString() << ' ' << shown.width() << 'x' << shown.height();
    }
    // Frage, and the speaker that shows while the question is said, are
    // child-sized targets with their symbols.
    ASSERT_TRUE(w.ChildView->btSpeaker->isVisible());
    for (const QWidget* target :
         {static_cast<QWidget*>(w.btStart), static_cast<QWidget*>(w.ChildView->btSpeaker)}) {
        // At least half a slot wide and a quarter of a slot high: 190 by 95 pixels for a slot of
        // 380. Multiplying the target's side avoids the rounding down of an integer division.
        EXPECT_GE(target->width() * 2, slot.width()) << target->objectName().toStdString();
        EXPECT_GE(target->height() * 4, slot.height()) << target->objectName().toStdString();
    }
    EXPECT_FALSE(w.btStart->icon().isNull());
    // Text grows with the layout.
    EXPECT_GT(w.laQuestion->font().pixelSize(), Px(18));
    EXPECT_GT(w.sgEval->font().pixelSize(), Px(17));
    EXPECT_GE(w.sgEval->ColWidth(0), w.ChildView->Scale().Px(85));

    // Everything inside the screen, no two controls over each other (a
    // picture lies inside its own frame shape), and the whole centred.
    w.laQuestion->SetCaption(QString::fromUtf8(quiz::QuestionSentence(std::string(20, 'W'))));
    // Starts as a null rectangle, which adds nothing when united with another, so the result is
    // the box around the visible controls alone.
    QRect all;
    std::vector<const QWidget*> shown;
    for (const QWidget* control : w.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible()) {
            EXPECT_TRUE(w.Client->rect().contains(control->geometry()))
                << control->objectName().toStdString();
            shown.push_back(control);
            all |= control->geometry();
        }
    for (const QWidget* a : shown)
        for (const QWidget* b : shown) {
            // Takes each pair once and never compares a control with itself.
            if (a >= b)
                continue;
            const QString pair = a->objectName() + "/" + b->objectName();
            // The last character of the two names decides which frame belongs to which picture: a
            // name with Shape that ends in 3 may overlap imKnolli3 but not imKnolli4. Either name
            // may come first, since the order of the pair depends on addresses.
            const bool frameAndPicture = pair.contains("Shape") && pair.contains("imKnolli") &&
                                         a->objectName().right(1) == b->objectName().right(1);
            if (!frameAndPicture) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << pair.toStdString();
            }
        }
    // The tolerance grows with the screen. At 1920x1080 it is 3 + 19 = 22 pixels across and 3 + 54
    // = 57 pixels down.
    EXPECT_NEAR(all.center().x(), screen.width() / 2, 3 + screen.width() / 100);
    EXPECT_NEAR(all.center().y(), screen.height() / 2, 3 + screen.height() / 20);
    // The design's thin frame bars stay hidden, the score column keeps its order.
    for (const ui::TShape* bar : w.aFrameBars)
        EXPECT_FALSE(bar->isVisible());
    // In Qt bottom() is y + height - 1, the last row of pixels inside the control. Two controls
    // that just touch therefore pass, and one shared row fails.
    EXPECT_LT(w.Label2->geometry().bottom(), w.laQuestions->y());
    EXPECT_LT(w.laQuestions->geometry().bottom(), w.sgEval->y());
    EXPECT_LT(w.sgEval->geometry().bottom(), w.btStart->y());
}

// The first half presses the locked keys while a question is open, so a key that got through to
// the quiz, the menus or the voice would leave a trace. The second half goes on in the same window
// and shows that play was not locked along with them.
TEST_F(ChildViewTest, LockKeysChangeNothingAndPlayKeysStillWork) {
    TfDidirur& w = OpenActive();
    EnterChildView();
    script->Question(0, 0, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
    QTest::keyClick(w.sgEval, Qt::Key_Tab); // from the grid, where the window starts
    ASSERT_EQ(QApplication::focusWidget(), w.btStart);
    QTest::keyClick(w.btStart, Qt::Key_Space);
    ASSERT_TRUE(w.Quiz.bAnswerPending);
    const QString question = QStringLiteral("say: ") +
                             QString::fromUtf8("Welches dieser Bilder zeigt das Gemüse Möhre?");
    // Empties the record of the voice, or the question just spoken would be counted against the
    // first locked key.
    TakeCalls();

    // The presses are stored as functions so that the focused widget is looked up when a key is
    // pressed, not when the table is built.
    const struct {
        const char* what;
        std::function<void()> press;
    } locked[] = {
        {"Ctrl+Q",
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); }},
        {"Ctrl+N",
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); }},
        {"F1", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
        {"F11", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11); }},
        {"Escape", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Alt",
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier); }},
        {"Alt+Q", [&] { AltKey(Qt::Key_Q); }},
        {"Alt+E", [&] { AltKey(Qt::Key_E); }},
        {"Alt+H", [&] { AltKey(Qt::Key_H); }},
        {"Alt+F4", [&] { AltKey(Qt::Key_F4); }},
        {"F10", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); }},
        {"the window manager's close", [&] { EXPECT_FALSE(w.close()); }},
        {"a close of the platform window", [&] { w.windowHandle()->close(); }},
    };
    for (const auto& key : locked) {
        key.press();
        // Menus and changes of the window state can arrive through the event loop, so it runs for
        // a moment before anything is checked.
        QTest::qWait(20);
        EXPECT_TRUE(w.isVisible()) << key.what;
        EXPECT_TRUE(w.isFullScreen()) << key.what;
        EXPECT_TRUE(w.ChildView->Active()) << key.what;
        EXPECT_FALSE(w.mMenu->isVisible()) << key.what;
        // A menu bar can have an entry active by keyboard without an open popup, so this is
        // checked apart from the popup below.
        EXPECT_EQ(w.mMenu->activeAction(), nullptr) << key.what;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key.what;
        EXPECT_TRUE(w.Quiz.bAnswerPending) << key.what;
        EXPECT_TRUE(fakes.dialogs.shown.empty()) << key.what;
        EXPECT_EQ(TakeCalls(), std::vector<QString>{}) << key.what;
    }

    // The keys of play: F5 hears the question again, the arrows move between
    // the pictures, Enter answers, Tab and Space reach and press Frage.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop", question}));
    // The focus went to the first picture when the question was asked, and none of the locked keys
    // has moved it.
    ASSERT_EQ(QApplication::focusWidget(), w.imKnolli1);
    // Down goes from picture 1 to picture 5 in the row beneath, and Right goes on to 6. That is
    // slot index 5, the right position given to the script, so Enter must mark it as right.
    QTest::keyClick(w.imKnolli1, Qt::Key_Down);
    QTest::keyClick(w.imKnolli5, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), w.imKnolli6);
    QTest::keyClick(w.imKnolli6, Qt::Key_Return);
    EXPECT_FALSE(w.Quiz.bAnswerPending);
    EXPECT_EQ(w.imKnolli6->Mark(), ui::TSlotMark::Right);
    ASSERT_EQ(QApplication::focusWidget(), w.btStart);
    QTest::keyClick(w.btStart, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.imKnolli1);
    QTest::keyClick(w.imKnolli1, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.btStart);
    QTest::keyClick(w.btStart, Qt::Key_Space);
    EXPECT_TRUE(w.Quiz.bAnswerPending);
}

TEST_F(ChildViewTest, CtrlAltKGivesBackTheWindowExactlyAsItWas) {
    // Leaving must return to whichever state the window had before, so both are tried, each with a
    // new window.
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "from full screen" : "from the window");
        TfDidirur& w = OpenActive();
        if (fullScreen) {
            QTest::keyClick(&w, Qt::Key_F11);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.isFullScreen(); }, 2000));
            QTest::qWait(20);
        } else {
            // Moved and resized by the user since it opened.
            w.move(w.pos() + QPoint(37, 23));
            w.resize(w.size() + QSize(40, 30));
            // The window system may apply a move or resize later. The wait keeps `before` from
            // recording a size halfway through the change.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return w.size() == QSize(Px(1210) + 40, Px(685) + 30); }, 2000));
        }
        // An answer shown: its frame must come back where it was.
        script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 3);
        Frage();
        ClickSlot(7);
        // Taken before entering and used for both snapshots.
        const QStringList names = NamesOf(w);
        const TWindowState before = StateOf(w, names);
        QSignalSpy chosen(w.ChildView, &TChildView::chosen);

        EnterChildView();
        // Slot indexes count from 0 and the controls from 1: the click on slot 7 marks imKnolli8
        // as wrong, and the right slot 3 is imKnolli4.
        EXPECT_EQ(w.imKnolli8->Mark(), ui::TSlotMark::Wrong); // the answer carries over
        EXPECT_EQ(w.imKnolli4->Mark(), ui::TSlotMark::Right);
        // Created after entering, so the loads for the child view's own sizes are not recorded.
        testing_support::TOpenWatch pictures("pics");
        std::vector<std::string> shown;
        // The table entries in the slots: the list given to the script with the asked entry 2 at
        // position 3, where 6 stood.
        for (const int entry : {3, 4, 5, 2, 7, 8, 9, 10})
            shown.push_back(fs::path(quiz::PictureFileName(table[entry].Name)).filename());
        shown = Sorted(shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K,
                        Qt::ControlModifier | Qt::AltModifier);
        EXPECT_FALSE(w.ChildView->Active());
        // Each picture is loaded once on the way back, at its own size.
        EXPECT_EQ(Sorted(pictures.Opened()), shown);
        (void)QTest::qWaitFor([&] { return w.geometry() == before.geometry; }, 2000);
        // The wait above is not asserted. If the geometry does not come back, the comparison below
        // fails and prints both states.
        QTest::qWait(20);
        EXPECT_EQ(StateOf(w, names), before);
        // The spy was set up before entering, so it counts one choice for going in and one for
        // coming out.
        EXPECT_EQ(chosen.count(), 2);
        EXPECT_FALSE(w.ChildView->mOptionsChildView->isChecked());

        // A question answered in the child view frames its picture afterwards.
        EnterChildView();
        // Entry 3 is asked with its picture in slot 1, so the click on that slot is a right answer
        // on imKnolli2.
        script->Question(3, -1, {2, 4, 5, 6, 7, 8, 9, 10}, 1);
        Frage();
        ClickSlot(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K,
                        Qt::ControlModifier | Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return w.geometry() == before.geometry; }, 2000);
        QTest::qWait(20);
        EXPECT_EQ(w.geometry(), before.geometry);
        EXPECT_TRUE(w.shSel1->isVisible());
        EXPECT_EQ(w.shSel1->pos(), w.imKnolli2->pos());
        // The fourth bar starts 5 pixels inside the picture's right edge: for a width of 250, at x
        // + 245. A bar still placed by the child view's larger slots would miss this.
        EXPECT_EQ(w.shSel4->x(), w.imKnolli2->x() + w.imKnolli2->width() - 5);
        EXPECT_EQ(w.shSel1->BrushColor(), QColor(0, 255, 0));
        EXPECT_EQ(w.imKnolli2->size(), QSize(Px(250), Px(250)));
        EXPECT_FALSE(w.imKnolli2->Filled());
        // The picture of entry 3 in its own size, no longer scaled to fill the slot.
        EXPECT_EQ(w.imKnolli2->Picture().size(), QSize(testing_support::PictureWidthOf(3), 12));
        // The menus and their keys are back.
        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.mQuiz->isVisible(); }, 2000));
        QTest::keyClick(w.mQuiz, Qt::Key_Escape);
        // Destroys the window so that the next pass opens a new one. `w` refers to it and must not
        // be used after this.
        window.reset();
    }
}

TEST_F(ChildViewTest, HoldingTheTitleForThreeSecondsLeavesByMouseOrTouch) {
    TfDidirur& w = OpenActive();
    const struct {
        const char* how;
        std::function<void(int ms)> hold;
    } holds[] = {
        {"mouse",
         [&](int ms) {
             // Press and release are separate events with the event loop running between them, so
             // a timer for the hold can fire while the button is still down.
             QTest::mousePress(w.StaticText1, Qt::LeftButton);
             QTest::qWait(ms);
             QTest::mouseRelease(w.StaticText1, Qt::LeftButton);
         }},
        {"touch", [&](int ms) { Touch(w.StaticText1, ms); }},
    };
    for (const auto& hold : holds) {
        EnterChildView();
        // A short press, as a child's, does nothing.
        hold.hold(TParentLock::kHoldMs / 2);
        EXPECT_TRUE(w.ChildView->Active()) << hold.how;
        // The extra 300 ms leave room for a timer that fires late. The child view is left during
        // the hold, so the release comes after it.
        hold.hold(TParentLock::kHoldMs + 300);
        EXPECT_FALSE(w.ChildView->Active()) << hold.how;
        // The next pass enters again, so the change back has to be finished first.
        WaitForNormalWindow();
        EXPECT_TRUE(w.mMenu->isVisible()) << hold.how;
        EXPECT_FALSE(w.isFullScreen()) << hold.how;
    }
    // Outside the child view the title is only a title.
    EXPECT_FALSE(w.ChildView->Lock->Armed());
}
