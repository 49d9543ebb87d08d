/*
 * Draws a caption as one line at the widget's top, in its own font and palette.
 */
#include "window/ui/static_text.h"

#include <QPainter>

namespace ui {

TStaticText::TStaticText(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
}

void TStaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    // A line break in the caption prints as a space.
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace ui
