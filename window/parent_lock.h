#pragma once

#include "window/ui/error_reporter.h"

#include <QObject>
#include <QTimer>

class QKeyEvent;
class QWidget;

// The child view's lock for parents: while armed, keys that would leave the
// quiz or open a menu do nothing, a close request is ignored unless the
// desktop session ends, and Abort in the error box carries on as OK does
// (the box's text stays as it is). A parent asks to leave with Ctrl+Alt+K or by holding
// the title pressed for three seconds (mouse or touch).
class TParentLock : public QObject {
    Q_OBJECT
public:
    TParentLock(QWidget* window, QWidget* title);
    ~TParentLock() override;

    void SetArmed(bool armed);
    bool Armed() const { return armed_; }

    static constexpr int kHoldMs = 3000;
    // Whether the key is one that the lock swallows (play keys pass).
    static bool Locked(const QKeyEvent& key);
    static bool LeaveKey(const QKeyEvent& key);

signals:
    void leaveAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKey(QEvent* event);

    QWidget* window_;
    QWidget* title_;
    QTimer hold_;
    bool armed_ = false;
    ui::TTerminator unarmedTerminator_ = nullptr; // while armed
    bool sessionEnding_ = false;
};
