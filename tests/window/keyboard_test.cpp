// The quiz played with the keyboard alone: focus, keys, focus mark, menus.
#include "window_fixture.h"

#include "window/full_screen.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <functional>
#include <set>

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
}

// What the window shows after an answer.
struct Shown {
    std::vector<QRect> bars;
    QColor colour;
    std::vector<QString> score;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    *out << s.colour.name().toStdString() << " at (" << s.bars[0].x() << ", " << s.bars[0].y()
         << ")";
}

} // namespace

class KeyboardTest : public WindowTest {
protected:
    TfDidirur& OpenActive() {
        Open();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The window opens with the focus in the grid; Tab reaches Frage.
        EXPECT_EQ(Focus(), window->sgEval);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), window->btStart);
        return *window;
    }

    Shown WhatIsShown() const {
        Shown shown;
        for (const ui::TShape* bar : window->aFrameBars)
            shown.bars.push_back(bar->isVisible() ? bar->geometry() : QRect());
        shown.colour = window->shSel1->BrushColor();
        shown.score = ScoreValues();
        return shown;
    }

    // The slot a whole quiz answers: right on odd questions, wrong on even.
    int Choice(int question) const {
        const int right = window->Quiz.iCorrectPos;
        return question % 2 == 1 ? right : (right + 3) % 8;
    }

    // A group-1 quiz with the mouse, as the mouse tests play it.
    std::vector<Shown> PlayWithTheMouse() {
        std::vector<Shown> steps;
        for (int question = 1; question <= 15; ++question) {
            Frage();
            ClickSlot(Choice(question));
            steps.push_back(WhatIsShown());
        }
        return steps;
    }

    // The same quiz with keys: Enter on Frage, then arrows or Tab from the
    // first picture to the chosen one, Enter.
    std::vector<Shown> PlayWithKeys() {
        std::vector<Shown> steps;
        for (int question = 1; question <= 15; ++question) {
            EXPECT_EQ(Focus(), window->btStart) << "before question " << question;
            Key(Qt::Key_Return);
            EXPECT_EQ(Focus(), window->imKnolli1) << "question " << question;
            const int slot = Choice(question);
            if (question % 2 == 1) {
                for (int i = 0; i < slot % 4; ++i)
                    Key(Qt::Key_Right);
                if (slot >= 4)
                    Key(Qt::Key_Down);
            } else {
                for (int i = 0; i < slot; ++i)
                    Key(Qt::Key_Tab);
            }
            EXPECT_EQ(Focus(), window->aPictures[slot]) << "question " << question;
            Key(Qt::Key_Enter);
            steps.push_back(WhatIsShown());
        }
        return steps;
    }
};

TEST_F(KeyboardTest, AWholeQuizByKeysShowsWhatTheMouseGets) {
    WriteData();
    Open();
    const std::vector<Shown> byMouse = PlayWithTheMouse();
    const std::vector<testing_support::TShownBox> mouseBoxes = fakes.dialogs.shown;

    // The same draws again, for a second window.
    script = std::make_shared<testing_support::TScript>();
    fakes.dialogs.shown.clear();
    window.reset();
    OpenActive();
    EXPECT_EQ(PlayWithKeys(), byMouse);
    EXPECT_EQ(ScoreValues(), (std::vector<QString>{"   15", "    8", "    7", "  53%"}));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, mouseBoxes.at(0).caption);
    EXPECT_EQ(fakes.dialogs.shown[0].text, mouseBoxes.at(0).text);
    // Nothing is left to press: the focus goes to the window.
    EXPECT_EQ(Focus(), window.get());
    EXPECT_FALSE(window->btStart->isEnabled());

    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Focus(), window->btStart);
    EXPECT_TRUE(window->btStart->isEnabled());
    EXPECT_EQ(ScoreValues(), std::vector<QString>(4));
    Key(Qt::Key_Space);
    EXPECT_EQ(window->laQuestions->Caption(), "Frage 1/15");
    EXPECT_EQ(Focus(), window->imKnolli1);
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
}

TEST_F(KeyboardTest, PictureKeysWithoutAPendingAnswerChangeNothing) {
    WriteData();
    OpenActive();
    // Before the first Frage.
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), window->imKnolli1);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        Key(key);
    EXPECT_FALSE(FrameVisible());
    EXPECT_EQ(ScoreValues(), std::vector<QString>(4));
    EXPECT_EQ(window->Quiz.iQuestion, 0);
    EXPECT_EQ(Focus(), window->imKnolli1);

    // After an answer, back on a picture.
    Key(Qt::Key_Backtab);
    ASSERT_EQ(Focus(), window->btStart);
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    const Shown answered = WhatIsShown();
    ASSERT_EQ(Focus(), window->btStart);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Right);
    for (int key : {Qt::Key_Return, Qt::Key_Space})
        Key(key);
    EXPECT_EQ(WhatIsShown(), answered);
    EXPECT_EQ(Focus(), window->imKnolli2);
    EXPECT_EQ(window->Quiz.iQuestion, 1);
}

TEST_F(KeyboardTest, ArrowsMoveInTwoRowsOfFourWithoutWrapping) {
    WriteData();
    OpenActive();
    struct Move {
        int from;
        Qt::Key key;
        int to;
    };
    const Move moves[] = {
        {0, Qt::Key_Left, 0},  {0, Qt::Key_Up, 0},    {0, Qt::Key_Right, 1}, {0, Qt::Key_Down, 4},
        {3, Qt::Key_Right, 3}, {3, Qt::Key_Down, 7},  {4, Qt::Key_Left, 4},  {4, Qt::Key_Up, 0},
        {7, Qt::Key_Right, 7}, {7, Qt::Key_Down, 7},  {5, Qt::Key_Up, 1},    {6, Qt::Key_Left, 5},
        {2, Qt::Key_Down, 6},  {1, Qt::Key_Right, 2},
    };
    for (const Move& m : moves) {
        window->aPictures[m.from]->setFocus(Qt::TabFocusReason);
        Key(m.key);
        EXPECT_EQ(Focus(), window->aPictures[m.to]) << "from " << m.from << " key " << m.key;
    }
    // Tab runs through the pictures in reading order and on to the grid.
    window->btStart->setFocus(Qt::TabFocusReason);
    for (ui::TImage* picture : window->aPictures) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), picture);
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), window->sgEval);
}

TEST_F(KeyboardTest, NeuFromTheMenuInTheMiddleOfAQuestionPutsTheFocusOnFrage) {
    WriteData();
    OpenActive();
    Key(Qt::Key_Space);
    ASSERT_EQ(Focus(), window->imKnolli1);
    window->mQuizNew->trigger();
    EXPECT_EQ(Focus(), window->btStart);
}

namespace {

bool Reddish(const QColor& c) {
    return c.red() > 128 && c.green() < c.red() - 64 && c.blue() < c.red() - 64;
}
bool Greenish(const QColor& c) {
    return c.green() > 128 && c.red() < c.green() - 64 && c.blue() < c.green() - 64;
}
bool Bluish(const QColor& c) {
    return c.blue() > 128 && c.red() < c.blue() - 64 && c.green() < c.blue() - 64;
}

// The pixels that differ from `plain`, with how many of them are blue; none
// may be green or red.
int BlueMarkPixels(const QImage& shot, const QImage& plain) {
    EXPECT_EQ(shot.size(), plain.size());
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == plain.pixelColor(x, y))
                continue;
            EXPECT_FALSE(Reddish(c) || Greenish(c)) << "at " << x << ", " << y;
            blue += Bluish(c);
        }
    return blue;
}

QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(KeyboardTest, TheFocusMarkShowsForTheKeyboardOnly) {
    WriteData();
    OpenActive();
    // Frage with the mouse: the first picture has the focus, but no mark.
    Frage();
    ASSERT_EQ(Focus(), window->imKnolli1);
    const QImage byMouse = Shot(window->imKnolli1);
    window->imKnolli1->clearFocus();
    const QImage plain = Shot(window->imKnolli1);
    EXPECT_EQ(byMouse, plain);

    // Tab brings the focus back, and the mark with it.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), window->imKnolli1);
    const int side = window->imKnolli1->width();
    EXPECT_GT(BlueMarkPixels(Shot(window->imKnolli1), plain), side) << "no blue mark";

    // The mark goes with the focus.
    const QImage secondPlain = Shot(window->imKnolli2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Shot(window->imKnolli1), plain);
    EXPECT_GT(BlueMarkPixels(Shot(window->imKnolli2), secondPlain), side);

    // A mouse answer moves the focus to Frage; a mouse Frage brings it back
    // to the first picture without a mark, also after keyboard use.
    ClickSlot(1);
    Frage();
    ASSERT_EQ(Focus(), window->imKnolli1);
    const QImage unmarked = Shot(window->imKnolli1);
    window->imKnolli1->clearFocus();
    EXPECT_EQ(unmarked, Shot(window->imKnolli1));
}

TEST_F(KeyboardTest, EachShortcutRunsItsHandler) {
    WriteData();
    struct Case {
        const char* keys;
        std::function<bool()> ran;
    };
    const Case cases[] = {
        {"Ctrl+N", [this] { return !window->Quiz.bAnswerPending; }},
        {"Ctrl+Q", [this] { return !window->isVisible(); }},
        {"F1",
         [this] {
             return fakes.dialogs.shown.size() == 1 &&
                    fakes.dialogs.shown[0].caption == "\"Didirur\" Hilfe";
         }},
        {"F11", [this] { return window->FullScreen->Active(); }},
    };
    for (const Case& c : cases) {
        fakes.dialogs.shown.clear();
        window.reset();
        OpenActive();
        Key(Qt::Key_Space); // a question, so that Neu has something to drop
        ASSERT_TRUE(window->Quiz.bAnswerPending);
        QTest::keySequence(window.get(), QKeySequence(QString::fromLatin1(c.keys)));
        EXPECT_TRUE(c.ran()) << c.keys;
    }
}

TEST_F(KeyboardTest, MnemonicsAndShortcutsDoNotClash) {
    WriteData();
    TfDidirur& w = OpenActive();
    const std::pair<QWidget*, QString> menus[] = {
        {w.mMenu, "QEH"},           {w.mQuiz, "NV"}, {w.mOptions, "GVK"},
        {w.mOptionsDidirur, "123"}, {w.mHelp, "HB"},
    };
    for (const auto& [menu, letters] : menus) {
        QString found;
        for (const QAction* action : menu->actions())
            found += QKeySequence::mnemonic(action->text()).toString().section(u'+', -1);
        EXPECT_EQ(found, letters) << menu->objectName().toStdString();
        EXPECT_EQ(std::set<QChar>(found.begin(), found.end()).size(), std::size_t(found.size()))
            << menu->objectName().toStdString();
    }

    std::vector<QKeySequence> keys;
    for (const QAction* action : w.findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            keys.push_back(action->shortcut());
    for (const QShortcut* shortcut : w.findChildren<QShortcut*>())
        keys.push_back(shortcut->key());
    std::set<QString> distinct;
    for (const QKeySequence& key : keys)
        distinct.insert(key.toString());
    EXPECT_EQ(distinct.size(), keys.size());
    EXPECT_EQ(distinct, (std::set<QString>{"Ctrl+N", "Ctrl+Q", "F1", "F5", "F11"}));

    // Alt and the mnemonic open a menu; the item's letter chooses it.
    Key(Qt::Key_Space);
    ASSERT_TRUE(w.Quiz.bAnswerPending);
    QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.mQuiz->isVisible(); }, 2000));
    QTest::keyClick(w.mQuiz, Qt::Key_N);
    EXPECT_FALSE(w.Quiz.bAnswerPending) << "Neu did not run";
    EXPECT_FALSE(w.mQuiz->isVisible());
}
