#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

namespace ui {

class TScale;
class TFixedColumn;

// A grid of two columns: column 0 is fixed and drawn like a header, column 1
// holds the values. Nothing is editable, rows and columns keep their sizes
// and places; value cells can be selected with the mouse. A screen reader
// reads each value cell with its row's fixed text, "Richtig 3".
class TStringGrid : public QTableWidget {
public:
    TStringGrid(const QStringList& fixedTexts, QWidget* parent);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

    int ColWidth(int column) const { return colWidths_.at(column); }
    int RowHeight(int row) const { return rowHeights_.at(row); }
    void SetColWidth(int column, int width);
    void SetRowHeights(int height);

    // Column widths and row heights are design pixels too.
    void ScaleCells(const TScale& scale);

private:
    void ApplySizes();
    void NameForScreenReaders(int row);

    TFixedColumn* fixed_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
};

} // namespace ui
