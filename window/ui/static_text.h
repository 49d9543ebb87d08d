#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// Fixed text centred across its control; takes no focus.
class TStaticText : public QWidget {
public:
    TStaticText(const QString& caption, QWidget* parent);

    const QString& Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace ui
