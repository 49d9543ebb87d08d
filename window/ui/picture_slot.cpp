#include "window/ui/picture_slot.h"

#include "pictures/fitted_picture.h"
#include "pictures/picture_loader.h"
#include "window/ui/symbols.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Blue dashes on white: visible on any picture, unlike the green or red of
// an answer frame.
constexpr QColor kMarkBlue{0, 64, 255};
constexpr QColor kMarkGap{255, 255, 255};

// Whether a focus change keeps the mark as it was: the window losing or
// regaining activation, or a menu opening over it.
bool PassingFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void TImage::LoadFromFile(const std::string& path) {
    picture_ = Load(path);
    path_ = path;
    mark_ = TSlotMark::None;
    CoverIfOpaque();
    update();
}

QSize TImage::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

void TImage::CoverIfOpaque() {
    // A filled slot whose picture covers it without a see-through pixel
    // spares the screen painting what lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 filled_ && picture_.Size() == DeviceSize() && picture_.Opaque());
}

pictures::TFittedPicture TImage::Load(const std::string& path) const {
    const QSize slot = DeviceSize();
    if (filled_)
        return pictures::PrepareFittedPicture(path, slot);
    // Only the middle that the slot shows is kept: a picture's memory does
    // not grow with the size its file claims.
    return pictures::TFittedPicture(pictures::LoadPictureFile(path, slot));
}

void TImage::Reload() {
    if (!HasPicture())
        return;
    try {
        picture_ = Load(path_);
    } catch (const std::exception&) {
        // It was shown a moment ago; keeping it is better than a hole.
    }
    CoverIfOpaque();
    update();
}

void TImage::Clear() {
    mark_ = TSlotMark::None;
    if (!HasPicture())
        return;
    picture_ = {};
    path_.clear();
    CoverIfOpaque();
    update();
}

void TImage::SetFilled(bool filled) {
    if (filled == filled_)
        return;
    filled_ = filled;
    Reload();
}

void TImage::SetMark(TSlotMark mark) {
    if (mark == mark_)
        return;
    mark_ = mark;
    update();
}

void TImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (filled_)
        Reload();
}

void TImage::paintEvent(QPaintEvent*) {
    const bool mark = keyboardFocus_ && hasFocus();
    const bool answer = filled_ && mark_ != TSlotMark::None;
    if (!HasPicture() && !mark && !answer)
        return;
    QPainter painter(this);
    if (HasPicture()) {
        const QImage& picture = Picture();
        // Centre in device pixels, so that a screen with a device-pixel ratio
        // above 1 still gets one device pixel per picture pixel. Division
        // truncates, like the designer's integer arithmetic.
        const qreal ratio = devicePixelRatioF();
        const QSize slot = DeviceSize();
        const int left = (slot.width() - picture.width()) / 2;
        const int top = (slot.height() - picture.height()) / 2;
        QImage unscaled = picture; // shares the pixels
        unscaled.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(left / ratio, top / ratio), unscaled);
    }
    if (answer)
        PaintAnswerMark(painter);
    if (mark)
        PaintFocusMark(painter);
}

void TImage::PaintAnswerMark(QPainter& painter) {
    const bool right = mark_ == TSlotMark::Right;
    const QColor colour = right ? QColor(0, 200, 0) : QColor(230, 0, 0);
    const int bar = std::max(3, width() / 12);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRect r = rect();
    painter.drawRect(r.left(), r.top(), r.width(), bar);
    painter.drawRect(r.left(), r.bottom() + 1 - bar, r.width(), bar);
    painter.drawRect(r.left(), r.top(), bar, r.height());
    painter.drawRect(r.right() + 1 - bar, r.top(), bar, r.height());
    painter.restore();
    // In the upper right corner, over the picture, where a hand does not
    // cover it; check and cross differ in shape for any eyes.
    const int side = width() * 2 / 5;
    const QRectF box(r.right() + 1 - bar - side, r.top() + bar, side, side);
    if (right)
        symbols::Check(painter, box, colour.darker(130));
    else
        symbols::Cross(painter, box, colour.darker(130));
}

void TImage::PaintFocusMark(QPainter& painter) {
    // Inside the answer frame's bars, in proportion to the slot: 5 pixels
    // wide, 10 in from the edge at the design size of 250.
    const int width = std::max(2, this->width() / 50);
    const int inset = std::max(width, this->width() / 25) + width / 2;
    const QRect mark = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkGap, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(mark);
    painter.setPen(QPen(kMarkBlue, width, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(mark);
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

void TImage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!press || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key answers once: the focus has moved on by its repeats.
    if (!event->isAutoRepeat())
        emit clicked();
    event->accept();
}

void TImage::focusInEvent(QFocusEvent* event) {
    if (!PassingFocus(event->reason()))
        keyboardFocus_ = event->reason() != Qt::MouseFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void TImage::focusOutEvent(QFocusEvent* event) {
    if (!PassingFocus(event->reason()))
        keyboardFocus_ = false;
    update();
    QWidget::focusOutEvent(event);
}

} // namespace ui
