#pragma once

#include <QDialog>
#include <QImage>
#include <QRectF>
#include <QWidget>

// A photo with a square frame on it that the mouse moves (dragging inside)
// and resizes (dragging its corner handle, or the wheel); the arrow keys
// move it too. The square is kept in fractions of the photo's width and
// height, so that it holds for the photo at any size.
class TSquareFrame : public QWidget {
    Q_OBJECT
public:
    explicit TSquareFrame(const QImage& photo, QWidget* parent = nullptr);

    // Starts on the largest centred square.
    QRectF Square() const { return square_; }
    void SetSquare(const QRectF& fractions);
    // Where the photo is drawn in the widget, for tests that drag the frame.
    QRect PhotoRect() const;

    QSize sizeHint() const override { return {480, 480}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF SquareOnScreen() const;
    // Moves and sizes the square in photo pixels, kept square and inside.
    void Place(QPointF topLeft, double side);

    QImage photo_;
    QRectF square_;
    enum class TDrag { None, Move, Resize } drag_ = TDrag::None;
    QPointF grabbed_; // the press, in photo pixels
    QRectF atPress_;  // the square in photo pixels at the press
};

// The dialog around the frame: "Übernehmen" or "Abbrechen".
class TSquareChooser : public QDialog {
    Q_OBJECT
public:
    TSquareChooser(const QImage& photo, const QString& vegetable, QWidget* parent = nullptr);
    TSquareFrame* Frame() const { return frame_; }

private:
    TSquareFrame* frame_;
};
