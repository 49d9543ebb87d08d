#include "window/parent_lock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

TParentLock::TParentLock(QWidget* window, QWidget* title)
    : QObject(window), window_(window), title_(title) {
    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, &TParentLock::leaveAsked);
#ifndef QT_NO_SESSIONMANAGER
    // The session's end must never wait for a child's lock.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { sessionEnding_ = true; });
#endif
}

namespace {

// A child's Abort must not end the program under a parent's lock.
void CarryOn(int) {}

} // namespace

TParentLock::~TParentLock() {
    // Qt drops the event filter by itself.
    if (armed_)
        ui::SetTerminator(unarmedTerminator_);
}

void TParentLock::SetArmed(bool armed) {
    if (armed == armed_)
        return;
    armed_ = armed;
    hold_.stop();
    if (armed) {
        qApp->installEventFilter(this);
        unarmedTerminator_ = ui::SetTerminator(CarryOn);
    } else {
        qApp->removeEventFilter(this);
        ui::SetTerminator(unarmedTerminator_);
    }
}

bool TParentLock::LeaveKey(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_K && modifiers == (Qt::ControlModifier | Qt::AltModifier);
}

bool TParentLock::Locked(const QKeyEvent& key) {
    // Shift keeps Shift+Tab; Ctrl, Alt and Meta reach menus and the window.
    if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return true;
    switch (key.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Menu:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_F5: // hears the question again
        return false;
    default:
        return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    }
}

bool TParentLock::FilterKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (LeaveKey(*key)) {
        // The override is taken so that no shortcut runs; the press leaves.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            emit leaveAsked();
        event->accept();
        return true;
    }
    if (!Locked(*key))
        return false;
    event->accept();
    return true;
}

bool TParentLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FilterKey(event);
    case QEvent::Close:
        if (watched != window_ || sessionEnding_ || qApp->isSavingSession())
            return false;
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == title_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            hold_.start();
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == title_)
            hold_.stop();
        return false;
    default:
        return false;
    }
}
