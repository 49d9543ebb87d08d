/*
 * Covers the quiz with a grid of child tiles and turns a touch, click or key on one of them into a
 * single chosen(name) signal. Each tile recognises its own input, finger and mouse by separate
 * routes, and TChildPicker passes the signal on without acting on it. The picker neither hides nor
 * deletes itself: that is left to whoever receives the signal. It is a child of the cover widget
 * and follows that widget's size through an event filter.
 */
#include "window/children/child_picker.h"

#include "window/children/symbol_picture.h"
#include "window/children/texts.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace children {

namespace {

constexpr int kColumns = 4;
constexpr QColor kBackground{255, 255, 224};

} // namespace

TChildTile::TChildTile(const progress::TProfile& profile, QSize size, QWidget* parent)
    : QWidget(parent), name_(QString::fromStdString(profile.Name)) {
    setObjectName(QStringLiteral("childTile"));
    setFixedSize(size);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAccessibleName(name_);
    setCursor(Qt::PointingHandCursor);
    // A fifth of the height is for the name, and the picture gets nine tenths of the rest: a tile
    // of 240 by 200 has 40 for the name and a picture of at most 216 by 144 is asked for.
    // paintEvent splits the height the same way, so the two must change together.
    const int nameHeight = size.height() / 5;
    symbol_ = SymbolPicture(profile.Symbol,
                            QSize(size.width() * 9 / 10, (size.height() - nameHeight) * 9 / 10));
}

bool TChildTile::event(QEvent* event) {
    switch (event->type()) {
    // Accepting the begin is what makes Qt deliver the later touch events here, and keeps it from
    // turning the touch into mouse events that would choose a second time.
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        event->accept();
        return true;
    // The finger may slide off the tile before it lifts: then nothing is chosen.
    case QEvent::TouchEnd: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        const bool inside = !touch->points().isEmpty() &&
                            rect().contains(touch->points().first().position().toPoint());
        event->accept();
        if (inside)
            emit chosen(name_);
        return true;
    }
    case QEvent::TouchCancel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void TChildTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int edge = std::max(2, width() / 40);
    painter.setPen(QPen(hasFocus() ? QColor(0, 70, 200) : QColor(150, 120, 60), edge));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge), edge * 4, edge * 4);
    const int nameHeight = height() / 5;
    const QRect pictureBox(0, 0, width(), height() - nameHeight);
    painter.drawImage(pictureBox.center() - symbol_.rect().center(), symbol_);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, nameHeight * 3 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, height() - nameHeight - edge, width(), nameHeight), Qt::AlignCenter,
                     name_);
}

// Another button pressed while the left one is held clears the flag, so that the left release no
// longer counts.
void TChildTile::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TChildTile::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit chosen(name_);
}

void TChildTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space)
        emit chosen(name_);
    else
        QWidget::keyPressEvent(event);
}

TChildPicker::TChildPicker(const std::vector<progress::TProfile>& profiles, QSize tileSize,
                           QWidget* cover)
    : QWidget(cover) {
    setObjectName(QStringLiteral("childPicker"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(children_texts::kPickerTitle), this);
    QFont font = title->font();
    font.setPixelSize(std::max(1, tileSize.height() / 6));
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAttribute(Qt::WA_AcceptTouchEvents);
    auto* grid = new QWidget;
    grid->setAutoFillBackground(false);
    auto* tiles = new QGridLayout(grid);
    tiles->setSpacing(tileSize.width() / 10);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        auto* tile = new TChildTile(profiles[i], tileSize, grid);
        connect(tile, &TChildTile::chosen, this, &TChildPicker::chosen);
        // Fills row by row: the sixth child, i = 5, lands in row 1, column 1.
        tiles->addWidget(tile, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        tiles_.push_back(tile);
    }
    tiles->setAlignment(Qt::AlignCenter);
    scroll->setWidget(grid);
    scroll->viewport()->setAutoFillBackground(false);
    grid->setStyleSheet(QString());
    layout->addWidget(scroll, 1);

    // The first geometry is set by hand, as the filter sees only later resizes of the cover.
    setGeometry(cover->rect());
    cover->installEventFilter(this);
    raise();
}

bool TChildPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(watched)->rect());
    // The event is watched, not consumed: the cover still has to handle its own resize.
    return false;
}

// Opaque, so that the quiz below does not show through.
void TChildPicker::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kBackground);
}

} // namespace children
