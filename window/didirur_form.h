#pragma once

#include "play/quiz_play.h"
#include "quiz/quiz.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>

class QKeySequence;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class TChildView;
class TFullScreen;
class TKeyboardPlay;

namespace ui {
class TImage;
class TLabel;
class TMenuItem;
class TScale;
class TSpeaker;
class TShape;
class TStaticText;
class TStringGrid;
} // namespace ui

// The quiz window. Its controls and handlers carry the names of the design;
// the handlers call the quiz object and show what it returns.
class TfDidirur : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window in its design state, runs FormCreate and then scales
    // the layout to the screen; the window stays hidden. Tests may hand in
    // the quiz's random source.
    explicit TfDidirur(quiz::RandomSource random = {});
    ~TfDidirur() override;

    void FormCreate();
    void mQuizNewClick();
    void mQuizExitClick();
    void mOptionsDidirur1Click();
    void mOptionsDidirur2Click();
    void mOptionsDidirur3Click();
    void mHelpHelpClick();
    void mHelpAboutClick();
    void btStartClick();
    void imKnolli1Click();
    void imKnolli2Click();
    void imKnolli3Click();
    void imKnolli4Click();
    void imKnolli5Click();
    void imKnolli6Click();
    void imKnolli7Click();
    void imKnolli8Click();

    // Reading aloud (read_aloud.cpp). Without a speaker "Frage vorlesen"
    // stays greyed out; the speaker must outlive the window.
    void SetSpeaker(ui::TSpeaker* speaker);
    // Switches reading aloud on or off, not as the user's choice.
    void SetReadAloud(bool on);
    bool ReadingAloud() const;
    void mOptionsReadAloudClick();
    void laQuestionClick();

    quiz::TQuiz Quiz;
    // What each input shows, decided for the window as for the browser page.
    play::TQuizPlay Play{Quiz};
    std::array<ui::TImage*, quiz::kSlotCount> aPictures{};
    std::array<ui::TShape*, 4> aFrameBars{};

    // The controls, in the order they are created.
    QWidget* Client = nullptr;
    ui::TShape *Shape8, *Shape7, *Shape6, *Shape5, *Shape4, *Shape3, *Shape2, *Shape1;
    ui::TStaticText* StaticText1;
    ui::TImage *imKnolli1, *imKnolli2;
    ui::TLabel* laQuestion;
    ui::TImage *imKnolli3, *imKnolli4, *imKnolli5, *imKnolli6, *imKnolli7, *imKnolli8;
    ui::TLabel* Label2;
    ui::TStringGrid* sgEval;
    QPushButton* btStart;
    ui::TShape *shSel1, *shSel2, *shSel3, *shSel4;
    ui::TLabel* laQuestions;

    QMenuBar* mMenu;
    QMenu* mQuiz;
    ui::TMenuItem *mQuizNew, *mQuizExit;
    QMenu *mOptions, *mOptionsDidirur;
    ui::TMenuItem *mOptionsDidirur1, *mOptionsDidirur2, *mOptionsDidirur3;
    QAction* mOptionsReadAloud;
    QMenu* mHelp;
    ui::TMenuItem *mHelpHelp, *mHelpAbout;

    // Beside the design, for play without a mouse: focus and keys, names for
    // screen readers, full screen (F11). A mouse user sees the window as
    // designed.
    TKeyboardPlay* Keyboard = nullptr;
    TFullScreen* FullScreen = nullptr;
    void FullScreenToggle();
    // Einstellungen > Kinderansicht (child_view.h).
    TChildView* ChildView = nullptr;
    // Moves the frame bars onto a picture's place, as an answer shows them.
    void PlaceFrame(int slot);
signals:
    // The user switched reading aloud on or off in the menu.
    void readAloudChosen(bool on);
    // For a record of the child's answers: Quiz > Neu done, an answer judged.
    void quizBegun();
    void answerJudged(const play::TAnswerScreen& answer);

private:
    void CreateControls(const ui::TScale& scale);
    void CreateMenu();
    void ConnectHandlers();
    void ConnectAccess();
    void AddWindowKey(const QKeySequence& key, void (TfDidirur::*handler)());
    // The handler as a slot, run through the error box like every handler.
    std::function<void()> Handler(void (TfDidirur::*handler)());
    void ChooseGroup(int group);
    void Answer(int slot);
    void HideFrame();
    void TellOutcome(int slot, bool correct);
    void ForgetOutcomes();
    void CreateReadAloud();
    void ReadAloud(const QString& text);
    void ShowSpeaker();

    // The list file's full path while it has not been read.
    std::string unreadList_;
    ui::TSpeaker* speaker_ = nullptr;
    // The question as it is read aloud, while one is shown.
    QString spokenQuestion_;
};
