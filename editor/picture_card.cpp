/*
 * Lays out one vegetable's picture, buttons, fields and warning texts, and turns what the user
 * does into signals. The card decides nothing itself: it neither reads a dropped photo nor checks
 * a name, but passes on the path or the fact of an edit. New values come back in through the
 * setters, which replace what is shown without announcing an edit.
 */
#include "editor/picture_card.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int kThumbnail = 125; // half a quiz picture: JPEG decodes it at half size

// Starts hidden, because a visible label without text would still take up its row in the grid.
QLabel* ProblemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    label->hide();
    return label;
}

void Show(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

TPictureCard::TPictureCard(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    auto* layout = new QGridLayout(this);
    picture_ = new QLabel(this);
    picture_->setFixedSize(kThumbnail, kThumbnail);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setToolTip(tr("Ein Foto hierher ziehen, um es zu verwenden"));
    layout->addWidget(picture_, 0, 0, 1, 2, Qt::AlignHCenter);
    photo_ = new QToolButton(this);
    photo_->setText(tr("Foto …"));
    reset_ = new QToolButton(this);
    reset_->setText(tr("Zurücksetzen"));
    layout->addWidget(photo_, 1, 0);
    layout->addWidget(reset_, 1, 1);
    name_ = new QLineEdit(this);
    name_->setAccessibleName(tr("Name"));
    name_->setPlaceholderText(tr("Name"));
    altName_ = new QLineEdit(this);
    altName_->setAccessibleName(tr("Zweiter Name"));
    altName_->setPlaceholderText(tr("zweiter Name (darf fehlen)"));
    group_ = new QSpinBox(this);
    group_->setRange(1, 3);
    group_->setPrefix(tr("Gruppe "));
    group_->setAccessibleName(tr("Gruppe"));
    nameProblem_ = ProblemLabel(this);
    altNameProblem_ = ProblemLabel(this);
    groupProblem_ = ProblemLabel(this);
    layout->addWidget(name_, 2, 0, 1, 2);
    layout->addWidget(nameProblem_, 3, 0, 1, 2);
    layout->addWidget(altName_, 4, 0, 1, 2);
    layout->addWidget(altNameProblem_, 5, 0, 1, 2);
    layout->addWidget(group_, 6, 0, 1, 2);
    layout->addWidget(groupProblem_, 7, 0, 1, 2);
    // With the width fixed, a long warning wraps onto more lines instead of widening the card.
    setFixedWidth(190);
    connect(name_, &QLineEdit::textEdited, this, &TPictureCard::edited);
    connect(altName_, &QLineEdit::textEdited, this, &TPictureCard::edited);
    // Unlike textEdited, valueChanged also fires when code sets the value, so SetFields has to
    // block it.
    connect(group_, &QSpinBox::valueChanged, this, &TPictureCard::edited);
    connect(photo_, &QToolButton::clicked, this, &TPictureCard::photoWanted);
    connect(reset_, &QToolButton::clicked, this, &TPictureCard::resetWanted);
}

void TPictureCard::SetPicture(const QImage& thumbnail, bool own) {
    picture_->setPixmap(QPixmap::fromImage(thumbnail));
    reset_->setEnabled(own);
}

void TPictureCard::SetFields(const QString& name, const QString& altName, int group) {
    // The blockers last until the function returns. Without them, going from group 1 to 2 would
    // emit `edited` halfway through the filling. The spin box holds 1 to 3, so a group of 5 would
    // show as 3.
    const QSignalBlocker quietName(name_), quietAlt(altName_), quietGroup(group_);
    name_->setText(name);
    altName_->setText(altName);
    group_->setValue(group);
}

void TPictureCard::SetProblems(const QString& name, const QString& altName, const QString& group) {
    Show(nameProblem_, name);
    Show(altNameProblem_, altName);
    Show(groupProblem_, group);
}

QString TPictureCard::Name() const {
    return name_->text().trimmed();
}
QString TPictureCard::AltName() const {
    return altName_->text().trimmed();
}
int TPictureCard::Group() const {
    return group_->value();
}

// Qt sends no drop to a widget that has not accepted the drag. Whether a URL is a local file is
// left to dropEvent.
void TPictureCard::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPictureCard::dropEvent(QDropEvent* event) {
    // The first local file wins: a web link followed by two files gives the first of the two.
    // Without a local file nothing is emitted.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            emit photoDropped(url.toLocalFile());
            return; // one photo per vegetable
        }
}
