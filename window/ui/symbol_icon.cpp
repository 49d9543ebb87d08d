/*
 * Runs a drawing function once on a transparent square pixmap and wraps the result as an icon.
 */
#include "window/ui/symbol_icon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ui {

QIcon SymbolIcon(TSymbol symbol, int side, const QColor& colour) {
    // A side below 1 would give a null pixmap, which cannot be painted on.
    QPixmap pixmap(std::max(1, side), std::max(1, side));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    symbol(painter, QRectF(pixmap.rect()), colour);
    painter.end();
    return QIcon(pixmap);
}

} // namespace ui
