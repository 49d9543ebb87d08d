#pragma once

#include <QAction>

#include <functional>

namespace ui {

// A menu item whose check mark only code sets: choosing it runs its handler
// and never checks or unchecks it by itself.
class TMenuItem : public QAction {
public:
    TMenuItem(const QString& caption, QObject* parent);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // The handler runs under the application's error reporter.
    void OnClick(std::function<void()> handler);
    // Runs the handler as if the user had chosen the item.
    void Click();

private:
    void Chosen();

    bool checked_ = false;
    std::function<void()> handler_;
};

} // namespace ui
