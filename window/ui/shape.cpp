#include "window/ui/shape.h"

#include <QPainter>
#include <QPen>

namespace ui {

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::SetBrushColor(const QColor& colour) {
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One screen pixel is one pixel here: two opaque fills draw the same as
    // the outline below, at a fraction of what stroking it costs. (Qt strokes
    // a rectangle one pixel wide differently.)
    if (devicePixelRatioF() == 1 && brush_.alpha() == 255 && width() > 1 && height() > 1) {
        painter.fillRect(rect(), Qt::black);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
        return;
    }
    painter.fillRect(rect(), brush_);
    // Width 0 is a cosmetic pen: one device pixel, whatever the transform.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
