// Playing in the child view: answers marked by shape, the voice, the end
// with its stars, a whole quiz by touch alone; the switch and its memory.
#include "child_view_fixture.h"

#include "quiz/picture_file_name.h"
#include "window/child_reward.h"
#include "window/child_view_start.h"
#include "window/command_line.h"
#include "window/end_overlay.h"
#include "window/ui/static_text.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>

namespace {

QString Say(const char* utf8) {
    return QStringLiteral("say: ") + QString::fromUtf8(utf8);
}

// Where the grey level changed by more than a little, inside `slot`.
std::vector<bool> Changed(const QImage& before, const QImage& after, const QRect& slot) {
    const QImage a = before.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = after.convertToFormat(QImage::Format_Grayscale8);
    std::vector<bool> changed;
    for (int y = slot.top(); y <= slot.bottom(); ++y)
        for (int x = slot.left(); x <= slot.right(); ++x)
            changed.push_back(std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40);
    return changed;
}

} // namespace

TEST_F(ChildViewTest, AnswersAreMarkedOnThePicturesAndARightOneGetsOneRing) {
    TfDidirur& w = OpenActive();
    EnterChildView();
    auto marks = [&] {
        std::vector<ui::TSlotMark> all;
        for (const ui::TImage* picture : w.aPictures)
            all.push_back(picture->Mark());
        return all;
    };
    using ui::TSlotMark;
    constexpr TSlotMark o = TSlotMark::None, R = TSlotMark::Right, X = TSlotMark::Wrong;

    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
    Frage();
    ClickSlot(5);
    EXPECT_EQ(marks(), (std::vector<TSlotMark>{o, o, o, o, o, R, o, o}));
    for (const ui::TShape* bar : w.aFrameBars)
        EXPECT_FALSE(bar->isVisible());
    // One ring, over the picture, that every click passes through.
    TRewardRing* ring = w.ChildView->Reward;
    EXPECT_EQ(ring->Plays(), 1);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(ring->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(ring->geometry(), w.imKnolli6->geometry());
    // Frage at once, while the ring still runs.
    script->Question(3, -1, {2, 4, 5, 6, 7, 8, 9, 10}, 0);
    Frage();
    EXPECT_TRUE(w.Quiz.bAnswerPending);
    EXPECT_EQ(marks(), (std::vector<TSlotMark>(8, o)));

    ClickSlot(6); // wrong: the right picture is shown too
    EXPECT_EQ(marks(), (std::vector<TSlotMark>{R, o, o, o, o, o, X, o}));
    EXPECT_EQ(ring->Plays(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ring->isVisible(); }, 2000));
    EXPECT_EQ(ring->Plays(), 1); // it never comes back by itself

    // A picture that fails to load leaves no mark of the last answer behind.
    std::filesystem::remove(quiz::PictureFileName(table[4].Name));
    script->Question(5, -1, {4, 2, 3, 6, 7, 8, 9, 10}, 3);
    Frage();
    EXPECT_EQ(fakes.dialogs.CountOf(testing_support::TShownBox::Error), 1);
    EXPECT_EQ(marks(), (std::vector<TSlotMark>(8, o)));

    w.mQuizNew->Click();
    EXPECT_EQ(marks(), (std::vector<TSlotMark>(8, o)));
}

TEST_F(ChildViewTest, RightAndWrongDifferInShapeInAGreyImage) {
    TfDidirur& w = OpenActive();
    EnterChildView();
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 1);
    Frage();
    const QImage before = w.Client->grab().toImage();
    ClickSlot(6);
    ASSERT_EQ(w.imKnolli7->Mark(), ui::TSlotMark::Wrong);
    ASSERT_EQ(w.imKnolli2->Mark(), ui::TSlotMark::Right);
    const QImage after = w.Client->grab().toImage();
    // The same picture stood under both marks' corners: a plain light square.
    const std::vector<bool> wrong = Changed(before, after, w.imKnolli7->geometry());
    const std::vector<bool> right = Changed(before, after, w.imKnolli2->geometry());
    ASSERT_EQ(wrong.size(), right.size());
    std::size_t either = 0, differ = 0, marked = 0;
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        either += wrong[i] || right[i];
        differ += wrong[i] != right[i];
        marked += right[i];
    }
    // Both are clearly marked, and the marks' grey shapes are not the same.
    EXPECT_GT(marked, wrong.size() / 10);
    EXPECT_GT(differ, either / 10) << differ << " of " << either;
}

TEST_F(ChildViewTest, TheVoiceNamesTheRightPictureAfterAWrongAnswer) {
    TfDidirur& w = OpenActive();
    const struct {
        bool childView;
        int wording, answer;
        const char* verdict;
    } cases[] = {
        {true, 0, 2, "Leider falsch. Das hier ist das Gemüse Möhre."},
        {true, 1, 2, "Leider falsch. Das hier ist das Gemüse Karotte."},
        {true, 0, 5, "Richtig!"},
        {false, 0, 2, "Leider falsch."},
    };
    for (const auto& c : cases) {
        w.ChildView->SetActive(c.childView);
        w.mQuizNew->Click();
        script->Question(0, c.wording, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
        Frage();
        TakeCalls();
        ClickSlot(c.answer);
        EXPECT_EQ(TakeCalls(), (std::vector<QString>{"stop", Say(c.verdict)})) << c.verdict;
    }
}

TEST_F(ChildViewTest, TheSpeakerShowsWhileTheVoiceSpeaksAndATapRepeatsTheQuestion) {
    TfDidirur& w = OpenActive();
    script->Question(0, 0, {3, 4, 5, 6, 7, 8, 9, 10}, 5);
    Frage();
    EXPECT_TRUE(speaker.speaking);
    EXPECT_TRUE(w.ChildView->btSpeaker == nullptr || !w.ChildView->btSpeaker->isVisible());

    EnterChildView();
    QPushButton* button = w.ChildView->btSpeaker;
    EXPECT_TRUE(button->isVisible()); // still speaking
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    speaker.FinishSpeaking();
    EXPECT_FALSE(button->isVisible());
    w.laQuestionClick();
    ASSERT_TRUE(button->isVisible());
    TakeCalls();
    Touch(button);
    EXPECT_EQ(TakeCalls(),
              (std::vector<QString>{"stop", Say("Welches dieser Bilder zeigt das Gemüse Möhre?")}));
    // Its place: beside the question, at the right end of its band.
    EXPECT_GT(button->x(), w.laQuestion->geometry().right());
    EXPECT_LT(button->geometry().bottom(), w.imKnolli4->y());

    w.ChildView->SetActive(false);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(ChildViewTest, AWholeGroupOneQuizByTouchAloneEndsWithStarsAndNochEinmal) {
    TfDidirur& w = OpenActive();
    EnterChildView();
    ASSERT_EQ(w.Quiz.iQuestionsMax, 15);
    int right = 0;
    for (int question = 0; question < 15; ++question) {
        Touch(w.btStart);
        ASSERT_TRUE(w.Quiz.bAnswerPending) << question;
        const int slot = w.Quiz.iCorrectPos;
        // Right, except for every third question.
        const bool answerRight = question % 3 != 1;
        right += answerRight;
        Touch(w.aPictures[static_cast<std::size_t>(answerRight ? slot : (slot + 3) % 8)]);
        ASSERT_FALSE(w.Quiz.bAnswerPending) << question;
    }
    EXPECT_EQ(w.Quiz.iCorrect, right);
    // No box: the overlay shows the end, and the voice says it as before.
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_EQ(speaker.calls.back(),
              Say("Richtig! Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes."));
    TEndOverlay* end = w.ChildView->EndOverlay;
    ASSERT_TRUE(end->isVisible());
    EXPECT_EQ(end->geometry(), w.Client->rect());
    EXPECT_EQ(end->Right(), right);
    EXPECT_EQ(end->Wrong(), 15 - right);
    EXPECT_EQ(end->accessibleDescription(), QString("%1 von 15 richtig").arg(right));

    // Fifteen stars inside the overlay, none over another or the button; a
    // filled one is coloured at its middle, an outline one is not.
    const std::vector<QRectF> stars = end->StarBoxes();
    ASSERT_EQ(stars.size(), 15u);
    const QImage shot = end->grab().toImage();
    const QColor cover = shot.pixelColor(2, 2);
    int filled = 0, outlined = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_TRUE(QRectF(end->rect()).contains(stars[i])) << i;
        EXPECT_FALSE(stars[i].intersects(QRectF(end->btAgain->geometry()))) << i;
        for (std::size_t j = i + 1; j < stars.size(); ++j) {
            // Neighbours may share an edge, within rounding.
            const QRectF both = stars[i].intersected(stars[j]);
            EXPECT_LT(both.width() * both.height(), 1.0) << i << '/' << j;
        }
        const QColor middle = shot.pixelColor(stars[i].center().toPoint());
        (middle == cover ? outlined : filled) += 1;
    }
    EXPECT_EQ(filled, right);
    EXPECT_EQ(outlined, 15 - right);

    // "Noch einmal": a child-sized target that starts the next quiz.
    QPushButton* again = end->btAgain;
    EXPECT_GE(again->width() * 2, w.imKnolli1->width());
    EXPECT_GE(again->height() * 4, w.imKnolli1->height());
    EXPECT_FALSE(again->icon().isNull());
    EXPECT_EQ(QApplication::focusWidget(), again);
    Touch(again);
    EXPECT_FALSE(end->isVisible());
    EXPECT_EQ(w.Quiz.iQuestion, 0);
    EXPECT_TRUE(w.btStart->isEnabled());
    EXPECT_EQ(w.sgEval->Cell(1, 0), QString());
    Touch(w.btStart);
    EXPECT_TRUE(w.Quiz.bAnswerPending);
}

// The end shows only once the play layer says the quiz is over: not while a
// repeat is due, nor after the last question's picture failed to load.
TEST_F(ChildViewTest, EnteringShowsTheEndOnlyAfterTheQuizHasEnded) {
    TfDidirur& w = OpenActive();
    auto answerAll = [&](int questions, bool firstWrong) {
        for (int question = 0; question < questions; ++question) {
            Frage();
            ASSERT_TRUE(w.Quiz.bAnswerPending) << question;
            const int slot = w.Quiz.iCorrectPos;
            ClickSlot(firstWrong && question == 0 ? (slot + 1) % 8 : slot);
        }
    };
    auto endShownOnEntering = [&] {
        EnterChildView();
        const bool shown = w.ChildView->EndOverlay->isVisible();
        w.ChildView->SetActive(false);
        return shown;
    };

    w.Play.SelectRepeatWrong(true);
    w.mQuizNew->Click();
    answerAll(15, true);
    ASSERT_EQ(w.Quiz.RepeatsDue(), 1);
    EXPECT_FALSE(endShownOnEntering());
    answerAll(1, false); // the repeat, right: now it has ended
    EXPECT_TRUE(endShownOnEntering());
    EXPECT_EQ(w.ChildView->EndOverlay->Right(), 15);
    EXPECT_EQ(w.ChildView->EndOverlay->Wrong(), 1);

    w.Play.SelectRepeatWrong(false);
    w.mQuizNew->Click();
    answerAll(14, false);
    std::filesystem::remove_all("pics");
    Frage();
    ASSERT_EQ(w.Quiz.iQuestion, 15);
    ASSERT_FALSE(w.Quiz.bAnswerPending);
    EXPECT_FALSE(endShownOnEntering());
}

TEST_F(ChildViewTest, TheSwitchSitsBelowTheVoiceAndOnlyTheUsersChoiceIsTold) {
    TfDidirur& w = OpenActive();
    const QList<QAction*> items = w.mOptions->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2], w.mOptionsReadAloud);
    QAction* item = w.ChildView->mOptionsChildView;
    EXPECT_EQ(items[3], item);
    EXPECT_EQ(ui::WithoutMnemonic(item->text()), "Kinderansicht");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());

    QSignalSpy chosen(w.ChildView, &TChildView::chosen);
    w.ChildView->SetActive(true); // as at the start: not a choice
    EXPECT_TRUE(item->isChecked());
    w.ChildView->SetActive(false);
    EXPECT_EQ(chosen.count(), 0);
    item->trigger();
    EXPECT_TRUE(w.ChildView->Active());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toBool(), true);

    // The command line: --kinder, and the way out in its help.
    const command_line::TCommandLine line = command_line::Read({"didirur", "--kinder"});
    EXPECT_TRUE(line.start);
    EXPECT_TRUE(line.options.childView);
    EXPECT_FALSE(command_line::Read({"didirur"}).options.childView);
    const QString help = command_line::Read({"didirur", "--help"}).out;
    EXPECT_TRUE(help.contains("--kinder")) << help.toStdString();
    EXPECT_TRUE(help.contains("Strg+Alt+K")) << help.toStdString();
}

TEST_F(ChildViewTest, TheChoiceIsRememberedInTheUsersConfiguration) {
    const QString config = QString::fromStdString(dir.Path().string()) + "/config";
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    EXPECT_FALSE(ChildViewAtStart(false));
    EXPECT_TRUE(ChildViewAtStart(true));
    RememberChildView(true);
    EXPECT_TRUE(ChildViewAtStart(false));
    RememberChildView(false);
    EXPECT_FALSE(ChildViewAtStart(false));
    // Only what the program writes counts as on.
    testing_support::WriteFile(dir.Path() / "config" / "Didirur" / "didirur.conf",
                               "[General]\nkinderansicht=1\n");
    EXPECT_FALSE(ChildViewAtStart(false));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config + "/gone");
}

// DIDIRUR_SCREENSHOTS=<folder>: the child view at 1920x1080 with the
// default pictures, as PNGs for the documentation.
TEST_F(ChildViewTest, WritesScreenshotsWhenAsked) {
    const QString folder = qEnvironmentVariable("DIDIRUR_SCREENSHOTS");
    if (folder.isEmpty() || Screen() != QSize(1920, 1080) || testing_support::ScreenDpi() != 96)
        GTEST_SKIP() << "DIDIRUR_SCREENSHOTS not set, or not the 1920x1080 run at 96 ppi";
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(DIDIRUR_RUN_DIR)));
    TfDidirur& w = OpenActive();
    EnterChildView();
    auto shoot = [&](const char* name) {
        QTest::qWait(50);
        ASSERT_TRUE(w.grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    };
    Frage();
    shoot("child_view_question.png");
    ClickSlot((w.Quiz.iCorrectPos + 2) % 8);
    speaker.FinishSpeaking();
    shoot("child_view_wrong.png");
    for (int question = 1; question < w.Quiz.iQuestionsMax; ++question) {
        Frage();
        ClickSlot(question % 4 == 0 ? 0 : w.Quiz.iCorrectPos);
    }
    shoot("child_view_end.png");
}
