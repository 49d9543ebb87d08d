/*
 * Watches the events of the whole application to learn whether the last press was a key or a mouse
 * button, and turns arrow keys and Enter into focus moves and clicks. The four step methods move
 * the focus with a reason taken from that flag. Keys handled here end in the filter; other events
 * go on to their widget.
 */
#include "window/keyboard_play.h"

#include "window/ui/picture_slot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kColumns = 4;

} // namespace

TKeyboardPlay::TKeyboardPlay(QWidget* window, QPushButton* frage,
                             const std::array<ui::TImage*, quiz::kSlotCount>& pictures)
    : QObject(window), window_(window), frage_(frage), pictures_(pictures) {
    // Every key and button press passes here first, whichever control gets it.
    qApp->installEventFilter(this);
}

void TKeyboardPlay::QuestionShown() {
    pictures_[0]->setFocus(Reason());
}

void TKeyboardPlay::AnswerJudged() {
    frage_->setFocus(Reason());
}

void TKeyboardPlay::QuizEnded() {
    window_->setFocus(Reason());
}

void TKeyboardPlay::QuizStarted() {
    frage_->setFocus(Reason());
}

Qt::FocusReason TKeyboardPlay::Reason() const {
    return keyboardInUse_ ? Qt::OtherFocusReason : Qt::MouseFocusReason;
}

bool TKeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        keyboardInUse_ = false;
        break;
    // Qt sends this ahead of the key press, and a key that runs a shortcut may never arrive as a
    // press, so the flag is set here too.
    case QEvent::ShortcutOverride:
        keyboardInUse_ = true;
        break;
    case QEvent::KeyPress: {
        keyboardInUse_ = true;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Shift, Ctrl or Alt pass on untouched; the keypad's own arrows and Enter
        // still count.
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        if (MoveBetweenPictures(watched, key->key()))
            return true;
        // Qt presses a button on Enter only when it is a dialog's default.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Repeats of a held Enter are swallowed without a click, so one press gives one click.
        if (watched == frage_ && enter) {
            if (!key->isAutoRepeat() && frage_->isEnabled())
                frage_->click();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool TKeyboardPlay::MoveBetweenPictures(QObject* watched, int key) {
    const auto found = std::find(pictures_.begin(), pictures_.end(), watched);
    if (found == pictures_.end())
        return false;
    // Slot 6 is row 1, column 2: Left gives 5, Right 7, Up 2.
    const int slot = static_cast<int>(found - pictures_.begin());
    const int row = slot / kColumns, column = slot % kColumns;
    const int rows = quiz::kSlotCount / kColumns;
    int target = slot;
    switch (key) {
    case Qt::Key_Left:
        target = column > 0 ? slot - 1 : slot;
        break;
    case Qt::Key_Right:
        target = column < kColumns - 1 ? slot + 1 : slot;
        break;
    case Qt::Key_Up:
        target = row > 0 ? slot - kColumns : slot;
        break;
    case Qt::Key_Down:
        target = row < rows - 1 ? slot + kColumns : slot;
        break;
    default:
        return false;
    }
    // At an edge the focus stays: no wrap-around.
    pictures_[static_cast<std::size_t>(target)]->setFocus(Qt::OtherFocusReason);
    // True at an edge too, so the arrow does not travel on to the picture.
    return true;
}
