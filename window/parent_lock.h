#pragma once

#include <QObject>
#include <QTimer>

class QKeyEvent;
class QWidget;

// The child view's lock for parents: while armed, keys that would leave the
// quiz or open a menu do nothing, and a close request is ignored unless the
// desktop session ends. A parent asks to leave with Ctrl+Alt+K or by holding
// the title pressed for three seconds (mouse or touch).
class TParentLock : public QObject {
    Q_OBJECT
public:
    TParentLock(QWidget* window, QWidget* title);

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
    bool sessionEnding_ = false;
};
