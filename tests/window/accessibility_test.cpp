// What a screen reader finds: names, roles and descriptions, read through the
// interfaces a reader queries. The offscreen platform has no accessibility
// bridge, so QAccessible stays inactive there and change events go nowhere;
// the interfaces are the real ones and read the controls live.
#include "window_fixture.h"

#include "window/ui/static_text.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace {

// Qt keeps the interface in its own cache and owns it, so callers use the pointer and do not
// delete it. A control without an interface is reported here as a failure.
QAccessibleInterface* Reader(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

QString Name(QObject* object) {
    return Reader(object)->text(QAccessible::Name);
}

QString Description(QObject* object) {
    return Reader(object)->text(QAccessible::Description);
}

} // namespace

class AccessibilityTest : public WindowTest {
protected:
    // Walks the grid as a reader does, row by row through the table interface, and takes column 0
    // alone. That is enough because a title cell's name carries its row's figure too: "Fragen"
    // while the score is empty, "Fragen 1" after one answer.
    std::vector<QString> GridNames() const {
        QAccessibleTableInterface* table = Reader(window->sgEval)->tableInterface();
        EXPECT_NE(table, nullptr);
        std::vector<QString> names;
        for (int row = 0; table && row < table->rowCount(); ++row)
            names.push_back(table->cellAt(row, 0)->text(QAccessible::Name));
        return names;
    }

    // Keeps the order of aPictures, so index 6 of the result belongs to slot 6. Comparing whole
    // vectors also catches an outcome that landed on a wrong picture.
    std::vector<QString> Descriptions() const {
        std::vector<QString> descriptions;
        for (ui::TImage* picture : window->aPictures)
            descriptions.push_back(Description(picture));
        return descriptions;
    }
};

TEST_F(AccessibilityTest, EveryControlHasItsNameAndRoleBeforeAQuestion) {
    WriteData();
    TfDidirur& w = Open();
    EXPECT_EQ(Name(&w), "Didirur");
    EXPECT_EQ(Reader(&w)->role(), QAccessible::Window);

    const std::pair<QWidget*, const char*> texts[] = {
        {w.StaticText1, "Gemüse-Bilderquiz für Kinder."},
        {w.laQuestion, "Welches dieser Bilder zeigt ...?"},
        {w.Label2, "Quiz."},
    };
    for (const auto& [label, text] : texts) {
        EXPECT_EQ(Reader(label)->role(), QAccessible::StaticText) << text;
        EXPECT_EQ(Name(label), QString::fromUtf8(text));
    }
    // A hidden control still has an interface, so its state has to say that it is invisible while
    // there is no question to count.
    EXPECT_TRUE(Reader(w.laQuestions)->state().invisible);

    for (int slot = 0; slot < 8; ++slot) {
        QAccessibleInterface* picture = Reader(w.aPictures[slot]);
        // Slots count from 0, the spoken names from 1: slot 0 is "Bild 1", slot 7 is "Bild 8".
        EXPECT_EQ(picture->text(QAccessible::Name), QString("Bild %1").arg(slot + 1));
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_TRUE(picture->state().focusable);
        EXPECT_EQ(picture->text(QAccessible::Description), QString());
    }

    EXPECT_EQ(Reader(w.btStart)->role(), QAccessible::Button);
    EXPECT_EQ(Name(w.btStart), "Frage");
    EXPECT_EQ(GridNames(), (std::vector<QString>{"Fragen", "Richtig", "Falsch", "Erfolg"}));
}

TEST_F(AccessibilityTest, AQuestionAndItsAnswerAreReadAsTheyChange) {
    WriteData();
    Open();
    // Entry 2 is asked by its main name (-1), with its picture at slot 6. The plan has to be set
    // before Frage, which builds the question from it.
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 6);
    Frage();
    EXPECT_EQ(Name(window->laQuestion), "Welches dieser Bilder zeigt das Gemüse GEMÜSE 02?");
    EXPECT_EQ(Name(window->laQuestions), "Frage 1/15");
    EXPECT_FALSE(Reader(window->laQuestions)->state().invisible);

    ClickSlot(6);
    // Just the clicked slot may carry an outcome; the other seven stay empty.
    std::vector<QString> expected(8);
    expected[6] = "richtig";
    EXPECT_EQ(Descriptions(), expected);
    EXPECT_EQ(GridNames(),
              (std::vector<QString>{"Fragen 1", "Richtig 1", "Falsch 0", "Erfolg 100%"}));

    // The next question forgets the outcome; a wrong answer is "falsch".
    script->Question(3, -1, {2, 4, 5, 6, 7, 8, 9, 10}, 0);
    Frage();
    EXPECT_EQ(Descriptions(), std::vector<QString>(8));
    ClickSlot(1);
    expected = std::vector<QString>(8);
    expected[1] = "falsch";
    EXPECT_EQ(Descriptions(), expected);
    // One right answer out of two gives 50%.
    EXPECT_EQ(GridNames(),
              (std::vector<QString>{"Fragen 2", "Richtig 1", "Falsch 1", "Erfolg 50%"}));

    window->mQuizNew->trigger();
    EXPECT_EQ(Descriptions(), std::vector<QString>(8));
    EXPECT_EQ(GridNames(), (std::vector<QString>{"Fragen", "Richtig", "Falsch", "Erfolg"}));
}

TEST_F(AccessibilityTest, AReaderCanPressAPictureToAnswer) {
    WriteData();
    Open();
    QAccessibleActionInterface* before = Reader(window->imKnolli4)->actionInterface();
    ASSERT_NE(before, nullptr);
    // Before the first question it is no answer.
    before->doAction(QAccessibleActionInterface::pressAction());
    // The frame appears on an answer, so its absence shows that the press was ignored.
    EXPECT_FALSE(FrameVisible());

    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 3);
    Frage();
    // The press goes through the action interface, without a mouse event. The plan puts the right
    // picture at slot 3, which is imKnolli4, so the green frame and "richtig" show that the press
    // counts as a click does.
    QAccessibleActionInterface* press = Reader(window->imKnolli4)->actionInterface();
    ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(FrameVisible());
    EXPECT_EQ(window->shSel1->BrushColor(), QColor(0, 255, 0));
    EXPECT_EQ(Description(window->imKnolli4), "richtig");
}
