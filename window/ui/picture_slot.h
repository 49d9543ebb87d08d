#pragma once

#include "pictures/fitted_picture.h"

#include <QImage>
#include <QWidget>

#include <string>

namespace ui {

// An answer's mark on a picture in the child view.
enum class TSlotMark { None, Right, Wrong };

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

    // A drawing of the child view is rendered when first looked at.
    const QImage& Picture() const { return picture_.Image(); }
    bool HasPicture() const { return !picture_.Size().isEmpty(); }

    // The child view: the picture fills the slot whole, smoothly scaled and
    // drawn from its sharper source where the set has one, and an answer is
    // marked on it. Off, the slot is exactly as above. Switching, and
    // resizing while filled, load the shown picture again; if that fails, it
    // keeps what it had.
    void SetFilled(bool filled);
    bool Filled() const { return filled_; }
    // A thick frame (a twelfth of the slot) with a check mark or a cross;
    // drawn only while filled.
    void SetMark(TSlotMark mark);
    TSlotMark Mark() const { return mark_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintFocusMark(QPainter& painter);
    void PaintAnswerMark(QPainter& painter);
    // The slot's size in device pixels, which a picture is loaded for.
    QSize DeviceSize() const;
    pictures::TFittedPicture Load(const std::string& path) const;
    void Reload();
    void CoverIfOpaque();

    pictures::TFittedPicture picture_;
    std::string path_; // of the picture shown
    bool filled_ = false;
    TSlotMark mark_ = TSlotMark::None;
    bool pressed_ = false;
    bool keyboardFocus_ = false;
};

} // namespace ui
