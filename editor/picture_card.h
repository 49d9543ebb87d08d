/*
 * Declares a card that shows values and reports actions but stores nothing outside its widgets.
 * Its owner fills it through the setters, reads the fields back after `edited`, and answers the
 * other signals itself.
 */
#pragma once

#include <QFrame>
#include <QImage>

class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// One vegetable in the editor's grid: its picture (which takes dropped
// photo files), its names and group, and the broken rule beside each field.
class TPictureCard : public QFrame {
    Q_OBJECT
public:
    explicit TPictureCard(QWidget* parent = nullptr);

    void SetPicture(const QImage& thumbnail, bool own);
    void SetFields(const QString& name, const QString& altName, int group);
    // An empty text hides the warning for that field, so three empty strings clear the card.
    void SetProblems(const QString& name, const QString& altName, const QString& group);

    QString Name() const;
    QString AltName() const;
    int Group() const;

    // These pointers stay owned by the card and are valid only as long as it lives.
    QLabel* Thumbnail() const { return picture_; }
    QLineEdit* NameField() const { return name_; }
    QLineEdit* AltNameField() const { return altName_; }
    QSpinBox* GroupField() const { return group_; }
    QToolButton* PhotoButton() const { return photo_; }
    QToolButton* ResetButton() const { return reset_; }
    QLabel* NameProblem() const { return nameProblem_; }

signals:
    void edited();
    void photoWanted();
    void photoDropped(const QString& path);
    void resetWanted();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QLabel* picture_;
    QLineEdit* name_;
    QLineEdit* altName_;
    QSpinBox* group_;
    QToolButton* photo_;
    QToolButton* reset_;
    QLabel* nameProblem_;
    QLabel* altNameProblem_;
    QLabel* groupProblem_;
};
