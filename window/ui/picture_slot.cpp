#include "window/ui/picture_slot.h"

#include "pictures/picture_loader.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ui {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadFromFile(const std::string& path) {
    // Only the middle that the slot shows is kept: a picture's memory does
    // not grow with the size its file claims.
    const qreal ratio = devicePixelRatioF();
    QImage loaded =
        pictures::LoadPictureFile(path, QSize(static_cast<int>(std::lround(width() * ratio)),
                                              static_cast<int>(std::lround(height() * ratio))));
    picture_ = std::move(loaded);
    update();
}

void TImage::Clear() {
    if (picture_.isNull())
        return;
    picture_ = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Centre in device pixels, so that a screen with a device-pixel ratio
    // above 1 still gets one device pixel per picture pixel. Division
    // truncates, like the designer's integer arithmetic.
    const qreal ratio = devicePixelRatioF();
    const int slotWidth = static_cast<int>(std::lround(width() * ratio));
    const int slotHeight = static_cast<int>(std::lround(height() * ratio));
    const int left = (slotWidth - picture_.width()) / 2;
    const int top = (slotHeight - picture_.height()) / 2;
    QImage unscaled = picture_; // shares the pixels
    unscaled.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(left / ratio, top / ratio), unscaled);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    if (click)
        emit clicked();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace ui
