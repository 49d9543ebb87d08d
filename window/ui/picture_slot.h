#pragma once

#include <QImage>
#include <QWidget>

#include <string>

namespace ui {

// A picture slot: shows its picture at the picture's own pixel size, centred,
// never scaled (not by the layout scaling, not by a device-pixel ratio), and
// reports a left click. An empty slot is transparent.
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

private:
    QImage picture_;
    bool pressed_ = false;
};

} // namespace ui
