#include "window/ui/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <map>

// The icon lives in a static library, whose resources the linker would drop
// unless registered by hand.
static void RegisterIconResource() {
    Q_INIT_RESOURCE(icon);
}

namespace ui {

namespace {

QImage Render(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QSvgRenderer& IconDrawing() {
    static const bool registered = (RegisterIconResource(), true);
    (void)registered;
    static QSvgRenderer renderer(QStringLiteral(":/didirur/icon.svg"));
    return renderer;
}

// Draws each size the first time it is asked for: offscreen nobody asks,
// and a window system asks after the window is already on its way.
class TAppIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        IconDrawing().render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        QPixmap& drawn = drawn_[side];
        if (drawn.isNull())
            drawn = QPixmap::fromImage(Render(IconDrawing(), side));
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : kIconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new TAppIconEngine(*this); }

private:
    std::map<int, QPixmap> drawn_;
};

} // namespace

QImage RenderAppIcon(int size) {
    return Render(IconDrawing(), size);
}

QIcon AppIcon() {
    return QIcon(new TAppIconEngine);
}

} // namespace ui
