#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The chosen vegetable's fields beside the grid: its names and group, each
// with the rule it breaks in German right beside it, and its buttons.
class TEntryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TEntryPanel(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture, bool own);
    void SetFields(const QString& name, const QString& altName, int group);
    void SetProblems(const QString& name, const QString& altName, const QString& group);

    QString Name() const;
    QString AltName() const;
    int Group() const;

    QLineEdit* NameField() const { return name_; }
    QLineEdit* AltNameField() const { return altName_; }
    QSpinBox* GroupField() const { return group_; }
    QLabel* NameProblem() const { return nameProblem_; }
    QPushButton* ResetButton() const { return reset_; }

signals:
    void edited();
    void photoWanted();
    void resetWanted();

private:
    QLabel* picture_;
    QLineEdit* name_;
    QLineEdit* altName_;
    QSpinBox* group_;
    QPushButton* photo_;
    QPushButton* reset_;
    QLabel* nameProblem_;
    QLabel* altNameProblem_;
    QLabel* groupProblem_;
};
