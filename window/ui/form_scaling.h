#pragma once

class QWidget;

namespace ui {

class TScale;

// Scales a window laid out in design pixels, once: the window's size (not its
// position), every control's left, top, width and height, the grids' cells
// and every font height. Self-sizing labels are measured again afterwards.
void ScaleForm(QWidget* form, QWidget* client, const TScale& scale);

} // namespace ui
