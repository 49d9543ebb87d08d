/*
 * Gives Qt a screen-reader adapter that fits the class of the control being queried. One factory
 * function tests the object with dynamic_cast and returns a new adapter, which keeps no copy of
 * the caption but asks the widget at each query.
 */
#include "window/ui/accessible_controls.h"

#include "window/ui/auto_label.h"
#include "window/ui/picture_slot.h"
#include "window/ui/static_text.h"

#include <QAccessibleWidget>

namespace ui {

namespace {

// Control must be a QWidget with a Caption() method. The constructor takes nothing but a Control,
// which is what makes the static_cast in text() valid.
template <class Control> class TCaptionAccessible : public QAccessibleWidget {
public:
    explicit TCaptionAccessible(Control* control)
        : QAccessibleWidget(control, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        // A name set on the widget itself wins over the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Control*>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
};

class TPictureAccessible : public QAccessibleWidget {
public:
    explicit TPictureAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& action) override {
        // Emits the signal directly, so whatever is connected to clicked runs without a mouse
        // event.
        if (action == pressAction())
            emit static_cast<TImage*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TCaptionAccessible<TLabel>(label);
    if (auto* text = dynamic_cast<TStaticText*>(object))
        return new TCaptionAccessible<TStaticText>(text);
    if (auto* image = dynamic_cast<TImage*>(object))
        return new TPictureAccessible(image);
    // Null tells Qt that this factory does not handle the object.
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    // The static's initializer runs once, so a second call adds no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        return true;
    }();
    (void)installed;
}

} // namespace ui
