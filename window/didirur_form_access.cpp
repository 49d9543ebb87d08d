// The window without a mouse: keys and shortcuts, names for screen readers,
// full screen. Nothing here changes what a mouse user sees.
#include "window/didirur_form.h"

#include "window/full_screen.h"
#include "window/keyboard_play.h"
#include "window/texts.h"
#include "window/ui/accessible_controls.h"
#include "window/ui/error_reporter.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/string_grid.h"

#include <QPushButton>
#include <QShortcut>

using texts::Text;

void TfDidirur::ConnectAccess() {
    ui::InstallAccessibleControls();
    setAccessibleName(Text(texts::kAccessibleWindow));
    // aPictures is filled by FormCreate, which runs later.
    const std::array<ui::TImage*, quiz::kSlotCount> pictures{
        imKnolli1, imKnolli2, imKnolli3, imKnolli4, imKnolli5, imKnolli6, imKnolli7, imKnolli8};
    for (std::size_t slot = 0; slot < pictures.size(); ++slot)
        pictures[slot]->setAccessibleName(Text(texts::kAccessiblePicture) +
                                          QString::number(slot + 1));

    // The grid as designed, then Frage, then the pictures in reading order.
    setTabOrder(sgEval, btStart);
    setTabOrder(btStart, imKnolli1);
    for (std::size_t slot = 1; slot < pictures.size(); ++slot)
        setTabOrder(pictures[slot - 1], pictures[slot]);
    Keyboard = new TKeyboardPlay(this, btStart, aPictures);

    mQuizNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mQuizExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mHelpHelp->setShortcut(QKeySequence(Qt::Key_F1));
    // Keys of the whole window that have no menu item; F5, which repeats the
    // spoken question, is added with the voice.
    AddWindowKey(QKeySequence(Qt::Key_F11), &TfDidirur::FullScreenToggle);
}

void TfDidirur::AddWindowKey(const QKeySequence& key, void (TfDidirur::*handler)()) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, Handler(handler));
}

std::function<void()> TfDidirur::Handler(void (TfDidirur::*handler)()) {
    return [this, handler] { ui::RunHandler([this, handler] { (this->*handler)(); }); };
}

void TfDidirur::FullScreenToggle() {
    FullScreen->Toggle();
}

void TfDidirur::TellOutcome(int slot, bool correct) {
    aPictures[static_cast<std::size_t>(slot)]->setAccessibleDescription(
        Text(correct ? texts::kAccessibleRight : texts::kAccessibleWrong));
}

void TfDidirur::ForgetOutcomes() {
    for (ui::TImage* picture : aPictures)
        picture->setAccessibleDescription(QString());
}
