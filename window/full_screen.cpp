#include "window/full_screen.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

TFullScreen::TFullScreen(QMainWindow* window, QWidget* client)
    : QObject(window), window_(window), client_(client), place_(window->pos()),
      size_(window->size()) {
    client_->installEventFilter(this);
    window_->installEventFilter(this);
}

void TFullScreen::SetActive(bool active) {
    if (!active) {
        LeaveTo(QRect(place_, size_));
        return;
    }
    if (active_)
        return;
    active_ = true;
    leaving_ = false;
    // Without a window manager nobody acts on the state: take the screen
    // first (a change of geometry would end the state).
    if (const QScreen* screen = window_->screen())
        window_->setGeometry(screen->geometry());
    window_->setWindowState(window_->windowState() | Qt::WindowFullScreen);
    Centre();
}

void TFullScreen::LeaveTo(const QRect& frame) {
    if (!active_)
        return;
    active_ = false;
    leaving_ = true;
    back_ = frame;
    window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
    Restore();
    Centre();
}

void TFullScreen::Restore() {
    window_->move(back_.topLeft());
    window_->resize(back_.size());
}

bool TFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        Centre();
    // A window manager may put back a place of its own once it has left
    // full screen; ours wins, that once.
    if (watched == window_ && event->type() == QEvent::WindowStateChange && leaving_ &&
        !window_->isFullScreen()) {
        leaving_ = false;
        Restore();
    }
    return false;
}

void TFullScreen::Hold(bool held) {
    held_ = held;
    Centre();
}

void TFullScreen::Centre() {
    if (held_)
        return;
    QPoint offset;
    if (active_) {
        // The client area of the window at its own size.
        const QMenuBar* menu = window_->menuBar();
        const QSize layout(size_.width(), size_.height() - (menu ? menu->height() : 0));
        // A screen smaller than the layout keeps its top left corner in view,
        // as a window would.
        offset = {std::max(0, (client_->width() - layout.width()) / 2),
                  std::max(0, (client_->height() - layout.height()) / 2)};
    }
    const QPoint shift = offset - offset_;
    if (shift.isNull())
        return;
    offset_ = offset;
    // The answer frame moves along: it is placed from the pictures' places.
    for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + shift);
}
