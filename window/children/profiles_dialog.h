#pragma once

// Einstellungen > Kinder …: the parent adds, renames and removes children,
// each with a name and a vegetable's drawing as its sign.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace children {

class TChildProgress;

class TProfilesDialog : public QDialog {
    Q_OBJECT
public:
    TProfilesDialog(TChildProgress& progress, QWidget* parent);

    // The controls, for keyboard and tests.
    QListWidget* Children;
    QLineEdit* Name;
    QListWidget* Symbols; // one item per vegetable, its Name as data
    QPushButton *Add, *Change, *Remove;
    QLabel* Message; // why a change was refused, or a notice

    // The actions of the buttons.
    void AddClick();
    void ChangeClick();
    void RemoveClick();

private:
    void Fill(const QString& selected);
    void ChildSelected();
    QString ChosenSymbol() const;
    void SelectSymbol(const QString& vegetable);
    QString SelectedChild() const;
    // Shows the refusal or notice; true when the change was made.
    bool Shown(const std::string& refusal, const std::string& notice);

    TChildProgress& progress_;
};

} // namespace children
