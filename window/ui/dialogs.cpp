/*
 * Shows modal message boxes through one replaceable object. Dialogs() picks the replacement if
 * SetDialogs has set one, and the real boxes otherwise.
 */
#include "window/ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

TDialogs* installed = nullptr;

QWidget* Owner() {
    // Null when no window of the program is active; the box then has no parent.
    return QApplication::activeWindow();
}

} // namespace

void TMessageBoxes::Information(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, Owner());
    box.exec();
}

TErrorAnswer TMessageBoxes::Error(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, Owner());
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* abort = box.addButton(QMessageBox::Abort);
    box.setDefaultButton(ok);
    // Qt would take Escape and the close button for Abort; here they carry on.
    box.setEscapeButton(ok);
    box.exec();
    // Anything but a click on Abort counts as carrying on.
    return box.clickedButton() == abort ? TErrorAnswer::Abort : TErrorAnswer::CarryOn;
}

TDialogs& Dialogs() {
    static TMessageBoxes real;
    return installed ? *installed : real;
}

TDialogs* SetDialogs(TDialogs* dialogs) {
    // Ownership stays with the caller: nothing is deleted here, so a replacement must outlive its
    // use. Passing the returned pointer back, null included, restores the earlier state.
    TDialogs* previous = installed;
    installed = dialogs;
    return previous;
}

} // namespace ui
