#pragma once

#include <QRect>

namespace ui {

// The layout is drawn in design pixels for a screen of this resolution.
inline constexpr int kDesignDpi = 120;

// Turns design pixels into screen pixels for one logical resolution.
class TScale {
public:
    explicit TScale(int dpi) : dpi_(dpi) {}

    // The primary screen's logical resolution, as the system reports it.
    static TScale FromScreen();

    int Dpi() const { return dpi_; }

    // One coordinate or extent: multiply first, then round ties to even.
    int Px(int designPixels) const;
    // Every coordinate on its own, so that neighbours keep their distances.
    QRect Rect(const QRect& design) const;
    // Font heights round half away from zero.
    int FontPx(int designPixels) const;

private:
    int dpi_;
};

} // namespace ui
