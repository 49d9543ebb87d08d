// The window as it opens, scaled from 120 ppi to the screen's resolution.
#include "window_fixture.h"

#include "window/ui/scale.h"
#include "window/ui/static_text.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

using testing_support::Px;
using testing_support::PxRect;

namespace {

// One row of the table below: the object name to look up, and the rectangle relative to the client
// area as designed at 120 ppi.
struct Place {
    const char* name;
    int left, top, width, height;
};

// Controls of fixed size, in design pixels.
constexpr Place kPlaces[] = {
    {"Shape8", 781, 352, 252, 252},    {"Shape7", 524, 352, 252, 252},
    {"Shape6", 267, 352, 252, 252},    {"Shape5", 10, 352, 252, 252},
    {"Shape4", 781, 95, 252, 252},     {"Shape3", 524, 95, 252, 252},
    {"Shape2", 267, 95, 252, 252},     {"Shape1", 10, 95, 252, 252},
    {"StaticText1", 410, 10, 390, 30}, {"imKnolli1", 11, 96, 250, 250},
    {"imKnolli2", 268, 96, 250, 250},  {"imKnolli3", 525, 96, 250, 250},
    {"imKnolli4", 782, 96, 250, 250},  {"imKnolli5", 11, 353, 250, 250},
    {"imKnolli6", 268, 353, 250, 250}, {"imKnolli7", 525, 353, 250, 250},
    {"imKnolli8", 782, 353, 250, 250}, {"sgEval", 1055, 176, 148, 124},
    {"btStart", 1109, 622, 94, 31},    {"shSel1", 11, 96, 250, 5},
    {"shSel2", 11, 341, 250, 5},       {"shSel3", 11, 96, 5, 250},
    {"shSel4", 256, 96, 5, 250},
};

} // namespace

// CTest starts these tests once at 96 and once at 120 ppi; every start has to
// run at the resolution it was started for, or its expectations prove nothing.
TEST(Screen, RunsAtTheResolutionItWasStartedFor) {
    // Zero means that no resolution was asked for, so a start by hand skips this test instead of
    // failing it.
    const int expected = testing_support::ExpectedDpi();
    if (expected == 0)
        GTEST_SKIP() << "started without --expect-dpi";
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logicalDotsPerInchX(), expected);
    EXPECT_EQ(screen->logicalDotsPerInchY(), expected);
    // The program's own scale must agree with the screen too: 1210 design pixels become 968 at 96
    // ppi and stay 1210 at 120. Both divide evenly, so rounding plays no part here.
    EXPECT_EQ(ui::TScale::FromScreen().Px(1210), expected * 1210 / 120);
}

// The position is expected unscaled, (91, 60) at either resolution, while the size goes through
// Px. The menu bar takes its height from the inside of the window, so the client area starts below
// it and is shorter by that much.
TEST_F(WindowTest, WindowLiesAtItsPlaceWithTheMenuBarInside) {
    WriteData();
    TfDidirur& w = Open();
    EXPECT_EQ(w.pos(), QPoint(91, 60));
    EXPECT_EQ(w.size(), QSize(Px(1210), Px(685)));
    // Plain numbers check the size without relying on Px: 1210 * 96 / 120 = 968 and 685 * 96 / 120
    // = 548.
    if (testing_support::ScreenDpi() == 96) {
        EXPECT_EQ(w.size(), QSize(968, 548));
    } else if (testing_support::ScreenDpi() == 120) {
        EXPECT_EQ(w.size(), QSize(1210, 685));
    }
    EXPECT_EQ(w.mMenu->geometry().top(), 0);
    EXPECT_EQ(w.Client->geometry(),
              QRect(0, w.mMenu->height(), w.width(), w.height() - w.mMenu->height()));
    EXPECT_EQ(w.windowTitle(), "Knolli");
    EXPECT_EQ(w.objectName(), "fDidirur");

    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    // Equal minimum and maximum sizes would pin the window to one size, even though only the
    // maximize button is meant to be absent.
    EXPECT_NE(w.minimumSize(), w.maximumSize()) << "the frame stays resizable";
    EXPECT_EQ(w.Client->palette().color(QPalette::Window), QColor(255, 255, 224));
    EXPECT_TRUE(w.Client->autoFillBackground());
    EXPECT_FALSE(w.windowIcon().isNull());
}

// Left, top, width and height are each rounded separately. For Shape8 at 96 ppi, left 781 becomes
// 624.8, so 625, and width 252 becomes 201.6, so 202; the edge then lies at 827, whereas scaling
// the sum 1033 would give 826. Deriving a width from two scaled edges would therefore break this
// test.
TEST_F(WindowTest, EveryCoordinateIsScaledOnItsOwn) {
    WriteData();
    TfDidirur& w = Open();
    for (const Place& p : kPlaces) {
        const auto* control = w.Client->findChild<QWidget*>(p.name);
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->geometry(), PxRect(p.left, p.top, p.width, p.height)) << p.name;
    }
    // Self-sizing labels keep their scaled corner and fit their text.
    const std::pair<const ui::TLabel*, QPoint> labels[] = {
        {w.laQuestion, {10, 56}}, {w.Label2, {1055, 96}}, {w.laQuestions, {1055, 136}}};
    // Only the corner comes from the design. The expected size is measured with the label's own
    // font and current caption, so it holds for whichever font the system supplies.
    for (const auto& [label, corner] : labels) {
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(label->pos(), QPoint(Px(corner.x()), Px(corner.y())))
            << label->objectName().toStdString();
        EXPECT_EQ(label->size(),
                  QSize(metrics.horizontalAdvance(label->Caption()), metrics.height()))
            << label->objectName().toStdString();
    }
}

// Spells out rounded results, so a mistake shared by the program's scaling and the Px helper would
// still show. Examples: 252 gives 201.6 and becomes 202, 148 gives 118.4 and becomes 118, 59 gives
// 47.2 and becomes 47.
TEST_F(WindowTest, SizesAt96PpiMatchTheDesignersNumbers) {
    if (testing_support::ScreenDpi() != 96)
        GTEST_SKIP() << "runs at 96 ppi";
    WriteData();
    TfDidirur& w = Open();
    EXPECT_EQ(w.imKnolli1->size(), QSize(200, 200));
    EXPECT_EQ(w.Shape1->size(), QSize(202, 202));
    EXPECT_EQ(w.shSel1->size(), QSize(200, 4));
    EXPECT_EQ(w.shSel3->size(), QSize(4, 200));
    EXPECT_EQ(w.sgEval->size(), QSize(118, 99));
    EXPECT_EQ(w.sgEval->verticalHeader()->width(), 68);
    EXPECT_EQ(w.sgEval->columnWidth(0), 47);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(w.sgEval->rowHeight(row), 24);
    // Neighbouring slots stay apart by the scaled distance, not the scaled
    // sum of left and width.
    EXPECT_EQ(w.Shape8->geometry(), QRect(625, 282, 202, 202));
}

TEST_F(WindowTest, FontHeightsAreScaledHalfAwayFromZero) {
    WriteData();
    TfDidirur& w = Open();
    const bool at96 = testing_support::ScreenDpi() == 96;
    // The heights below are written out for two resolutions only; without this skip, any other one
    // would be measured against the numbers for 120 ppi.
    if (!at96 && testing_support::ScreenDpi() != 120)
        GTEST_SKIP() << "expectations for 96 and 120 ppi only";
    EXPECT_EQ(w.Client->font().pixelSize(), at96 ? 14 : 18);
    EXPECT_EQ(w.btStart->font().pixelSize(), at96 ? 14 : 18);
    EXPECT_EQ(w.laQuestion->font().pixelSize(), at96 ? 14 : 18);
    EXPECT_EQ(w.StaticText1->font().pixelSize(), at96 ? 16 : 20);
    EXPECT_TRUE(w.StaticText1->font().bold());
    EXPECT_EQ(w.StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Design heights 17 and 18 both end up as 14 at 96 ppi (13.6 and 14.4), so only the run at 120
    // ppi can tell this font from the window's.
    EXPECT_EQ(w.Label2->font().pixelSize(), at96 ? 14 : 17);
    EXPECT_TRUE(w.Label2->font().bold());
    EXPECT_TRUE(w.Label2->font().underline());
    EXPECT_EQ(w.sgEval->font().pixelSize(), at96 ? 14 : 17);
}

TEST_F(WindowTest, ScoreGridIsFixedMonospacedAndFitsWithoutScrollBars) {
    WriteData();
    TfDidirur& w = Open();
    ui::TStringGrid* grid = w.sgEval;
    // Header and column take 85 + 59 = 144 of the grid's 148 design pixels, which leaves a little
    // room for lines and border.
    EXPECT_EQ(grid->verticalHeader()->width(), Px(85));
    EXPECT_EQ(grid->columnWidth(0), Px(59));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Editing is ruled out twice, by the grid's triggers and by the item's flags, while cells can
    // still be selected.
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 0)->flags() & Qt::ItemIsSelectable);
    for (QHeaderView* header : {grid->verticalHeader(), grid->horizontalHeader()}) {
        EXPECT_FALSE(header->sectionsMovable());
        EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    }
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    const QFontMetrics metrics(grid->font());
    // Five narrow and five wide letters have equal advance only in a monospaced font. The message
    // uses QFontInfo because it names the font really in use, which may be a substitute for the
    // one requested.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiii")),
              metrics.horizontalAdvance(QStringLiteral("WWWWW")))
        << "not monospaced: " << QFontInfo(grid->font()).family().toStdString();
    // The widest value fits its cell, so nothing is cut off.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral(" 100%")) + 2, grid->columnWidth(0) - 1);
}

TEST_F(WindowTest, FocusStartsInTheGridAndTabMovesToFrage) {
    WriteData();
    TfDidirur& w = Open();
    // Without an active window focusWidget() returns null, so the test has to activate the window
    // and wait before it looks at the focus or sends a key to the focused widget.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.sgEval);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.btStart);
    EXPECT_EQ(w.StaticText1->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, EveryControlAndMenuItemCarriesItsName) {
    WriteData();
    TfDidirur& w = Open();
    const char* controls[] = {"imKnolli1",  "imKnolli2",   "imKnolli3",   "imKnolli4", "imKnolli5",
                              "imKnolli6",  "imKnolli7",   "imKnolli8",   "shSel1",    "shSel2",
                              "shSel3",     "shSel4",      "Shape1",      "Shape2",    "Shape3",
                              "Shape4",     "Shape5",      "Shape6",      "Shape7",    "Shape8",
                              "laQuestion", "laQuestions", "StaticText1", "Label2",    "sgEval",
                              "btStart",    "mMenu"};
    // Counting the matches catches a name given twice as well as a missing one; findChild would
    // return just one of the duplicates. The search starts at the window because the menu bar is
    // not inside the client area.
    for (const char* name : controls)
        EXPECT_EQ(w.findChildren<QWidget*>(name).size(), 1) << name;
    const std::pair<const char*, const char*> menus[] = {{"mQuiz", "Quiz"},
                                                         {"mOptions", "Einstellungen"},
                                                         {"mOptionsDidirur", "Gemüsegruppe"},
                                                         {"mHelp", "Hilfe"}};
    for (const auto& [name, title] : menus) {
        const auto* menu = w.findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name;
        // The mnemonic marker is removed first, so a changed access key does not fail this test.
        // The titles contain umlauts and are therefore decoded as UTF-8.
        EXPECT_EQ(ui::WithoutMnemonic(menu->title()), QString::fromUtf8(title)) << name;
    }
    // Captions are compared exactly, including the two spaces in "Gruppe  2 (30)" and "Gruppe  3
    // (50)".
    const std::pair<const char*, const char*> items[] = {{"mQuizNew", "Neu"},
                                                         {"mQuizExit", "Verlassen"},
                                                         {"mOptionsDidirur1", "Gruppe 1 (15)"},
                                                         {"mOptionsDidirur2", "Gruppe  2 (30)"},
                                                         {"mOptionsDidirur3", "Gruppe  3 (50)"},
                                                         {"mHelpHelp", "Hilfe"},
                                                         {"mHelpAbout", "Über"}};
    for (const auto& [name, caption] : items) {
        const auto* item = w.findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(ui::WithoutMnemonic(item->text()), QString::fromUtf8(caption)) << name;
    }
    // Top to bottom, as in the design.
    const QList<QAction*> top = w.mMenu->actions();
    // The vegetable group menu is not counted here, as it is not a top-level menu. The assertion
    // also protects the indexing that follows.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->menu(), w.mQuiz);
    EXPECT_EQ(top[1]->menu(), w.mOptions);
    EXPECT_EQ(top[2]->menu(), w.mHelp);
    // Comparing whole lists fixes the order and also fails on an additional entry, such as a
    // separator.
    EXPECT_EQ(w.mQuiz->actions(), (QList<QAction*>{w.mQuizNew, w.mQuizExit}));
    EXPECT_EQ(w.mOptionsDidirur->actions(),
              (QList<QAction*>{w.mOptionsDidirur1, w.mOptionsDidirur2, w.mOptionsDidirur3}));
    EXPECT_EQ(w.mHelp->actions(), (QList<QAction*>{w.mHelpHelp, w.mHelpAbout}));
}

// Runs before any question, so the slots hold no picture. The grab shows the client area, and
// Shape6's geometry is relative to that same area, so its coordinates can be used directly in the
// image.
TEST_F(WindowTest, EmptySlotsShowWhiteInsideAThinBlackBorder) {
    WriteData();
    TfDidirur& w = Open();
    const QImage shot = w.Client->grab().toImage();
    const QRect frame = w.Shape6->geometry();
    // The one-pixel outline, at every resolution.
    EXPECT_EQ(shot.pixelColor(frame.left(), frame.center().y()), QColor(Qt::black));
    // QRect::right() is left + width - 1, the last column inside the frame, so the outline is
    // looked for on the frame's own edge pixels. At 96 ppi the lefts of Shape6 and imKnolli6, 267
    // and 268, both round to 214; the left outline must show although the picture slot starts in
    // the same column.
    EXPECT_EQ(shot.pixelColor(frame.right(), frame.center().y()), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.bottom()), QColor(Qt::black));
    // White just one pixel further in proves that the outline has not grown thicker with the
    // scale.
    EXPECT_EQ(shot.pixelColor(frame.left() + 1, frame.center().y()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(frame.center()), QColor(Qt::white));
    // Outside the frames: the window's light yellow.
    EXPECT_EQ(shot.pixelColor(frame.left() - 2, frame.center().y()), QColor(255, 255, 224));
}

TEST_F(WindowTest, StartsWithoutAQtWarning) {
    WriteData();
    // Static because a lambda can become a plain function pointer for Qt only if it captures
    // nothing. The list outlives the test, so it is cleared in case the test runs again in the
    // same process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // The offscreen test platform's own remark, not the program's.
            if (text.contains(QStringLiteral("does not support propagateSizeHints")))
                return;
            // Everything above debug and info counts, critical messages included. They are
            // collected rather than printed, and appear in the failure text at the end.
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << text;
        });
    // The handler is already in place, so messages from building the window are caught. Processing
    // events lets pending work such as painting run, and Frage adds the first question.
    Open();
    QApplication::processEvents();
    Frage();
    // Put back before the check, since the handler is global to the process and would go on
    // swallowing the messages of later tests.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}
