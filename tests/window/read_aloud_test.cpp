// "Frage vorlesen": what the window says and when, through a speaker that
// only writes it down.
#include "recording_speaker.h"
#include "window_fixture.h"

#include "window/read_aloud_start.h"
#include "window/ui/error_reporter.h"
#include "window/ui/menu_item.h"
#include "window/ui/speech_speaker.h"

#include <QCommandLineParser>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>

#include <stdexcept>

using testing_support::TRecordingSpeaker;
using testing_support::TShownBox;

namespace {

QString Say(const char* utf8) {
    return QStringLiteral("say: ") + QString::fromUtf8(utf8);
}

const std::vector<QString> kNothing;

class ReadAloudTest : public WindowTest {
protected:
    TfDidirur& OpenReadingAloud(bool on = true) {
        WriteData();
        Open();
        window->SetSpeaker(&speaker);
        window->SetReadAloud(on);
        return *window;
    }

    // Queues a question of entry 0 (Möhre, or Karotte by its other name)
    // with the right picture in slot 5.
    void AskMoehre(int wording) { script->Question(0, wording, {3, 4, 5, 6, 7, 8, 9, 10}, 5); }

    void ClickQuestion() { QTest::mouseClick(window->laQuestion, Qt::LeftButton); }

    std::vector<QString> TakeCalls() { return std::exchange(speaker.calls, {}); }

    TRecordingSpeaker speaker;
};

TEST_F(ReadAloudTest, FrageReadsTheQuestionWithTheNameAsTheListWritesIt) {
    // Natural case, ß and umlauts as written: never the label's capitals.
    const struct {
        int asked, wording;
        const char* said;
    } cases[] = {
        {0, 0, "Welches dieser Bilder zeigt das Gemüse Möhre?"},
        {0, 1, "Welches dieser Bilder zeigt das Gemüse Karotte?"},
        {1, -1, "Welches dieser Bilder zeigt das Gemüse Süßkartoffel?"},
    };
    OpenReadingAloud();
    for (const auto& c : cases) {
        window->mQuizNew->Click(); // each vegetable is asked once a quiz
        script->Question(c.asked, c.wording, {3, 4, 5, 6, 7, 8, 9, 10}, 0);
        Frage();
        // What was still being said is stopped first.
        EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop", Say(c.said)})) << c.said;
    }
}

TEST_F(ReadAloudTest, AClickOnTheQuestionRepeatsItOnlyWhileOneIsShown) {
    OpenReadingAloud();
    ClickQuestion(); // the placeholder is no question
    EXPECT_EQ(TakeCalls(), kNothing);

    AskMoehre(1);
    Frage();
    TakeCalls();
    ClickQuestion();
    const std::vector<QString> question{"stop",
                                        Say("Welches dieser Bilder zeigt das Gemüse Karotte?")};
    EXPECT_EQ(TakeCalls(), question);
    ClickSlot(5);
    TakeCalls();
    ClickQuestion(); // still shown after the answer
    EXPECT_EQ(TakeCalls(), question);
    // F5 does what the click does.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(TakeCalls(), question);

    window->mQuizNew->Click();
    ClickQuestion();
    EXPECT_EQ(TakeCalls(), kNothing);
}

TEST_F(ReadAloudTest, AnswersAreJudgedAloudAndTheEndTextFollowsTheLastVerdict) {
    OpenReadingAloud();
    AskMoehre(0);
    Frage();
    TakeCalls();
    ClickSlot(5);
    EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop", Say("Richtig!")}));
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 6);
    Frage();
    TakeCalls();
    ClickSlot(0);
    EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop", Say("Leider falsch.")}));

    // The last of 15 answers: the verdict and the end box's text in one
    // utterance, so that neither cuts the other off.
    for (int question = 3; question <= 15; ++question) {
        Frage();
        ClickSlot(window->Quiz.iCorrectPos);
    }
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(speaker.calls.back(),
              Say("Richtig! Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes."));
}

TEST_F(ReadAloudTest, SwitchedOffNothingIsSaid) {
    TfDidirur& w = OpenReadingAloud(false);
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_TRUE(w.mOptionsReadAloud->isEnabled());
    AskMoehre(0);
    Frage();
    ClickQuestion();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    ClickSlot(5);
    Frage();
    ClickSlot(0);
    EXPECT_EQ(speaker.calls, kNothing);
    // Nor is the engine woken: only opening Einstellungen does that.
    EXPECT_EQ(speaker.prepared, 0);
    emit w.mOptions->aboutToShow();
    EXPECT_EQ(speaker.prepared, 1);
}

TEST_F(ReadAloudTest, TheMenuItemSitsBelowTheGroupsAndIsTheUsersChoice) {
    TfDidirur& w = OpenReadingAloud(false);
    const QList<QAction*> items = w.mOptions->actions();
    ASSERT_GE(items.size(), 3); // Kinderansicht follows
    EXPECT_EQ(items[0], w.mOptionsDidirur->menuAction());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], w.mOptionsReadAloud);
    EXPECT_EQ(ui::WithoutMnemonic(w.mOptionsReadAloud->text()), "Frage vorlesen");
    EXPECT_EQ(w.mOptionsReadAloud->objectName(), "mOptionsReadAloud");
    EXPECT_TRUE(w.mOptionsReadAloud->isCheckable());

    QSignalSpy chosen(&w, &TfDidirur::readAloudChosen);
    AskMoehre(0);
    Frage();
    // Switched on while a question waits: it is read at once.
    w.mOptionsReadAloud->trigger();
    EXPECT_TRUE(w.ReadingAloud());
    EXPECT_EQ(TakeCalls(),
              (std::vector<QString>{"stop", Say("Welches dieser Bilder zeigt das Gemüse Möhre?")}));
    // Switched off: silence at once.
    w.mOptionsReadAloud->trigger();
    EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop"}));
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0][0].toBool(), true);
    EXPECT_EQ(chosen[1][0].toBool(), false);
    // Set from the command line or the memory: not a choice to remember.
    w.SetReadAloud(true);
    EXPECT_EQ(chosen.size(), 2);
}

TEST_F(ReadAloudTest, NoVoiceGreysTheItemOutWithItsReasonAndThePlayGoesOnSilently) {
    // No speaker at all.
    WriteData();
    TfDidirur& w = Open();
    w.SetReadAloud(true);
    EXPECT_FALSE(w.mOptionsReadAloud->isEnabled());
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Keine Sprachausgabe gefunden");

    // A speaker without a voice from the start.
    speaker.whyNot = QString::fromUtf8("Keine deutsche Stimme gefunden");
    w.SetSpeaker(&speaker);
    w.SetReadAloud(true);
    EXPECT_FALSE(w.mOptionsReadAloud->isEnabled());
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Keine deutsche Stimme gefunden");

    // A voice that goes while reading aloud: off, greyed, and silence.
    speaker.whyNot.clear();
    w.SetSpeaker(&speaker);
    w.SetReadAloud(true);
    EXPECT_TRUE(w.mOptionsReadAloud->isEnabled());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(),
              ui::WithoutMnemonic(w.mOptionsReadAloud->text())); // no reason of its own
    AskMoehre(0);
    Frage();
    TakeCalls();
    speaker.GoAway(QString::fromUtf8("Die Sprachausgabe meldet einen Fehler"));
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_FALSE(w.mOptionsReadAloud->isEnabled());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Die Sprachausgabe meldet einen Fehler");
    ClickSlot(5);
    ClickQuestion();
    EXPECT_EQ(speaker.calls, kNothing);
    EXPECT_TRUE(w.btStart->isEnabled());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// A handler's own failure reaches the error box with its own text, whether
// Frage or a picture started it, also outside any event, as a screen
// reader's press is.
TEST_F(ReadAloudTest, AFailureInAHandlerIsReportedWithItsOwnText) {
    struct TBrokenSpeaker : TRecordingSpeaker {
        void Say(const QString&) override { throw std::runtime_error("Die Stimme ist kaputt"); }
    } broken;
    OpenReadingAloud();
    window->SetSpeaker(&broken);
    AskMoehre(0);
    Frage();
    emit window->aPictures[5]->clicked();
    ASSERT_EQ(fakes.dialogs.CountOf(TShownBox::Error), 2);
    for (const TShownBox& box : fakes.dialogs.shown)
        EXPECT_EQ(box.text, ui::ErrorBoxText(QStringLiteral("Die Stimme ist kaputt")));
    window->SetSpeaker(&speaker);
}

TEST_F(ReadAloudTest, HostileNamesAreReadWithoutHarm) {
    const std::string names[] = {
        std::string("Kohl\x01r\tabi\x7f\n"),
        std::string("Pak\xff\xfe Choi\xc3"),
        std::string("\xc2\xa7$%&()=?*+#'<>|;:_-~@"),
    };
    OpenReadingAloud();
    for (const std::string& name : names) {
        window->Quiz.aVegetables[0].AltName = name;
        AskMoehre(1);
        Frage();
        ASSERT_EQ(speaker.calls.size(), 2u);
        EXPECT_TRUE(speaker.calls[1].startsWith(Say("Welches dieser Bilder zeigt das Gemüse ")));
        ClickSlot(5);
        TakeCalls();
    }
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST(SpeakableText, KeepsWordsAndSymbolsAndBlanksOutWhatNoVoiceCanSay) {
    const struct {
        QString text, speakable;
    } cases[] = {
        {QString::fromUtf8("Gemüse Möhre?"), QString::fromUtf8("Gemüse Möhre?")},
        {QString::fromUtf8("Kohl\x01r\tabi\x7f\n"), QStringLiteral("Kohl r abi")},
        {QString::fromUtf8("Pak\xff\xfe Choi\xc3"), QStringLiteral("Pak Choi")},
        {QString::fromUtf8("\xc2\xa7$%&()=?*+#'<>|;:_-~@"),
         QString::fromUtf8("\xc2\xa7$%&()=?*+#'<>|;:_-~@")},
        {QString::fromUtf8("\x01\x02\r\n\xff"), QString()},
        {QString(QChar(0xD800)) + QStringLiteral("Mais"), QStringLiteral("Mais")}, // lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::SpeakableText(c.text), c.speakable) << c.text.toStdString();
}

// The memory of the choice, in a configuration of the test's own.
class ReadAloudMemory : public TempFolderTest {
protected:
    QString Config() const { return QString::fromStdString(Dir().string()); }
    void UseConfiguration(const QString& dir) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    }
    void TearDown() override {
        UseConfiguration(QDir(Config()).filePath("gone"));
        TempFolderTest::TearDown();
    }

    void Store(const char* value) {
        testing_support::WriteFile(Dir() / "Didirur" / "didirur.conf",
                                   std::string("[General]\nvorlesen=") + value + "\n");
    }
};

TEST_F(ReadAloudMemory, StartsOnWhenAskedOrWhenTheLastChoiceWasOn) {
    UseConfiguration(Config());
    EXPECT_FALSE(ReadAloudAtStart(false)); // nothing remembered
    EXPECT_TRUE(ReadAloudAtStart(true));
    QCommandLineParser parser;
    parser.addOption(ReadAloudOption());
    ASSERT_TRUE(parser.parse({"didirur", "--vorlesen"}));
    EXPECT_TRUE(parser.isSet("vorlesen"));

    RememberReadAloud(true);
    EXPECT_TRUE(ReadAloudAtStart(false));
    RememberReadAloud(false);
    EXPECT_FALSE(ReadAloudAtStart(false));
    EXPECT_TRUE(ReadAloudAtStart(true));
    // Only what the program writes counts as on.
    for (const char* value : {"1", "ja", "\"true \"", ""}) {
        Store(value);
        EXPECT_FALSE(ReadAloudAtStart(false)) << value;
    }
}

TEST_F(ReadAloudMemory, AConfigurationThatCannotBeWrittenOnlyForgets) {
    // A file where the folder should be: even root cannot write there.
    testing_support::WriteFile(Dir() / "file", "x");
    UseConfiguration(QDir(Config()).filePath("file"));
    RememberReadAloud(true);
    EXPECT_FALSE(ReadAloudAtStart(false));
    EXPECT_TRUE(ReadAloudAtStart(true));
}

} // namespace
