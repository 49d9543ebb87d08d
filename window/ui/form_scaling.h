#pragma once

class QWidget;

namespace ui {

class TScale;

// Scales a window laid out in design pixels, once: the window's size (not its
// position), every control's left, top, width and height and the grids'
// cells. Fonts are the form's to make at the screen's size (TScale::FontPx):
// measured at the design's size first, every face would load twice.
// Self-sizing labels are measured again afterwards.
void ScaleForm(QWidget* form, QWidget* client, const TScale& scale);

} // namespace ui
