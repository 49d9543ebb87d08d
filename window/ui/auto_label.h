#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// A transparent one-line label that keeps its top-left corner and sizes
// itself to its caption in its current font.
class TLabel : public QWidget {
public:
    TLabel(const QString& caption, QWidget* parent);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // Measures the caption again; runs by itself on a font change.
    void AdjustSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
};

} // namespace ui
