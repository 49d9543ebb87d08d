#include "window/ui/menu_item.h"

#include "window/ui/error_reporter.h"

namespace ui {

QString WithoutMnemonic(const QString& text) {
    QString caption;
    caption.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        caption += text[i];
    }
    return caption;
}

TMenuItem::TMenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
    connect(this, &QAction::triggered, this, &TMenuItem::Chosen);
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    // Only a checked item is checkable, so unchecked items draw no box.
    if (checked) {
        setCheckable(true);
        setChecked(true);
    } else {
        setChecked(false);
        setCheckable(false);
    }
}

void TMenuItem::OnClick(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void TMenuItem::Click() {
    trigger();
}

void TMenuItem::Chosen() {
    // Qt has just toggled a checkable item: undo that before the handler.
    SetChecked(checked_);
    if (handler_)
        RunHandler(handler_);
}

} // namespace ui
