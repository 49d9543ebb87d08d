/*
 * Edits the children's profiles in a dialog whose changes reach the store at once, so closing it
 * has nothing left to save or undo. A button handler reads the fields, runs one or two calls on
 * the store's thread, lets Shown display the outcome and then rebuilds the list with Fill. After a
 * rename or removal it tells TChildProgress, which holds the name of the playing child. Picking a
 * child in the list copies its name and symbol into the fields on the right.
 */
#include "window/children/profiles_dialog.h"

#include "window/children/child_progress.h"
#include "window/children/prompts.h"
#include "window/children/store_thread.h"
#include "window/children/symbol_picture.h"
#include "window/children/texts.h"
#include "window/texts.h"
#include "window/ui/scale.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace children {

namespace {

using texts::Text;

} // namespace

TProfilesDialog::TProfilesDialog(TChildProgress& progress, QWidget* parent)
    : QDialog(parent), progress_(progress) {
    setObjectName(QStringLiteral("dlgChildren"));
    setWindowTitle(Text(children_texts::kProfilesCaption));
    const ui::TScale scale = ui::TScale::FromScreen();
    const int icon = scale.Px(64);

    Children = new QListWidget(this);
    Children->setObjectName(QStringLiteral("lbChildren"));
    Children->setIconSize(QSize(icon, icon));
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("edName"));
    Name->setMaxLength(progress::kMaxNameLength + 20); // the store trims and refuses
    Symbols = new QListWidget(this);
    Symbols->setObjectName(QStringLiteral("lbSymbols"));
    Symbols->setViewMode(QListView::IconMode);
    Symbols->setIconSize(QSize(icon, icon));
    Symbols->setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about by default; Static keeps them in place.
    Symbols->setMovement(QListView::Static);
    Symbols->setMinimumSize(scale.Px(560), scale.Px(300));
    for (const std::string& vegetable : progress_.Vegetables()) {
        auto* item = new QListWidgetItem(SymbolIcon(vegetable, icon),
                                         QString::fromStdString(vegetable), Symbols);
        // SelectSymbol searches for this value and ChosenSymbol returns it, so it must be the same
        // name that a profile keeps as its symbol.
        item->setData(Qt::UserRole, QString::fromStdString(vegetable));
    }
    Add = new QPushButton(Text(children_texts::kAdd), this);
    Change = new QPushButton(Text(children_texts::kChange), this);
    Remove = new QPushButton(Text(children_texts::kRemove), this);
    Message = new QLabel(this);
    Message->setWordWrap(true);

    auto* hint = new QLabel(Text(children_texts::kProfilesHint), this);
    hint->setWordWrap(true);
    auto* nameLabel = new QLabel(Text(children_texts::kNameLabel), this);
    nameLabel->setBuddy(Name);
    auto* symbolLabel = new QLabel(Text(children_texts::kSymbolLabel), this);
    symbolLabel->setBuddy(Symbols);
    auto* close = new QDialogButtonBox(this);
    close->addButton(Text(children_texts::kClose), QDialogButtonBox::RejectRole);

    auto* right = new QVBoxLayout;
    right->addWidget(nameLabel);
    right->addWidget(Name);
    right->addWidget(symbolLabel);
    right->addWidget(Symbols, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Add);
    buttons->addWidget(Change);
    buttons->addWidget(Remove);
    right->addLayout(buttons);
    auto* grid = new QGridLayout(this);
    grid->addWidget(hint, 0, 0, 1, 2);
    grid->addWidget(Children, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(Message, 2, 0, 1, 2);
    grid->addWidget(close, 3, 0, 1, 2);

    connect(Add, &QPushButton::clicked, this, &TProfilesDialog::AddClick);
    connect(Change, &QPushButton::clicked, this, &TProfilesDialog::ChangeClick);
    connect(Remove, &QPushButton::clicked, this, &TProfilesDialog::RemoveClick);
    connect(Children, &QListWidget::currentRowChanged, this, [this] { ChildSelected(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Fill(progress_.Child());
}

// Rebuilds the list from the store and marks the selected child, if it is there. With the list's
// signals blocked, ChildSelected does not run, so the typed name and the chosen symbol stay as
// they are.
void TProfilesDialog::Fill(const QString& selected) {
    const QSignalBlocker quiet(Children);
    Children->clear();
    for (const progress::TProfile& profile : progress_.Profiles()) {
        auto* item = new QListWidgetItem(SymbolIcon(profile.Symbol, Children->iconSize().width()),
                                         QString::fromStdString(profile.Name), Children);
        // Kept for ChildSelected, which picks this symbol on the right.
        item->setData(Qt::UserRole, QString::fromStdString(profile.Symbol));
        if (item->text() == selected)
            Children->setCurrentItem(item);
    }
    const bool any = Children->count() > 0;
    Change->setEnabled(any);
    Remove->setEnabled(any);
}

// currentItem is null when no row is current, and the fields then keep their content.
void TProfilesDialog::ChildSelected() {
    const QListWidgetItem* item = Children->currentItem();
    if (!item)
        return;
    Name->setText(item->text());
    SelectSymbol(item->data(Qt::UserRole).toString());
}

QString TProfilesDialog::ChosenSymbol() const {
    const QListWidgetItem* item = Symbols->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TProfilesDialog::SelectSymbol(const QString& vegetable) {
    for (int row = 0; row < Symbols->count(); ++row)
        if (Symbols->item(row)->data(Qt::UserRole).toString() == vegetable)
            Symbols->setCurrentRow(row);
}

QString TProfilesDialog::SelectedChild() const {
    const QListWidgetItem* item = Children->currentItem();
    return item ? item->text() : QString();
}

// A refusal takes the line ahead of a notice, and two empty texts clear it. A notice alone still
// counts as success and is shown in the quiz window too, where it outlasts the dialog.
bool TProfilesDialog::Shown(const std::string& refusal, const std::string& notice) {
    Message->setText(QString::fromStdString(refusal.empty() ? notice : refusal));
    if (!notice.empty())
        progress_.Tell(notice);
    return refusal.empty();
}

void TProfilesDialog::AddClick() {
    const std::string symbol = ChosenSymbol().toStdString();
    // Only the symbol is checked here; the name goes to the store untrimmed, and a refusal of it
    // comes back through Shown.
    if (symbol.empty()) {
        Message->setText(Text(children_texts::kNoSymbol));
        return;
    }
    const std::string name = Name->text().toStdString();
    const auto change = progress_.Store().Call(
        [&](progress::TProgressStore& store) { return store.AddProfile(name, symbol); });
    // The stored name is the trimmed one, so the list is searched for that.
    if (Shown(change.Refusal, change.Notice))
        Fill(Name->text().trimmed());
}

// Works in two steps, rename and then symbol. A refused rename stops before the second, while a
// refused symbol does not undo the rename.
void TProfilesDialog::ChangeClick() {
    const QString old = SelectedChild();
    if (old.isEmpty()) {
        Message->setText(Text(children_texts::kNoChildChosen));
        return;
    }
    const std::string from = old.toStdString(), to = Name->text().toStdString();
    const std::string symbol = ChosenSymbol().toStdString();
    const QString newName = Name->text().trimmed();
    // The trimmed text is compared, so spaces typed around an unchanged name do not cause a
    // rename.
    if (newName != old) {
        const auto change = progress_.Store().Call(
            [&](progress::TProgressStore& store) { return store.RenameProfile(from, to); });
        if (!Shown(change.Refusal, change.Notice))
            return;
        // Told at once, so that a playing child goes on under its new name even if the symbol is
        // then refused.
        progress_.ProfilesChanged(old, newName);
    }
    if (!symbol.empty()) {
        // After a rename the store no longer has the old name: for A changed to B the symbol is
        // set on B.
        const std::string name = newName.toStdString();
        const auto change = progress_.Store().Call(
            [&](progress::TProgressStore& store) { return store.SetSymbol(name, symbol); });
        // The result is not needed: the list is refilled either way, since the rename may already
        // have changed it.
        Shown(change.Refusal, change.Notice);
    }
    Fill(newName);
}

void TProfilesDialog::RemoveClick() {
    const QString name = SelectedChild();
    if (name.isEmpty()) {
        Message->setText(Text(children_texts::kNoChildChosen));
        return;
    }
    if (!Confirm(
            this,
            QString::fromUtf8("Das Kind „%1“ mit allen seinen Antworten entfernen?").arg(name)))
        return;
    const std::string removing = name.toStdString();
    const auto change = progress_.Store().Call(
        [&](progress::TProgressStore& store) { return store.RemoveProfile(removing); });
    if (Shown(change.Refusal, change.Notice)) {
        // Called without names because nothing was renamed: the playing child is forgotten if it
        // was the one removed.
        progress_.ProfilesChanged();
        Name->clear();
        Fill({});
    }
}

} // namespace children
