#pragma once

#include <QAction>

#include <functional>

namespace ui {

// A caption without its mnemonic mark: "Ü&ber" is "Über", "&&" one "&".
QString WithoutMnemonic(const QString& text);

// A menu item whose check mark only code sets: choosing it runs its handler
// and never checks or unchecks it by itself.
class TMenuItem : public QAction {
public:
    // The caption may mark its mnemonic with "&".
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
