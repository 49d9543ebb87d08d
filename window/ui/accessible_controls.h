#pragma once

namespace ui {

// Screen-reader interfaces for the control layer's own controls: labels and
// static text are static text named by their caption, picture slots are
// graphics (named by the window) that a reader can press like a click.
// Safe to call more than once; takes effect for controls not yet queried.
void InstallAccessibleControls();

} // namespace ui
