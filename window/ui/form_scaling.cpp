#include "window/ui/form_scaling.h"

#include "window/ui/auto_label.h"
#include "window/ui/scale.h"
#include "window/ui/string_grid.h"

#include <QWidget>

namespace ui {

namespace {

void ScaleFont(QWidget* widget, const TScale& scale) {
    QFont font = widget->font();
    if (font.pixelSize() > 0) {
        font.setPixelSize(scale.FontPx(font.pixelSize()));
        widget->setFont(font);
    }
}

} // namespace

void ScaleForm(QWidget* form, QWidget* client, const TScale& scale) {
    form->resize(scale.Px(form->width()), scale.Px(form->height()));

    const auto controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->setGeometry(scale.Rect(control->geometry()));

    // The client's font reaches every control that has none of its own.
    ScaleFont(client, scale);
    for (QWidget* control : controls) {
        if (control->testAttribute(Qt::WA_SetFont))
            ScaleFont(control, scale);
        if (auto* grid = dynamic_cast<TStringGrid*>(control))
            grid->ScaleCells(scale);
    }
    for (QWidget* control : controls)
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->AdjustSize();
}

} // namespace ui
