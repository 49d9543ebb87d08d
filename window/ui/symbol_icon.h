#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace ui {

// One of the drawn symbols as a button's icon, `side` pixels square.
using TSymbol = void (*)(QPainter&, const QRectF&, const QColor&);
QIcon SymbolIcon(TSymbol symbol, int side, const QColor& colour);

} // namespace ui
