#pragma once

#include <QImage>
#include <QWidget>

#include <string>

namespace ui {

// A picture slot: shows its picture at the picture's own pixel size, centred,
// never scaled (not by the layout scaling, not by a device-pixel ratio), and
// reports a left click. An empty slot is transparent.
//
// The keyboard reaches it by Tab (never by a click, so the mouse behaves as
// without it); Enter or Space then reports a click. While the keyboard gave
// it the focus it paints a focus mark, blue and white, which no answer frame
// can be mistaken for.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    // Replaces the picture; on failure throws and keeps the one it had.
    void LoadFromFile(const std::string& path);
    void Clear();

    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return !picture_.isNull(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintFocusMark(QPainter& painter);

    QImage picture_;
    bool pressed_ = false;
    bool keyboardFocus_ = false;
};

} // namespace ui
