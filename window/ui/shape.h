#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A filled rectangle with a black outline one screen pixel wide; the outline
// is never scaled with the resolution.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);

    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

} // namespace ui
