/*
 * Scales the window, then its direct children, then what depends on their kind. Labels come last
 * because measuring their caption replaces the size that scaling just gave them.
 */
#include "window/ui/form_scaling.h"

#include "window/ui/auto_label.h"
#include "window/ui/scale.h"
#include "window/ui/string_grid.h"

#include <QWidget>

namespace ui {

void ScaleForm(QWidget* form, QWidget* client, const TScale& scale) {
    form->resize(scale.Px(form->width()), scale.Px(form->height()));

    // Widgets nested deeper are not touched here.
    const auto controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->setGeometry(scale.Rect(control->geometry()));

    for (QWidget* control : controls)
        if (auto* grid = dynamic_cast<TStringGrid*>(control))
            grid->ScaleCells(scale);
    for (QWidget* control : controls)
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->AdjustSize();
}

} // namespace ui
