// What the window does when the user acts: it calls the quiz object and shows
// what that returns.
#include "window/didirur_form.h"

#include "quiz/errors.h"
#include "quiz/working_directory.h"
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
    Quiz.NewQuiz();
    laQuestion->SetCaption(Text(texts::kQuestionPlaceholder));
    for (ui::TImage* picture : aPictures)
        picture->Clear();
    HideFrame();
    spokenQuestion_.clear();
    laQuestions->hide();
    for (int row = 0; row < quiz::kScoreRows; ++row)
        sgEval->SetCell(1, row, QString());
    btStart->setEnabled(true);
    ForgetOutcomes();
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
    const quiz::TQuestionPlan plan = Quiz.DrawQuestion();
    laQuestions->SetCaption(Text(plan.CounterText));
    laQuestions->show();
    HideFrame();
    ForgetOutcomes();
    laQuestion->SetCaption(Text(plan.QuestionText));
    spokenQuestion_ = texts::SpokenQuestion(plan.AskedName);
    // A picture that fails to load ends the handler here: the question stays
    // counted, Frage stays enabled and no answer is pending.
    for (int slot = 0; slot < quiz::kSlotCount; ++slot) {
        const auto& distractor = Quiz.aVegetables[plan.Distractors[slot]];
        aPictures[slot]->LoadFromFile(quiz::PictureFileName(distractor.Name));
    }
    // Always by Name, also when the question used the other name.
    const auto& asked = Quiz.aVegetables[plan.AskedIndex];
    aPictures[plan.CorrectPos]->LoadFromFile(quiz::PictureFileName(asked.Name));
    // Before Frage is disabled, which would pass the focus on by itself.
    Keyboard->QuestionShown();
    btStart->setEnabled(false);
    Quiz.MarkQuestionShown();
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
    const quiz::TAnswerResult result = Quiz.JudgeAnswer(slot);
    if (!result.Judged)
        return;
    emit answerJudged(result);

    const QRect p = aPictures[slot]->geometry();
    const std::array<QPoint, 4> places{{
        {p.x(), p.y()},                            // top
        {p.x(), p.y() + p.height() - kFrameInset}, // bottom
        {p.x(), p.y()},                            // left
        {p.x() + p.width() - kFrameInset, p.y()},  // right
    }};
    const QColor colour(result.FrameColour.red, result.FrameColour.green, result.FrameColour.blue);
    for (std::size_t bar = 0; bar < aFrameBars.size(); ++bar) {
        aFrameBars[bar]->move(places[bar]);
        aFrameBars[bar]->SetBrushColor(colour);
        aFrameBars[bar]->show();
    }
    TellOutcome(slot, result.Correct);

    for (int row = 0; row < quiz::kScoreRows; ++row)
        sgEval->SetCell(1, row, Text(result.ScoreTexts[static_cast<std::size_t>(row)]));

    const QString verdict = Text(result.Correct ? texts::kSpokenRight : texts::kSpokenWrong);
    if (!result.Finished) {
        btStart->setEnabled(true);
        ReadAloud(verdict);
        Keyboard->AnswerJudged();
    } else {
        btStart->setEnabled(false);
        // One utterance: the end text would cut the verdict off.
        ReadAloud(verdict + u' ' + Text(texts::kEndText));
        ui::Dialogs().Information(Text(texts::kEndCaption), Text(texts::kEndText));
        Keyboard->QuizEnded();
    }
}

void TfDidirur::HideFrame() {
    for (ui::TShape* bar : aFrameBars)
        bar->hide();
}
