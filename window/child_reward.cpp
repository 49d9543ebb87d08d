/*
 * Shows a ring that a single animation value drives from 0 to 1. Play places the widget and starts
 * the animation, each new value asks for a repaint, and paintEvent works out size and opacity from
 * the current value. At the end the widget hides itself.
 */
#include "window/child_reward.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr QColor kRingColour{255, 190, 0};

} // namespace

TRewardRing::TRewardRing(QWidget* parent)
    : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("rewardRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kDurationMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(animation_, &QVariantAnimation::finished, this, &QWidget::hide);
}

void TRewardRing::Play(const QRect& over) {
    // stop() does not emit finished, so a restart does not hide the ring, and Stop has to call
    // hide() itself.
    animation_->stop();
    setGeometry(over);
    show();
    raise();
    ++plays_;
    animation_->start();
}

void TRewardRing::Stop() {
    animation_->stop();
    hide();
}

void TRewardRing::paintEvent(QPaintEvent*) {
    const qreal t = animation_->currentValue().toReal();
    const qreal side = std::min(width(), height());
    const qreal pen = side / 18;
    // On a side of 180 the pen is 10 wide and the radius grows from 27 to 81. With half the pen
    // that reaches 86, inside the 90 available, so the ring is not clipped. Opacity falls from 1
    // to 0.2 meanwhile.
    const qreal radius = (0.15 + 0.3 * t) * side;
    QColor colour = kRingColour;
    colour.setAlphaF(static_cast<float>(1.0 - 0.8 * t));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, pen));
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}
