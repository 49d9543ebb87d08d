#pragma once

#include <QWidget>

class QVariantAnimation;

// The reward for a right answer in the child view: one ring that grows out
// of the picture and fades, once, in under half a second. It lets every
// click and touch through and never blinks.
class TRewardRing : public QWidget {
public:
    explicit TRewardRing(QWidget* parent);

    // Plays once over the given place; a ring still running starts afresh.
    void Play(const QRect& over);
    void Stop();
    int Plays() const { return plays_; }

    static constexpr int kDurationMs = 400;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* animation_;
    int plays_ = 0;
};
