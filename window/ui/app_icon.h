#pragma once

#include <QIcon>
#include <QImage>

#include <array>

namespace ui {

// The sizes the icon comes in, in pixels.
inline constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

// The icon drawing at one size, 32 bits per pixel with alpha.
QImage RenderAppIcon(int size);

// All sizes, for the window and the taskbar, each drawn when first needed.
QIcon AppIcon();

} // namespace ui
