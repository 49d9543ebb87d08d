#pragma once

#include <QString>

namespace ui {

enum class TErrorAnswer { CarryOn, Abort };

// Every modal box the program shows goes through here, so that tests can
// answer them without a user.
class TDialogs {
public:
    virtual ~TDialogs() = default;
    // Information icon, the text, a single OK button.
    virtual void Information(const QString& caption, const QString& text) = 0;
    // Error icon, the text, OK (the default) and Abort.
    virtual TErrorAnswer Error(const QString& title, const QString& text) = 0;
};

// Real message boxes.
class TMessageBoxes : public TDialogs {
public:
    void Information(const QString& caption, const QString& text) override;
    TErrorAnswer Error(const QString& title, const QString& text) override;
};

// The dialogs in use: real message boxes unless replaced.
TDialogs& Dialogs();
// Replaces them (nullptr: back to real message boxes); returns the previous.
TDialogs* SetDialogs(TDialogs* dialogs);

} // namespace ui
