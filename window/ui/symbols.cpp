/*
 * Draws each symbol as a path laid out in fractions of a centred square, so shapes and line widths
 * scale with the box. A symbol function gets its square from Square, places points with At or from
 * the square's own measures, then hands the path to StrokeWithEdge for lines or FillWithEdge for
 * solid shapes. Both helpers save and restore the painter, so the caller's pen, brush and hints
 * survive.
 */
#include "window/ui/symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::symbols {

namespace {

// The largest square inside the box, centred.
QRectF Square(const QRectF& box) {
    const qreal side = std::min(box.width(), box.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(box.center());
    return square;
}

// Fractions count from the top left, y downwards: in a square of side 100 at 50, 0, the fractions
// 0.15, 0.55 give 65, 55.
QPointF At(const QRectF& square, qreal x, qreal y) {
    return {square.left() + x * square.width(), square.top() + y * square.height()};
}

// A stroked line with a white edge around it.
void StrokeWithEdge(QPainter& painter, const QPainterPath& path, const QColor& colour,
                    qreal width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A brush set by the caller would otherwise fill the open path.
    painter.setBrush(Qt::NoBrush);
    // The wider white stroke must go first; the colour over it leaves a quarter of `width` showing
    // on each side.
    painter.setPen(QPen(Qt::white, width * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

// A filled shape with a white edge.
void FillWithEdge(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal edge) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the outline, so half of the edge covers the fill.
    painter.setPen(QPen(Qt::white, edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

void Check(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRectF s = Square(box);
    QPainterPath path(At(s, 0.15, 0.55));
    path.lineTo(At(s, 0.40, 0.80));
    path.lineTo(At(s, 0.85, 0.22));
    StrokeWithEdge(painter, path, colour, s.width() * 0.14);
}

void Cross(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRectF s = Square(box);
    QPainterPath path(At(s, 0.2, 0.2));
    path.lineTo(At(s, 0.8, 0.8));
    // Both bars share one path, so all the white is down before the colour and no edge cuts
    // through the crossing.
    path.moveTo(At(s, 0.8, 0.2));
    path.lineTo(At(s, 0.2, 0.8));
    StrokeWithEdge(painter, path, colour, s.width() * 0.14);
}

void Play(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRectF s = Square(box);
    QPainterPath path(At(s, 0.25, 0.12));
    path.lineTo(At(s, 0.88, 0.5));
    path.lineTo(At(s, 0.25, 0.88));
    path.closeSubpath();
    FillWithEdge(painter, path, colour, s.width() * 0.05);
}

void Star(QPainter& painter, const QRectF& box, const QColor& colour, bool filled) {
    const QRectF s = Square(box);
    QPainterPath path;
    const QPointF centre = s.center();
    for (int point = 0; point < 10; ++point) {
        // Even points are tips, odd ones notches, 36 degrees apart starting straight up; with side
        // 100 at 0, 0 the first tip is 50, 2.
        const qreal radius = (point % 2 ? 0.2 : 0.48) * s.width();
        const qreal angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        const QPointF p = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (point == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    if (filled)
        FillWithEdge(painter, path, colour, s.width() * 0.04);
    else
        StrokeWithEdge(painter, path, colour, s.width() * 0.06);
}

void Speaker(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRectF s = Square(box);
    QPainterPath body(At(s, 0.10, 0.38));
    body.lineTo(At(s, 0.28, 0.38));
    body.lineTo(At(s, 0.50, 0.16));
    body.lineTo(At(s, 0.50, 0.84));
    body.lineTo(At(s, 0.28, 0.62));
    body.lineTo(At(s, 0.10, 0.62));
    body.closeSubpath();
    FillWithEdge(painter, body, colour, s.width() * 0.04);
    QPainterPath waves;
    for (const qreal r : {0.16, 0.30}) {
        const QRectF arc(At(s, 0.5 - r, 0.5 - r), QSizeF(2 * r * s.width(), 2 * r * s.height()));
        // Starts a new subpath, so no line joins the two waves; each then sweeps clockwise from
        // upper right to lower right.
        waves.arcMoveTo(arc, 45);
        waves.arcTo(arc, 45, -90);
    }
    StrokeWithEdge(painter, waves, colour, s.width() * 0.07);
}

void Again(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRectF s = Square(box);
    const QRectF ring =
        s.adjusted(s.width() * 0.2, s.width() * 0.2, -s.width() * 0.2, -s.width() * 0.2);
    QPainterPath arc;
    arc.arcMoveTo(ring, 90);
    // Runs counterclockwise from the top to 20 degrees, leaving a 70 degree gap at the upper right
    // for the head to point into.
    arc.arcTo(ring, 90, 290);
    StrokeWithEdge(painter, arc, colour, s.width() * 0.11);
    // The arrow head at the open end, pointing along the arc.
    QPainterPath head(At(s, 0.50, 0.05));
    head.lineTo(At(s, 0.72, 0.20));
    head.lineTo(At(s, 0.50, 0.36));
    head.closeSubpath();
    FillWithEdge(painter, head, colour, s.width() * 0.03);
}

} // namespace ui::symbols
