/*
 * Lays items out in a fixed icon grid and turns a file drop into a signal. dragMoveEvent accepts
 * URLs only over an item; dropEvent checks both again and emits photoDropped with that item's row
 * and the first local file.
 */
#include "editor/thumbnail_grid.h"

#include <QDropEvent>
#include <QMimeData>

TThumbnailGrid::TThumbnailGrid(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumbnail, kThumbnail));
    // Cells of 155 x 175 around a 125 pixel icon leave room for the text below it.
    setGridSize(QSize(kThumbnail + 30, kThumbnail + 50));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

QStringList TThumbnailGrid::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

void TThumbnailGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() && itemAt(event->position().toPoint())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TThumbnailGrid::dropEvent(QDropEvent* event) {
    QListWidgetItem* onto = itemAt(event->position().toPoint());
    if (!onto || !event->mimeData()->hasUrls())
        return event->ignore();
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            // Copy, whatever the source proposed: after a move the source may delete its file.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            emit photoDropped(row(onto), url.toLocalFile());
            return; // one photo per vegetable
        }
    event->ignore();
}
