/*
 * Runs the editing of a picture set from reading it to writing the copy. The entries are held
 * twice, as read and as edited, and one index means the same vegetable in both lists and in the
 * grid's rows. Edits go into the edited list, after which the grid, panel and buttons are brought
 * up to date from it. Each save passes the folder checks before anything is written, and playing
 * needs a save that no later edit has outdated.
 */
#include "editor/set_editor.h"

#include "editor/entry_panel.h"
#include "editor/kept_sets.h"
#include "editor/photo_file_dialog.h"
#include "editor/square_chooser.h"
#include "editor/thumbnail.h"
#include "editor/thumbnail_grid.h"
#include "pictures/fitted_picture.h"
#include "quiz/picture_file_name.h"
#include "tools/photo_reader.h"
#include "tools/picture_render.h"
#include "tools/utf8_path.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace fs = std::filesystem;

namespace {

// The photo as the square chooser shows it: enough to place the square well.
constexpr int kChooserSide = 1200;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One line per problem; no problems give an empty string, which the save methods use to mean
// success.
QString Lines(const bilder::TProblems& problems) {
    QStringList lines;
    for (const bilder::TProblem& p : problems)
        lines << Text(bilder::Describe(p));
    return lines.join(QLatin1Char('\n'));
}

// The quiz picture a source gives, as the panel shows it; null when it
// cannot be read.
QImage Picture(const bilder::TPictureSource& source) {
    std::string error;
    // An entry without a chosen photo uses the picture file it came with. The error text is
    // dropped here, as callers only look for a null image.
    if (!source.photo)
        return bilder::ReadPhoto(bilder::PathQString(source.copy), bilder::kPictureSize, error);
    const QImage photo = bilder::ReadPhoto(source.photo->path, kChooserSide, error);
    return photo.isNull() ? QImage() : bilder::FramedPhoto(photo, source.photo->square);
}

QImage Smaller(const QImage& picture) {
    return picture.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage Thumbnail(const bilder::TPictureSource& source) {
    // A ready picture can be read at thumbnail size directly, but a photo has to be cut to its
    // square first and scaled down after that.
    if (!source.photo)
        return ReadThumbnail(bilder::PathQString(source.copy), kThumbnail);
    const QImage picture = Picture(source);
    return picture.isNull() ? QImage() : Smaller(picture);
}

// A chosen photo counts as a change by itself. The copy's path needs no comparing, since it is
// replaced only when a photo is set and comes back with Reset.
bool Unchanged(const bilder::TSetEntry& now, const bilder::TSetEntry& started) {
    return !now.picture.photo && now.vegetable.Name == started.vegetable.Name &&
           now.vegetable.AltName == started.vegetable.AltName &&
           now.vegetable.Group == started.vegetable.Group;
}

} // namespace

TSetEditor::TSetEditor(const fs::path& startSet, QWidget* parent)
    : QDialog(parent), start_(startSet), shipped_(bilder::ShippedSetFolder()) {
    setWindowTitle(tr("Eigene Bilder"));
    // Questions and warnings go through these two functions so that SetPrompts can replace them.
    // The name input, the folder dialog and the square chooser are opened directly and are not
    // covered.
    prompts_.ask = [this](const QString& title, const QString& question) {
        return QMessageBox::question(this, title, question) == QMessageBox::Yes;
    };
    prompts_.warn = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    const bilder::TSetReading set = bilder::ReadSet(startSet);
    // This list stays as read, even after a save, so Reset goes back to the set the editor was
    // opened on and not to the last saved one.
    started_ = set.entries;
    entries_ = set.entries;

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Zu jedem Gemüse ein eigenes Foto: auf »Foto wählen …« klicken oder ein Foto auf das "
           "Bild "
           "ziehen. Der mitgelieferte Bildersatz bleibt, wie er ist; gespeichert wird ein "
           "eigener Satz."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (!set.problems.empty()) {
        auto* broken = new QLabel(Lines(set.problems), this);
        broken->setStyleSheet(QStringLiteral("color: #b00020;"));
        layout->addWidget(broken);
    }

    auto* middle = new QHBoxLayout;
    grid_ = new TThumbnailGrid(this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Giving the item its list as parent appends it, so row i belongs to entries_[i]. Its text
        // is set later by ShowProblems.
        auto* item = new QListWidgetItem(grid_);
        item->setIcon(QIcon(QPixmap::fromImage(Thumbnail(entries_[i].picture))));
    }
    panel_ = new TEntryPanel(this);
    middle->addWidget(grid_, 1);
    middle->addWidget(panel_);
    layout->addLayout(middle, 1);
    connect(grid_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current, and as a std::size_t that would become a huge
        // index.
        if (row >= 0)
            Select(std::size_t(row));
    });
    connect(grid_, &TThumbnailGrid::photoDropped, this,
            [this](int row, const QString& path) { DropPhoto(std::size_t(row), path); });
    connect(panel_, &TEntryPanel::edited, this, &TSetEditor::Edited);
    connect(panel_, &TEntryPanel::photoWanted, this, [this] { ChoosePhoto(Selected()); });
    connect(panel_, &TEntryPanel::resetWanted, this, [this] { Reset(Selected()); });

    listProblems_ = new QLabel(this);
    listProblems_->setWordWrap(true);
    listProblems_->setStyleSheet(QStringLiteral("color: #b00020;"));
    listProblems_->hide();
    layout->addWidget(listProblems_);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(tr("&Speichern …"), this);
    auto* saveElsewhere = new QPushButton(tr("In &Ordner speichern …"), this);
    play_ = new QPushButton(tr("Mit diesem Satz s&pielen"), this);
    auto* close = new QPushButton(tr("S&chließen"), this);
    buttons->addWidget(save_);
    buttons->addWidget(saveElsewhere);
    buttons->addStretch();
    buttons->addWidget(play_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &TSetEditor::AskAndSave);
    connect(saveElsewhere, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, tr("Ordner für den Bildersatz"), SetsFolder());
        // The path is empty when the folder dialog was cancelled.
        if (!folder.isEmpty())
            SaveAsking(bilder::Utf8Path(folder.toStdString()), folder);
    });
    connect(play_, &QPushButton::clicked, this, &TSetEditor::Play);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 760);
    // This gives the grid items their texts and sets the buttons before any row is current. Making
    // row 0 current afterwards fills the panel by way of Select.
    ShowProblems();
    if (!entries_.empty())
        grid_->setCurrentRow(0);
}

TSetEditor::~TSetEditor() = default;

QString TSetEditor::SetsFolder() {
    // GenericDataLocation, not AppDataLocation: that one adds the
    // organisation and gives ~/.local/share/Didirur/didirur.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/didirur/Bildersätze");
}

// A photo that cannot be read leaves the entry as it was, without a message; DropPhoto is the way
// in that warns.
void TSetEditor::SetPhoto(std::size_t index, const bilder::TPhotoChoice& choice) {
    std::string error;
    const QImage photo = bilder::ReadPhoto(choice.path, kChooserSide, error);
    if (!photo.isNull())
        SetPhoto(index, choice, photo);
}

void TSetEditor::SetPhoto(std::size_t index, const bilder::TPhotoChoice& choice,
                          const QImage& photo) {
    // The square is in fractions of the photo, so it fits this reduced image as well as the full
    // one. For a photo of 1200 by 900, a width of 0.75 means 900 pixels.
    const QImage picture = bilder::FramedPhoto(photo, choice.square);
    // Starting from an empty source drops the old copy, so the entry does not carry both a copy
    // and a photo.
    entries_[index].picture = bilder::TPictureSource{};
    entries_[index].picture.photo = choice;
    grid_->item(int(index))->setIcon(QIcon(QPixmap::fromImage(Smaller(picture))));
    changedSinceSave_ = true;
    // The panel shows one entry only; a photo dropped on another thumbnail must not replace the
    // picture there.
    if (index == Selected())
        ShowPicture(index, picture);
}

// Takes back names and group along with the picture. The check runs here because Select, which
// also checks, is called only if the entry is the one shown.
void TSetEditor::Reset(std::size_t index) {
    entries_[index] = started_[index];
    grid_->item(int(index))->setIcon(QIcon(QPixmap::fromImage(Thumbnail(entries_[index].picture))));
    changedSinceSave_ = true;
    ShowProblems();
    if (index == Selected())
        Select(index);
}

void TSetEditor::ChoosePhoto(std::size_t index) {
    const QString path = ChoosePhotoFile(this, Text(entries_[index].vegetable.Name));
    // A file from the dialog takes the same path as a dropped one, so both get the warning and the
    // choice of a square.
    if (!path.isEmpty())
        DropPhoto(index, path);
}

void TSetEditor::DropPhoto(std::size_t index, const QString& path) {
    std::string error;
    const QImage photo = bilder::ReadPhoto(path, kChooserSide, error);
    if (photo.isNull()) {
        prompts_.warn(tr("Foto"), Text(error));
        return;
    }
    // The chooser lives until the end of this function, so its frame can still be asked for the
    // square after exec has returned. Cancelling leaves the entry untouched.
    TSquareChooser chooser(photo, Text(entries_[index].vegetable.Name), this);
    if (chooser.exec() == QDialog::Accepted)
        SetPhoto(index, {path, chooser.Frame()->Square()}, photo);
}

void TSetEditor::Select(std::size_t index) {
    // Changing the row emits currentRowChanged, whose handler calls Select again. With row 2
    // current, Select(5) moves the grid to 5, and the nested call finds the rows equal and fills
    // the panel. Grid and panel thus stay on the same entry.
    if (grid_->currentRow() != int(index))
        return grid_->setCurrentRow(int(index)); // comes back here
    const quiz::TKnolli& v = entries_[index].vegetable;
    panel_->SetFields(Text(v.Name), Text(v.AltName), v.Group);
    ShowPicture(index, Picture(entries_[index].picture));
    ShowProblems();
}

// With no current row this answers 0, the first entry. In an empty set that index points at
// nothing, so ShowProblems tests for entries before using it.
std::size_t TSetEditor::Selected() const {
    return std::size_t(std::max(0, grid_->currentRow()));
}

void TSetEditor::ShowPicture(std::size_t index, const QImage& picture) {
    panel_->SetPicture(picture, entries_[index].picture.photo ||
                                    !Unchanged(entries_[index], started_[index]));
}

void TSetEditor::Edited() {
    const std::size_t index = Selected();
    quiz::TKnolli& v = entries_[index].vegetable;
    // All three fields are copied whichever one changed, as the signal does not say which it was.
    v.Name = panel_->Name().toStdString();
    v.AltName = panel_->AltName().toStdString();
    v.Group = panel_->Group();
    // A renamed vegetable keeps its picture, under its new file name.
    changedSinceSave_ = true;
    ShowProblems();
    // The picture is not set again here, so the button needs its own update. Typing the starting
    // name back in disables it again if nothing else differs.
    panel_->ResetButton()->setEnabled(!Unchanged(entries_[index], started_[index]));
}

// Checks all entries together and renews every mark, so callers need not know which entries a
// change touched. The results are matched to the entries and grid rows by index.
void TSetEditor::ShowProblems() {
    const bilder::TSetProblems problems = bilder::CheckEdited(entries_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const bilder::TFieldProblems& p = problems.entries[i];
        const quiz::TKnolli& v = entries_[i].vegetable;
        QListWidgetItem* item = grid_->item(int(i));
        item->setText(tr("%1\nGruppe %2").arg(Text(v.Name)).arg(v.Group));
        item->setForeground(p.Any() ? QColor(0xb0, 0x00, 0x20) : palette().text().color());
        // Empty parts leave their spaces behind: a problem with the group alone gives two leading
        // spaces, which trimmed() removes.
        item->setToolTip(p.Any() ? Text(p.name + " " + p.altName + " " + p.group).trimmed()
                                 : QString());
    }
    if (!entries_.empty()) {
        // The panel has room for the selected entry's problems only; the others are seen by their
        // red text and tooltip in the grid.
        const bilder::TFieldProblems& shown = problems.entries[Selected()];
        panel_->SetProblems(Text(shown.name), Text(shown.altName), Text(shown.group));
    }
    QStringList lines;
    for (const std::string& line : problems.list)
        lines << Text(line);
    listProblems_->setText(lines.join(QLatin1Char('\n')));
    listProblems_->setVisible(!lines.isEmpty());
    save_->setEnabled(!problems.Any());
    play_->setEnabled(!problems.Any());
}

bool TSetEditor::HasProblems() const {
    return bilder::CheckEdited(entries_).Any();
}

QString TSetEditor::ListProblems() const {
    return listProblems_->text();
}

// Reports no result. Play finds out whether a save took place from saved_ and changedSinceSave_.
void TSetEditor::AskAndSave() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Bildersatz speichern"),
                              tr("Name des Bildersatzes (er kommt nach %1):").arg(SetsFolder()),
                              QLineEdit::Normal, tr("Unser Gemüse"), &ok)
            .trimmed();
    if (!ok)
        return;
    // The name becomes one folder directly under SetsFolder(). A slash would lead into another
    // folder, and the leading dot rules out "." and ".." as well as hidden folders. A name of
    // spaces only has been trimmed to an empty one by now.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.'))) {
        prompts_.warn(tr("Bildersatz speichern"),
                      tr("Der Name darf nicht leer sein, nicht mit einem Punkt beginnen "
                         "und keinen Schrägstrich enthalten."));
        return;
    }
    SaveAsking(bilder::Utf8Path((SetsFolder() + QLatin1Char('/') + name).toStdString()), name);
}

// Gives the reason not to write into the target, or an empty string when writing may go ahead. It
// changes nothing on disk, so it can be called before a question and again before the write.
QString TSetEditor::Refusal(const fs::path& target) const {
    std::error_code error;
    const fs::path folder = bilder::TargetFolder(target, error);
    // The start set itself and its picture folders; a set of its own in a
    // folder below it (or below a home folder that holds a list) is fine.
    const bool isStart = InsideAnyOf(folder, {start_}) && InsideAnyOf(start_, {folder});
    if (isStart || InsideAnyOf(folder, {start_ / "pics", start_ / pictures::kSharperFolder}))
        return tr("Der Satz, mit dem begonnen wurde, bleibt, wie er ist: bitte einen anderen "
                  "Namen oder Ordner außerhalb von ihm wählen.");
    if (InsideAnyOf(folder, {shipped_}))
        return tr("Der mitgelieferte Bildersatz bleibt, wie er ist: bitte einen anderen Namen "
                  "oder Ordner außerhalb von ihm wählen.");
    // Writing replaces the list, pics/ and pics-gross/: in a folder that
    // holds no set they would be someone else's.
    if (fs::is_directory(fs::status(folder, error)) && !fs::is_empty(folder, error) &&
        !fs::exists(fs::symlink_status(folder / quiz::kVegetableListFile, error)))
        return tr("Im Ordner »%1« liegen schon andere Dinge, aber kein Bildersatz: bitte einen "
                  "leeren oder neuen Ordner wählen.")
            .arg(bilder::PathQString(folder));
    return Lines(bilder::PicturesLostIn(folder, entries_));
}

QString TSetEditor::SaveTo(const fs::path& target) {
    // SaveAsking has made this check already, but SaveTo can also be called directly, so it is
    // repeated here.
    if (const QString refused = Refusal(target); !refused.isEmpty())
        return refused;
    const bilder::TWriteResult written = bilder::WriteSet(entries_, target);
    // Returning here leaves saved_ and changedSinceSave_ alone, so a failed write does not pass
    // for a save.
    if (!written.problems.empty())
        return Lines(written.problems);
    std::error_code error;
    saved_ = bilder::TargetFolder(target, error);
    changedSinceSave_ = false;
    return {};
}

bool TSetEditor::SaveAsking(const fs::path& target, const QString& shownName) {
    // Refused before asking: a question whose yes saves nothing misleads.
    if (const QString refused = Refusal(target); !refused.isEmpty()) {
        prompts_.warn(tr("Bildersatz speichern"), tr("Nichts gespeichert:\n") + refused);
        return false;
    }
    std::error_code error;
    // The vegetable list marks a folder as holding a set; without one there is nothing to replace
    // and no question is asked.
    if (fs::exists(bilder::TargetFolder(target, error) / quiz::kVegetableListFile, error) &&
        !prompts_.ask(tr("Bildersatz speichern"),
                      tr("Den Bildersatz »%1« gibt es schon. Ersetzen?").arg(shownName)))
        return false;
    return SaveShowingProblems(target);
}

bool TSetEditor::SaveShowingProblems(const fs::path& target) {
    const QString problems = SaveTo(target);
    if (!problems.isEmpty())
        prompts_.warn(tr("Bildersatz speichern"), tr("Nichts gespeichert:\n") + problems);
    return problems.isEmpty();
}

void TSetEditor::Play() {
    // A set saved and then edited counts as unsaved again, so the quiz does not start on an older
    // state than the one shown.
    if (saved_.empty() || changedSinceSave_) {
        AskAndSave();
        // The state is tested again because the user may have cancelled, or the save may have been
        // refused or failed. The editor then stays open.
        if (saved_.empty() || changedSinceSave_)
            return;
    }
    emit playRequested(bilder::PathQString(saved_));
    accept();
}
