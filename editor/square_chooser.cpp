/*
 * Lets the user place a square on a photo by mouse, wheel or keys, and wraps that in a dialog.
 * Each input is turned into a wanted corner and side in photo pixels and handed to Place, which
 * limits them and stores the result as fractions. Drawing and hit testing go the other way, from
 * the fractions to the photo's place in the widget.
 */
#include "editor/square_chooser.h"

#include "tools/picture_render.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kHandle = 14;        // the corner handle, in screen pixels
constexpr double kSmallest = 0.05; // of the photo's shorter side

} // namespace

TSquareFrame::TSquareFrame(const QImage& photo, QWidget* parent) : QWidget(parent), photo_(photo) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and the cursor could not
    // change over the handle beforehand.
    setMouseTracking(true);
    setAccessibleName(tr("Bildausschnitt"));
    const QRect centred = bilder::CentredSquare(photo_.size());
    Place(centred.topLeft(), centred.width());
}

void TSquareFrame::SetSquare(const QRectF& f) {
    Place({f.left() * photo_.width(), f.top() * photo_.height()}, f.width() * photo_.width());
}

void TSquareFrame::Place(QPointF topLeft, double side) {
    // The photo must not be empty: a shorter side of 0 would put the lower limit of the clamp
    // above the upper one.
    const double most = std::min(photo_.width(), photo_.height());
    // For a photo of 4000 by 3000 the side stays between 150 and 3000. It is limited before the
    // corner, so that width and height minus side cannot be negative below.
    side = std::clamp(side, std::max(1.0, most * kSmallest), most);
    const double left = std::clamp(topLeft.x(), 0.0, photo_.width() - side);
    const double top = std::clamp(topLeft.y(), 0.0, photo_.height() - side);
    // The same side gives two different fractions unless the photo is square: 3000 pixels of 4000
    // by 3000 become 0.75 wide and 1.0 high.
    square_ = QRectF(left / photo_.width(), top / photo_.height(), side / photo_.width(),
                     side / photo_.height());
    update();
}

QRect TSquareFrame::PhotoRect() const {
    // A 4000 by 3000 photo in a 480 by 480 widget is shown as 480 by 360, starting 60 pixels down.
    const QSize shown = photo_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QRectF TSquareFrame::SquareOnScreen() const {
    const QRect shown = PhotoRect();
    return QRectF(shown.left() + square_.left() * shown.width(),
                  shown.top() + square_.top() * shown.height(), square_.width() * shown.width(),
                  square_.height() * shown.height());
}

void TSquareFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PhotoRect(), photo_);
    const QRectF square = SquareOnScreen();
    // What falls away is dimmed, so that the square stands out.
    QPainterPath outside;
    outside.addRect(PhotoRect());
    // The path's default odd-even filling leaves out the area covered by both rectangles, so the
    // square itself stays undimmed.
    outside.addRect(square);
    painter.fillPath(outside, QColor(0, 0, 0, 140));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(square);
    painter.fillRect(
        QRectF(square.bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle)),
        Qt::white);
}

void TSquareFrame::mousePressEvent(QMouseEvent* event) {
    const QRectF square = SquareOnScreen();
    const QPointF at = event->position();
    const QRectF handle(square.bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle));
    // The handle is tested first because it lies within the square, where a press would otherwise
    // mean a move. The 4 pixels added on each side make it easier to hit.
    drag_ = handle.adjusted(-4, -4, 4, 4).contains(at) ? TDrag::Resize
            : square.contains(at)                      ? TDrag::Move
                                                       : TDrag::None;
    const double scale = double(photo_.width()) / PhotoRect().width();
    // The margin around the photo is not taken off, since only the difference to a later position
    // is used and the margin cancels out.
    grabbed_ = at * scale;
    atPress_ = QRectF(square_.left() * photo_.width(), square_.top() * photo_.height(),
                      square_.width() * photo_.width(), square_.width() * photo_.width());
}

void TSquareFrame::mouseMoveEvent(QMouseEvent* event) {
    const bool onHandle =
        QRectF(SquareOnScreen().bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle))
            .adjusted(-4, -4, 4, 4)
            .contains(event->position());
    setCursor(drag_ == TDrag::Resize || onHandle ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    if (drag_ == TDrag::None)
        return;
    const double scale = double(photo_.width()) / PhotoRect().width();
    // The distance is counted from the press and applied to the square as it was then. Pulling
    // past the edge and back therefore leaves no offset.
    const QPointF moved = event->position() * scale - grabbed_;
    if (drag_ == TDrag::Move)
        Place(atPress_.topLeft() + moved, atPress_.width());
    else
        Place(atPress_.topLeft(), atPress_.width() + std::max(moved.x(), moved.y()));
}

void TSquareFrame::mouseReleaseEvent(QMouseEvent*) {
    drag_ = TDrag::None;
}

void TSquareFrame::wheelEvent(QWheelEvent* event) {
    const double side = square_.width() * photo_.width();
    const double grown = side * (event->angleDelta().y() > 0 ? 1.05 : 1 / 1.05);
    const QPointF centre(square_.center().x() * photo_.width(),
                         square_.center().y() * photo_.height());
    // Half the growth goes to each side to keep the centre: from 1000 to 1050, the corner moves by
    // 25 left and up. Near an edge Place shifts the square back inside.
    Place(centre - QPointF(grown, grown) / 2, grown);
}

void TSquareFrame::keyPressEvent(QKeyEvent* event) {
    // A step is a twentieth of the side, so a small square moves in finer steps: 50 photo pixels
    // for a side of 1000.
    const double step = square_.width() * photo_.width() / 20;
    QPointF topLeft(square_.left() * photo_.width(), square_.top() * photo_.height());
    const double side = square_.width() * photo_.width();
    switch (event->key()) {
    case Qt::Key_Left:
        topLeft.rx() -= step;
        break;
    case Qt::Key_Right:
        topLeft.rx() += step;
        break;
    case Qt::Key_Up:
        topLeft.ry() -= step;
        break;
    case Qt::Key_Down:
        topLeft.ry() += step;
        break;
    case Qt::Key_Plus:
        Place(topLeft - QPointF(step, step) / 2, side + step);
        return;
    case Qt::Key_Minus:
        Place(topLeft + QPointF(step, step) / 2, side - step);
        return;
    default:
        // The base class passes unused keys on to the parent, which lets Escape and Enter work in
        // the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    Place(topLeft, side);
}

TSquareChooser::TSquareChooser(const QImage& photo, const QString& vegetable, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Ausschnitt für %1").arg(vegetable));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Das Quiz zeigt, was im Quadrat liegt. Quadrat verschieben: "
                                    "hineinklicken und ziehen; Größe: an der Ecke unten rechts "
                                    "ziehen oder das Mausrad drehen."),
                                 this));
    frame_ = new TSquareFrame(photo, this);
    layout->addWidget(frame_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Übernehmen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // With the focus on the frame, the arrow, plus and minus keys work without a click first.
    frame_->setFocus();
}
