#include "window/ui/scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

TScale TScale::FromScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return TScale(kDesignDpi);
    return TScale(static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
}

int TScale::Px(int designPixels) const {
    // lrint rounds in the current mode, which is to nearest, ties to even.
    return static_cast<int>(std::lrint(designPixels * dpi_ / double(kDesignDpi)));
}

QRect TScale::Rect(const QRect& design) const {
    return {Px(design.x()), Px(design.y()), Px(design.width()), Px(design.height())};
}

int TScale::FontPx(int designPixels) const {
    return static_cast<int>(std::round(designPixels * dpi_ / double(kDesignDpi)));
}

} // namespace ui
