#pragma once

#include "quiz/quiz.h"

#include <QObject>

#include <array>

class QPushButton;
class QWidget;

namespace ui {
class TImage;
}

// Playing without a mouse: the focus goes where the next step needs it, the
// arrow keys move between the pictures in their two rows of four, Enter
// presses Frage as Space does.
//
// A focus move made for a mouse user carries the mouse as its reason, so
// that the pictures show their focus mark only to keyboard users.
class TKeyboardPlay : public QObject {
public:
    // The pictures are read when a key arrives, so the array may be filled
    // later.
    TKeyboardPlay(QWidget* window, QPushButton* frage,
                  const std::array<ui::TImage*, quiz::kSlotCount>& pictures);

    // Where the focus goes after each step of a quiz.
    void QuestionShown();
    void AnswerJudged();
    void QuizEnded();
    void QuizStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::FocusReason Reason() const;
    bool MoveBetweenPictures(QObject* watched, int key);

    QWidget* window_;
    QPushButton* frage_;
    const std::array<ui::TImage*, quiz::kSlotCount>& pictures_;
    bool keyboardInUse_ = false; // the last key or button pressed was a key
};
