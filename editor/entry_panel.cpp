/*
 * Builds a fixed-width column of a picture, two buttons and a three-row form, and reports what the
 * user does as signals without judging the input itself. The owner fills it through SetPicture and
 * SetFields, reads the values back through Name, AltName and Group, and hands any messages to
 * SetProblems. The widgets hold all the state, and Qt's parent ownership deletes them with the
 * panel.
 */
#include "editor/entry_panel.h"

#include "tools/picture_render.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel* ProblemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    // Hidden from the start, so that a field without a problem leaves no gap below it.
    label->hide();
    return label;
}

// An empty text hides the label, so SetProblems with empty strings also clears the messages of an
// earlier call.
void Show(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// A field with its problem right below it, in one row of the form.
QWidget* WithProblem(QWidget* field, QLabel* problem, QWidget* parent) {
    auto* both = new QWidget(parent);
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(problem);
    return both;
}

} // namespace

TEntryPanel::TEntryPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setFixedSize(bilder::kPictureSize, bilder::kPictureSize);
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    photo_ = new QPushButton(tr("&Foto wählen …"), this);
    reset_ = new QPushButton(tr("&Zurücksetzen"), this);
    layout->addWidget(photo_);
    layout->addWidget(reset_);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    altName_ = new QLineEdit(this);
    altName_->setPlaceholderText(tr("darf leer bleiben"));
    group_ = new QSpinBox(this);
    // The spin box clamps to this range: SetFields with group 0 puts 1 in the field, and Group
    // then returns 1.
    group_->setRange(1, 3);
    nameProblem_ = ProblemLabel(this);
    altNameProblem_ = ProblemLabel(this);
    groupProblem_ = ProblemLabel(this);
    form->addRow(tr("&Name:"), WithProblem(name_, nameProblem_, this));
    form->addRow(tr("Zweiter N&ame:"), WithProblem(altName_, altNameProblem_, this));
    form->addRow(tr("&Gruppe:"), WithProblem(group_, groupProblem_, this));
    layout->addLayout(form);
    layout->addStretch();
    setFixedWidth(bilder::kPictureSize + 60);
    connect(name_, &QLineEdit::textEdited, this, &TEntryPanel::edited);
    connect(altName_, &QLineEdit::textEdited, this, &TEntryPanel::edited);
    // Unlike textEdited, valueChanged also fires when code sets the value; without the blocker in
    // SetFields, filling the panel could count as an edit.
    connect(group_, &QSpinBox::valueChanged, this, &TEntryPanel::edited);
    connect(photo_, &QPushButton::clicked, this, &TEntryPanel::photoWanted);
    connect(reset_, &QPushButton::clicked, this, &TEntryPanel::resetWanted);
}

void TEntryPanel::SetPicture(const QImage& picture, bool own) {
    picture_->setPixmap(QPixmap::fromImage(picture));
    reset_->setEnabled(own);
}

void TEntryPanel::SetFields(const QString& name, const QString& altName, int group) {
    const QSignalBlocker quietName(name_), quietAlt(altName_), quietGroup(group_);
    name_->setText(name);
    altName_->setText(altName);
    group_->setValue(group);
}

void TEntryPanel::SetProblems(const QString& name, const QString& altName, const QString& group) {
    Show(nameProblem_, name);
    Show(altNameProblem_, altName);
    Show(groupProblem_, group);
}

QString TEntryPanel::Name() const {
    // Spaces alone come back as an empty name, while the field keeps them as typed.
    return name_->text().trimmed();
}
QString TEntryPanel::AltName() const {
    return altName_->text().trimmed();
}
int TEntryPanel::Group() const {
    return group_->value();
}
