#pragma once

// The start with two or more children: their signs, large enough for a
// child's finger, over the whole quiz; the child taps or clicks its own.
#include "progress/progress_store.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace children {

// One child's sign and name. A tap, a click or Enter/Space chooses it.
class TChildTile : public QWidget {
    Q_OBJECT
public:
    TChildTile(const progress::TProfile& profile, QSize size, QWidget* parent);
    const QString& Name() const { return name_; }

signals:
    void chosen(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString name_;
    QImage symbol_;
    bool pressed_ = false;
};

class TChildPicker : public QWidget {
    Q_OBJECT
public:
    // Covers `cover` whole and follows its size. `tileSize` in screen pixels.
    TChildPicker(const std::vector<progress::TProfile>& profiles, QSize tileSize, QWidget* cover);
    const std::vector<TChildTile*>& Tiles() const { return tiles_; }

signals:
    void chosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TChildTile*> tiles_;
};

} // namespace children
