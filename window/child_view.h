#pragma once

#include "window/ui/scale.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class QAction;
class QPushButton;
class QWidget;
class TEndOverlay;
class TfDidirur;
class TParentLock;
class TRewardRing;

namespace ui {
class TSpeaker;
}

// The child view (Einstellungen > Kinderansicht): the same window in full
// screen, its whole layout scaled to fill the screen, large targets, answers
// marked by shape, stars at the end, and a lock that only a parent opens.
// Off, the window is exactly as designed.
class TChildView : public QObject {
    Q_OBJECT
public:
    // Made while the window's controls still have their design places.
    explicit TChildView(TfDidirur* window);

    bool Active() const { return active_; }
    // Not the user's choice: emits nothing.
    void SetActive(bool active);
    void SetSpeaker(ui::TSpeaker* speaker);

    // From the window's handlers, in the child view and out of it.
    void QuizStarted();
    void QuestionAsked();
    // After the frame bars are placed on the answered slot.
    void Answered();
    // Shows the end in the child view; outside it does nothing.
    void QuizEnded();

    // The scale of the child view's layout: design pixels to screen pixels.
    ui::TScale Scale() const { return scale_; }

    QAction* mOptionsChildView;
    // Made when the child view first comes on.
    QPushButton* btSpeaker = nullptr;
    TEndOverlay* EndOverlay = nullptr;
    TRewardRing* Reward = nullptr;
    TParentLock* Lock;

    // The design's area that the child view fits to the screen.
    static constexpr QSize kDesignArea{1213, 650};
    static constexpr QRect kFrage{1055, 530, 148, 110};
    static constexpr QRect kSpeaker{1055, 18, 148, 72};

signals:
    // The user switched it on or off: in the menu, or a parent left it.
    void chosen(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the window's controls are and how they are written.
    struct TLayout {
        std::vector<std::pair<QWidget*, QRect>> places;
        std::vector<std::pair<QWidget*, QFont>> fonts; // controls with a font of their own
        QFont clientFont;
        std::vector<int> gridCells; // two column widths, one row height
    };
    struct TNormal {
        TLayout layout;
        QRect frame; // the window's place (of its frame) and size
        bool menuShown = false;
        bool fullScreen = false;
    };

    TLayout Record() const;

    void Enter();
    void Leave();
    void LeaveByParent();
    void MakeExtras();
    void Layout();
    void ShowSpeaking();
    void MarkShownAnswer();
    QRect Place(const QRect& design) const;

    TfDidirur* window_;
    // Every control's design rectangle and design font (at the window's
    // scale), as made.
    TLayout design_;
    int windowDpi_;
    TNormal normal_;
    ui::TScale scale_{ui::kDesignDpi};
    QPoint offset_;
    ui::TSpeaker* speaker_ = nullptr;
    bool active_ = false;
    bool speaking_ = false;
};
