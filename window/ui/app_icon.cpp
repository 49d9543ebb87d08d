#include "window/ui/app_icon.h"

#include <QPainter>
#include <QSvgRenderer>

// The icon lives in a static library, whose resources the linker would drop
// unless registered by hand.
static void RegisterIconResource() {
    Q_INIT_RESOURCE(icon);
}

namespace ui {

QImage RenderAppIcon(int size) {
    static const bool registered = (RegisterIconResource(), true);
    (void)registered;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/didirur/icon.svg"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(RenderAppIcon(size)));
    return icon;
}

} // namespace ui
