#pragma once

#include <QRectF>
#include <QWidget>

#include <vector>

class QPushButton;

namespace ui {
class TScale;
}

// The end of a quiz in the child view, over the whole client: one star per
// question, filled for a right answer and an outline for a wrong one, and
// one large "Noch einmal" button that starts the next quiz.
class TEndOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TEndOverlay(QWidget* parent);

    // Covers the parent and shows the score; the button takes the focus.
    void Show(int right, int wrong);
    // Sizes the button and the stars for the child view's scale.
    void SetScale(const ui::TScale& scale);

    int Right() const { return right_; }
    int Wrong() const { return wrong_; }
    // Where each star is drawn, the right ones first.
    std::vector<QRectF> StarBoxes() const;

    QPushButton* btAgain;

signals:
    void againClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    int right_ = 0, wrong_ = 0;
    int designToPx_ = 120; // the scale's dots per inch
};
