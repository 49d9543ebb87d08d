/*
 * Paints a single line of text in a widget whose size follows from caption and font. A new caption
 * and a font change both go through AdjustSize, so the painted text and the widget's size stay in
 * step.
 */
#include "window/ui/auto_label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace ui {

TLabel::TLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    AdjustSize();
}

void TLabel::SetCaption(const QString& caption) {
    // An unchanged caption causes no repaint and no announcement.
    if (caption == caption_)
        return;
    caption_ = caption;
    AdjustSize();
    // Needed even after the resize: a new caption of equal width leaves the size as it was.
    update();
    // A screen reader reads the caption as the label's name.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TLabel::AdjustSize() {
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    QWidget::changeEvent(event);
}

} // namespace ui
