#include "window/ui/string_grid.h"

#include "window/ui/scale.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ui {

// The fixed column, as a header whose width the grid sets, not its texts.
class TFixedColumn : public QHeaderView {
public:
    explicit TFixedColumn(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    void SetWidth(int width) {
        width_ = width;
        setFixedWidth(width);
        updateGeometry();
    }

    // Only the width counts (the table places the header itself). Qt's own
    // hint measures every text in bold, which loads a face nothing paints.
    QSize sizeHint() const override { return {width_, length()}; }

private:
    int width_ = 0;
};

// Value cells draw their text from a small left padding and clip it at the
// cell's edge instead of shortening it with an ellipsis: the values are
// padded to a fixed width and must show whole where they fit.
class TValueCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        const QString text = panel.text;
        panel.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(panel.font);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(kPadding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    static constexpr int kPadding = 2;
};

TStringGrid::TStringGrid(const QStringList& fixedTexts, QWidget* parent)
    : QTableWidget(parent), fixed_(new TFixedColumn(this)), colWidths_{64, 64},
      rowHeights_(static_cast<std::size_t>(fixedTexts.size()), 24) {
    // Rows and column come once the headers are ours: with Qt's own headers
    // in place, every new section is measured in bold, a face nothing paints.
    setVerticalHeader(fixed_);
    horizontalHeader()->hide();
    setColumnCount(1);
    setRowCount(static_cast<int>(fixedTexts.size()));
    setVerticalHeaderLabels(fixedTexts);

    fixed_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixed_->setMinimumSectionSize(1);
    fixed_->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->setSectionsMovable(false);
    // A fixed cell is no value: clicking it selects nothing.
    fixed_->setSectionsClickable(false);
    fixed_->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false); // Tab leaves the grid for the next control
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new TValueCell(this));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    for (int row = 0; row < rowCount(); ++row) {
        auto* item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(row, 0, item);
        NameForScreenReaders(row);
    }
    ApplySizes();
}

QString TStringGrid::Cell(int column, int row) const {
    if (column == 0)
        return model()->headerData(row, Qt::Vertical).toString();
    return item(row, 0)->text();
}

void TStringGrid::SetCell(int column, int row, const QString& text) {
    if (column == 0)
        model()->setHeaderData(row, Qt::Vertical, text);
    else
        item(row, 0)->setText(text);
    NameForScreenReaders(row);
}

void TStringGrid::NameForScreenReaders(int row) {
    // The values are padded for the monospaced column; a reader needs no blanks.
    const QString name = (Cell(0, row) + u' ' + Cell(1, row).trimmed()).trimmed();
    item(row, 0)->setData(Qt::AccessibleTextRole, name);
}

void TStringGrid::SetColWidth(int column, int width) {
    colWidths_.at(column) = width;
    ApplySizes();
}

void TStringGrid::SetRowHeights(int height) {
    rowHeights_.assign(rowHeights_.size(), height);
    ApplySizes();
}

void TStringGrid::ScaleCells(const TScale& scale) {
    for (int& width : colWidths_)
        width = scale.Px(width);
    for (int& height : rowHeights_)
        height = scale.Px(height);
    ApplySizes();
}

void TStringGrid::ApplySizes() {
    fixed_->SetWidth(colWidths_[0]);
    setColumnWidth(0, colWidths_[1]);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, rowHeights_[static_cast<std::size_t>(row)]);
}

} // namespace ui
