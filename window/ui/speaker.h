#pragma once

#include <QObject>
#include <QString>

namespace ui {

// What the window speaks through. Every call returns at once: an engine
// that talks, starts up or hangs never holds up the window.
class TSpeaker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The voice may soon be wanted: a speaker that starts slowly starts now.
    virtual void Prepare() {}
    // Speaks the text; what is still being said is cut off.
    virtual void Say(const QString& text) = 0;
    virtual void Stop() = 0;
    // False once it is known that nothing can be spoken; WhyNot then says
    // why, in German, for the menu item's tooltip.
    virtual bool Available() const = 0;
    virtual QString WhyNot() const = 0;

signals:
    void availabilityChanged();
    // True when the voice starts to speak, false once it is silent again
    // (done, stopped or failed).
    void speakingChanged(bool speaking);
};

} // namespace ui
