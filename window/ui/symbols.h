#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Symbols drawn for children who cannot read yet, each inside the square
// that `box` centres on, in its colour with a white edge so that it stands
// out on any picture. Right and wrong differ in shape, not only in colour.
namespace ui::symbols {

void Check(QPainter& painter, const QRectF& box, const QColor& colour);
void Cross(QPainter& painter, const QRectF& box, const QColor& colour);
// A triangle pointing right: "go on".
void Play(QPainter& painter, const QRectF& box, const QColor& colour);
// Filled for a right answer; only its outline for a wrong one.
void Star(QPainter& painter, const QRectF& box, const QColor& colour, bool filled);
// A loudspeaker with two sound waves.
void Speaker(QPainter& painter, const QRectF& box, const QColor& colour);
// A circular arrow: "once more".
void Again(QPainter& painter, const QRectF& box, const QColor& colour);

} // namespace ui::symbols
