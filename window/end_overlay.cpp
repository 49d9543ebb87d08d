/*
 * Keeps a right and a wrong count and derives all else from them and the widget's size when it is
 * needed. Show stores the counts, Arrange places the button, and StarBoxes then fits the star grid
 * into the space left above it, so the button must be placed before the boxes are worked out.
 * Painting asks StarBoxes afresh each time, so no star positions are stored that a resize could
 * make stale.
 */
#include "window/end_overlay.h"

#include "window/texts.h"
#include "window/ui/scale.h"
#include "window/ui/symbol_icon.h"
#include "window/ui/symbols.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The alpha of 240 out of 255 lets the controls underneath show through faintly.
constexpr QColor kCover{255, 255, 224, 240};
constexpr QColor kStarColour{230, 160, 0};
constexpr QColor kAgainColour{0, 120, 200};
// Design pixels.
constexpr QSize kButton{340, 130};
constexpr int kMostPerRow = 10;
constexpr int kLargestStar = 110;

} // namespace

TEndOverlay::TEndOverlay(QWidget* parent)
    : QWidget(parent), btAgain(new QPushButton(texts::Text(texts::kAgainButton), this)) {
    setObjectName(QStringLiteral("endOverlay"));
    setAccessibleName(texts::Text(texts::kAccessibleEnd));
    btAgain->setObjectName(QStringLiteral("btAgain"));
    btAgain->setAutoDefault(false);
    connect(btAgain, &QPushButton::clicked, this, &TEndOverlay::againClicked);
    hide();
}

void TEndOverlay::Show(int right, int wrong) {
    right_ = right;
    wrong_ = wrong;
    // The text takes the right answers first and the total second: 7 right and 3 wrong give 7 and
    // 10.
    setAccessibleDescription(texts::Text(texts::kAccessibleStars).arg(right).arg(right + wrong));
    setGeometry(parentWidget()->rect());
    // Called directly because a hidden widget gets its resize event only when shown, and an
    // unchanged size brings none.
    Arrange();
    show();
    raise();
    btAgain->setFocus(Qt::OtherFocusReason);
    // Needed when the overlay is already visible at the same size and only the counts have
    // changed.
    update();
}

void TEndOverlay::SetScale(const ui::TScale& scale) {
    designToPx_ = scale.Dpi();
    const ui::TScale s(designToPx_);
    QFont font = btAgain->font();
    font.setPixelSize(s.FontPx(30));
    font.setBold(true);
    btAgain->setFont(font);
    Arrange();
}

void TEndOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TEndOverlay::Arrange() {
    const ui::TScale scale(designToPx_);
    const QSize button(scale.Px(kButton.width()), scale.Px(kButton.height()));
    // The button's bottom edge lies at 85% of the height, whatever the scale.
    btAgain->setGeometry((width() - button.width()) / 2, height() * 17 / 20 - button.height(),
                         button.width(), button.height());
    const int icon = button.height() * 3 / 4;
    btAgain->setIcon(ui::SymbolIcon(&ui::symbols::Again, icon, kAgainColour));
    btAgain->setIconSize(QSize(icon, icon));
}

std::vector<QRectF> TEndOverlay::StarBoxes() const {
    const int count = right_ + wrong_;
    std::vector<QRectF> boxes;
    if (count <= 0)
        return boxes;
    const int perRow = std::min(count, kMostPerRow);
    // Rounds up: 12 stars at 10 per row give (12 + 9) / 10 = 2 rows. The early return above keeps
    // perRow from being zero here.
    const int rows = (count + perRow - 1) / perRow;
    // Above the button, with a margin all round.
    const QRectF area(width() * 0.05, height() * 0.08, width() * 0.9,
                      btAgain->y() - height() * 0.13);
    // Stars stay square, so the tightest limit decides: the width per star, the height per row or
    // the scaled largest size.
    const qreal side = std::min({area.width() / perRow, area.height() / rows,
                                 qreal(ui::TScale(designToPx_).Px(kLargestStar))});
    const qreal top = area.top() + (area.height() - rows * side) / 2;
    for (int star = 0; star < count; ++star) {
        const int row = star / perRow;
        // The last row may be shorter; each row is centred on its own.
        const int inRow = std::min(perRow, count - row * perRow);
        const qreal left = area.left() + (area.width() - inRow * side) / 2;
        boxes.emplace_back(left + (star % perRow) * side, top + row * side, side, side);
    }
    return boxes;
}

void TEndOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kCover);
    const std::vector<QRectF> boxes = StarBoxes();
    for (std::size_t star = 0; star < boxes.size(); ++star) {
        // Trims 6% from each side, so a box 100 wide holds a star 88 wide and neighbours stay
        // apart.
        const QRectF box =
            boxes[star].adjusted(boxes[star].width() * 0.06, boxes[star].height() * 0.06,
                                 -boxes[star].width() * 0.06, -boxes[star].height() * 0.06);
        // With 7 right and 3 wrong, indexes 0 to 6 are filled and 7 to 9 are outlines.
        ui::symbols::Star(painter, box, kStarColour, static_cast<int>(star) < right_);
    }
}
