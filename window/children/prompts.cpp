/*
 * Routes each prompt through a replaceable function kept in a function-local static, which is
 * built on first use and shared by the whole program. Confirm() and SaveFileName() check their
 * holder at every call and fall back to Qt's dialog while it is empty.
 */
#include "window/children/prompts.h"

#include "window/children/texts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace children {

namespace {

TConfirm& Confirmer() {
    static TConfirm confirm;
    return confirm;
}

TSaveName& SaveNamer() {
    static TSaveName saveName;
    return saveName;
}

} // namespace

void SetPrompts(TConfirm confirm, TSaveName saveName) {
    Confirmer() = std::move(confirm);
    SaveNamer() = std::move(saveName);
}

bool Confirm(QWidget* parent, const QString& question) {
    if (Confirmer())
        return Confirmer()(parent, question);
    // No is the default button, so Enter pressed unread, or Escape, counts as a refusal.
    return QMessageBox::question(parent, QString::fromUtf8(children_texts::kConfirmCaption),
                                 question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString SaveFileName(QWidget* parent, const QString& suggested) {
    if (SaveNamer())
        return SaveNamer()(parent, suggested);
    return QFileDialog::getSaveFileName(parent, QString::fromUtf8(children_texts::kExport),
                                        suggested, QString::fromUtf8(children_texts::kCsvFilter));
}

} // namespace children
