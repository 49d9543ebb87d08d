#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

// Full screen for a computer that runs one program: the layout keeps its
// scaled size and sits centred in the client area, whose background fills
// the rest; leaving full screen puts the window back at the place and size
// it had when this was made, or where LeaveTo says.
class TFullScreen : public QObject {
public:
    // Call once the window has its place and scaled size.
    TFullScreen(QMainWindow* window, QWidget* client);

    bool Active() const { return active_; }
    // Works on a hidden window too: it then shows in full screen.
    void SetActive(bool active);
    void Toggle() { SetActive(!active_); }
    // Leaves full screen for the window's place and size given, once.
    void LeaveTo(const QRect& frame);
    // While held the controls stay where another layout put them; released,
    // the layout is centred again.
    void Hold(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();
    void Restore();

    QMainWindow* window_;
    QWidget* client_;
    QPoint place_;
    QSize size_;
    QRect back_;    // where leaving puts the window: its frame's place, its size
    QPoint offset_; // by which the controls lie away from their places
    bool active_ = false;
    bool leaving_ = false; // full screen left, the platform not yet done
    bool held_ = false;
};
