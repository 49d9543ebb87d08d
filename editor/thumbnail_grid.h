#pragma once

#include <QListWidget>

inline constexpr int kThumbnail = 125; // half a quiz picture: JPEG decodes it at half size

// The set's vegetables as a grid of thumbnails with name and group. A photo
// file dropped onto a thumbnail is offered to that vegetable.
class TThumbnailGrid : public QListWidget {
    Q_OBJECT
public:
    explicit TThumbnailGrid(QWidget* parent = nullptr);

signals:
    void photoDropped(int row, const QString& path);

protected:
    QStringList mimeTypes() const override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};
