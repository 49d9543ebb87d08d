// What the window does when the user acts: it calls the quiz object and shows
// what that returns.
#include "window/didirur_form.h"

#include "play/spoken_texts.h"
#include "quiz/errors.h"
#include "quiz/working_directory.h"
#include "window/child_view.h"
#include "window/keyboard_play.h"
#include "window/texts.h"
#include "window/ui/auto_label.h"
#include "window/ui/dialogs.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/shape.h"
#include "window/ui/string_grid.h"

#include <QPushButton>

namespace {

// The frame bars sit this many screen pixels inside a picture's bottom and
// right edges. Deliberately not scaled: at 96 ppi the thinner bars leave the
// picture's last row and column free, as the design had it.
constexpr int kFrameInset = 5;

using texts::Text;

} // namespace

void TfDidirur::FormCreate() {
    aPictures = {imKnolli1, imKnolli2, imKnolli3, imKnolli4,
                 imKnolli5, imKnolli6, imKnolli7, imKnolli8};
    aFrameBars = {shSel1, shSel2, shSel3, shSel4};
    // Kept until the list has been read: a Frage after a failed start names
    // the list instead of drawing from a table that no list filled.
    unreadList_ = quiz::InWorkingDirectory(quiz::kVegetableListFile);
    quiz::ReadVegetableFile(unreadList_, Quiz.aVegetables);
    unreadList_.clear();
    Quiz.SeedRandom();
    Quiz.SelectGroup(1);
    mQuizNew->Click();
}

void TfDidirur::mQuizNewClick() {
    Play.NewQuiz();
    laQuestion->SetCaption(Text(Play.Screen().questionText));
    for (ui::TImage* picture : aPictures)
        picture->Clear();
    HideFrame();
    spokenQuestion_.clear();
    laQuestions->hide();
    for (int row = 0; row < quiz::kScoreRows; ++row)
        sgEval->SetCell(1, row, QString());
    btStart->setEnabled(Play.Screen().frageEnabled);
    ForgetOutcomes();
    ChildView->QuizStarted();
    Keyboard->QuizStarted();
    emit quizBegun();
}

void TfDidirur::mQuizExitClick() {
    close();
}

void TfDidirur::mOptionsDidirur1Click() {
    ChooseGroup(1);
}

void TfDidirur::mOptionsDidirur2Click() {
    ChooseGroup(2);
}

void TfDidirur::mOptionsDidirur3Click() {
    ChooseGroup(3);
}

void TfDidirur::ChooseGroup(int group) {
    mOptionsDidirur1->SetChecked(group == 1);
    mOptionsDidirur2->SetChecked(group == 2);
    mOptionsDidirur3->SetChecked(group == 3);
    // Takes effect with the next Quiz > Neu.
    Quiz.SelectGroup(group);
}

void TfDidirur::mHelpHelpClick() {
    ui::Dialogs().Information(Text(texts::kHelpCaption), Text(texts::kHelpText));
}

void TfDidirur::mHelpAboutClick() {
    ui::Dialogs().Information(Text(texts::kAboutCaption), Text(texts::kAboutText) +
                                                              QStringLiteral("Version ") +
                                                              QStringLiteral(DIDIRUR_VERSION));
}

void TfDidirur::btStartClick() {
    if (!unreadList_.empty())
        throw quiz::QuizError(texts::UnreadListText(unreadList_));
    const play::TQuestionScreen shown = Play.Frage();
    laQuestions->SetCaption(Text(shown.counterText));
    laQuestions->show();
    HideFrame();
    ForgetOutcomes();
    laQuestion->SetCaption(Text(shown.questionText));
    spokenQuestion_ = Text(shown.spokenQuestion);
    ChildView->QuestionAsked();
    // A picture that fails to load ends the handler here: the question stays
    // counted, Frage stays enabled and no answer is pending.
    for (const play::TPictureLoad& load : shown.loads)
        aPictures[static_cast<std::size_t>(load.slot)]->LoadFromFile(
            quiz::PictureFileName(load.name));
    // Before Frage is disabled, which would pass the focus on by itself.
    Keyboard->QuestionShown();
    Play.QuestionShown();
    btStart->setEnabled(Play.Screen().frageEnabled);
    ReadAloud(spokenQuestion_);
}

void TfDidirur::imKnolli1Click() {
    Answer(0);
}
void TfDidirur::imKnolli2Click() {
    Answer(1);
}
void TfDidirur::imKnolli3Click() {
    Answer(2);
}
void TfDidirur::imKnolli4Click() {
    Answer(3);
}
void TfDidirur::imKnolli5Click() {
    Answer(4);
}
void TfDidirur::imKnolli6Click() {
    Answer(5);
}
void TfDidirur::imKnolli7Click() {
    Answer(6);
}
void TfDidirur::imKnolli8Click() {
    Answer(7);
}

void TfDidirur::Answer(int slot) {
    const play::TAnswerScreen answer = Play.Answer(slot);
    if (!answer.judged)
        return;
    emit answerJudged(answer);

    PlaceFrame(answer.slot);
    const quiz::TColour c = answer.frameColour;
    for (ui::TShape* bar : aFrameBars) {
        bar->SetBrushColor(QColor(c.red, c.green, c.blue));
        bar->show();
    }
    TellOutcome(answer.slot, answer.correct);
    ChildView->Answered();

    for (int row = 0; row < quiz::kScoreRows; ++row)
        sgEval->SetCell(1, row, Text(answer.scoreTexts[static_cast<std::size_t>(row)]));

    btStart->setEnabled(Play.Screen().frageEnabled);
    // The child view names the right picture too.
    ReadAloud(Text(play::SpokenAnswer(answer, ChildView->Active())));
    if (!answer.finished) {
        Keyboard->AnswerJudged();
    } else {
        // The child view shows its stars instead of the box.
        if (!ChildView->Active())
            ui::Dialogs().Information(Text(texts::kEndCaption), Text(texts::kEndText));
        Keyboard->QuizEnded();
        ChildView->QuizEnded();
    }
}

void TfDidirur::PlaceFrame(int slot) {
    const QRect p = aPictures[static_cast<std::size_t>(slot)]->geometry();
    const std::array<QPoint, 4> places{{
        {p.x(), p.y()},                            // top
        {p.x(), p.y() + p.height() - kFrameInset}, // bottom
        {p.x(), p.y()},                            // left
        {p.x() + p.width() - kFrameInset, p.y()},  // right
    }};
    for (std::size_t bar = 0; bar < aFrameBars.size(); ++bar)
        aFrameBars[bar]->move(places[bar]);
}

void TfDidirur::HideFrame() {
    for (ui::TShape* bar : aFrameBars)
        bar->hide();
}
