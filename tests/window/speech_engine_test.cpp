// The real speech engine, against a speech-dispatcher of the test's own that
// cannot block: a German voice, the speaking state for the question, hostile
// names, and a server that hangs or ends while the window plays on.
#include "private_dispatcher.h"
#include "window_fixture.h"

#include "quiz/quiz_state.h"
#include "window/texts.h"
#include "window/ui/speech_speaker.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QSignalSpy>
#include <QTextToSpeech>

#include <memory>

using testing_support::TPrivateDispatcher;

#if defined(__SANITIZE_ADDRESS__)
// libspeechd parses the engine's voice list with strstr from its start for
// every line; AddressSanitizer's check of each call makes that cubic, and
// the start of the engine takes minutes.
extern "C" const char* __asan_default_options() {
    return "intercept_strstr=0";
}
// The engine's plugin never frees speech-dispatcher's list of modules.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libspeechd.so\n";
}
#endif

namespace {

// Hang guards, not speed targets.
constexpr int kStartMs = 30000;
constexpr int kSpeakMs = 15000;

class SpeechEngineTest : public WindowTest {
protected:
    void SetUp() override {
        const QString missing = TPrivateDispatcher::MissingPackage();
        if (!missing.isEmpty())
            GTEST_SKIP() << "no speech engine: the package " << missing.toStdString()
                         << " is not installed";
        // What the speaker does, in the output of a failed test.
        QLoggingCategory::setFilterRules(QStringLiteral("didirur.speech.debug=true"));
        dispatcher = std::make_unique<TPrivateDispatcher>();
        ASSERT_TRUE(dispatcher->Error().isEmpty()) << dispatcher->Error().toStdString();
    }

    void TearDown() override {
        window.reset();
        speaker.reset();
        if (dispatcher)
            dispatcher->Resume();
        EXPECT_TRUE(ui::TSpeechSpeaker::EndLeftThreads(QDeadlineTimer(10000)));
    }

    // A speaker with short timeouts, started and ready.
    void StartSpeaker() {
        speaker = std::make_unique<ui::TSpeechSpeaker>(ui::TSpeechSpeaker::TTimeouts{
            std::chrono::milliseconds(kStartMs), std::chrono::milliseconds(1500),
            std::chrono::milliseconds(2000)});
        states =
            std::make_unique<QSignalSpy>(speaker.get(), &ui::TSpeechSpeaker::engineStateChanged);
        speaker->Prepare();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return speaker->Ready() || !speaker->Available(); }, kStartMs));
        ASSERT_TRUE(speaker->Ready()) << speaker->WhyNot().toStdString();
    }

    TfDidirur& OpenReadingAloud() {
        WriteData();
        Open();
        window->SetSpeaker(speaker.get());
        window->SetReadAloud(true);
        return *window;
    }

    bool SpeaksWithin(int ms) {
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& state : *states)
                    if (state[0].value<QTextToSpeech::State>() == QTextToSpeech::Speaking)
                        return true;
                return false;
            },
            ms);
    }

    // The window did all of a Frage: it did not stop at the speaker.
    void ExpectQuestionShown() {
        EXPECT_FALSE(window->btStart->isEnabled());
        EXPECT_TRUE(window->Quiz.bAnswerPending);
        EXPECT_TRUE(window->aPictures[7]->HasPicture());
    }

    std::unique_ptr<TPrivateDispatcher> dispatcher;
    std::unique_ptr<ui::TSpeechSpeaker> speaker;
    std::unique_ptr<QSignalSpy> states;
};

TEST_F(SpeechEngineTest, TheEngineHasAGermanVoiceAndSpeaksTheQuestionAfterFrage) {
    {
        QTextToSpeech engine;
        ASSERT_NE(engine.state(), QTextToSpeech::Error) << engine.errorString().toStdString();
        bool german = false;
        for (const QLocale& locale : engine.availableLocales())
            german = german || locale.language() == QLocale::German;
        ASSERT_TRUE(german) << "no German voice";
    }
    StartSpeaker();
    OpenReadingAloud();
    script->Question(0, 0, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
    Frage();
    ExpectQuestionShown();
    EXPECT_TRUE(SpeaksWithin(kSpeakMs));
    EXPECT_TRUE(speaker->Available());
}

TEST_F(SpeechEngineTest, HostileNamesAreSpokenOrSkippedAndTheVoiceStays) {
    StartSpeaker();
    const std::string names[] = {
        std::string("Kohl\x01r\tabi\x7f\n."), std::string("Pak\xff\xfe Choi\xc3"),
        std::string("\xc2\xa7$%&()=?*+#'<>|;:_-~@"),
        std::string("\r\n.\r\n"), // the end of a message in speech-dispatcher's protocol
    };
    for (const std::string& name : names) {
        states->clear();
        speaker->Stop();
        speaker->Say(texts::Text(quiz::QuestionSentence(name)));
        EXPECT_TRUE(SpeaksWithin(kSpeakMs)) << name;
        EXPECT_TRUE(speaker->Available()) << name;
    }
    // Nothing speakable at all is skipped.
    speaker->Say(QString::fromUtf8("\x01\x02\xff"));
    EXPECT_TRUE(speaker->Available());
}

TEST_F(SpeechEngineTest, AHungDispatcherNeverHoldsUpTheWindowAndGreysTheItemOut) {
    StartSpeaker();
    TfDidirur& w = OpenReadingAloud();
    dispatcher->Pause();
    Frage();
    ExpectQuestionShown();
    ClickSlot(0);
    EXPECT_TRUE(w.btStart->isEnabled());
    Frage();
    ExpectQuestionShown();
    // The engine's thread is stuck; the window notices and plays on silently.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.mOptionsReadAloud->isEnabled(); }, kSpeakMs));
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Die Sprachausgabe antwortet nicht");
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    // Ending the program does not wait on the stuck thread either.
    window.reset();
    speaker.reset();
}

TEST_F(SpeechEngineTest, StartingAgainstAHungDispatcherNeverHoldsUpTheWindow) {
    dispatcher->Pause();
    speaker = std::make_unique<ui::TSpeechSpeaker>(ui::TSpeechSpeaker::TTimeouts{
        std::chrono::milliseconds(1500), std::chrono::milliseconds(1500),
        std::chrono::milliseconds(500)});
    TfDidirur& w = OpenReadingAloud();
    EXPECT_TRUE(w.ReadingAloud());
    Frage();
    ExpectQuestionShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.mOptionsReadAloud->isEnabled(); }, kSpeakMs));
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Die Sprachausgabe antwortet nicht");
    window.reset();
    speaker.reset();
}

TEST_F(SpeechEngineTest, ADispatcherThatEndsTurnsTheItemOff) {
    StartSpeaker();
    TfDidirur& w = OpenReadingAloud();
    dispatcher->End();
    Frage();
    ExpectQuestionShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.mOptionsReadAloud->isEnabled(); }, kSpeakMs));
    EXPECT_FALSE(w.ReadingAloud());
    EXPECT_EQ(w.mOptionsReadAloud->toolTip(), "Die Sprachausgabe meldet einen Fehler");
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

} // namespace
