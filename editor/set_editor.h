#pragma once

#include "tools/picture_set.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class TEntryPanel;
class TThumbnailGrid;

// The window for a picture set of one's own: the set's vegetables as a grid
// of thumbnails with names and groups, and beside it the chosen one's
// fields. A vegetable takes a photo from a file dialog or dropped onto its
// thumbnail, cut to a square chosen on it; "Zurücksetzen" gives it back
// what the set it started on had. The set it started on is never written
// to: saving writes a set of its own.
class TSetEditor : public QDialog {
    Q_OBJECT
public:
    explicit TSetEditor(const std::filesystem::path& startSet, QWidget* parent = nullptr);
    ~TSetEditor() override;

    // Where sets of one's own go by default:
    // ~/.local/share/didirur/Bildersätze on Linux.
    static QString SetsFolder();

    // The set's entries as edited.
    const std::vector<bilder::TSetEntry>& Entries() const { return entries_; }
    TThumbnailGrid* Grid() const { return grid_; }
    TEntryPanel* Panel() const { return panel_; }
    // Shows the entry's fields in the panel, as clicking its thumbnail does.
    void Select(std::size_t index);

    // Gives an entry a photo with its chosen square (fractions; empty for
    // the largest centred one), or back its starting picture.
    void SetPhoto(std::size_t index, const bilder::TPhotoChoice& choice);
    void Reset(std::size_t index);
    // Asks for a file and a square for an entry (the card's button).
    void ChoosePhoto(std::size_t index);
    void DropPhoto(std::size_t index, const QString& path);

    // Writes the set into `target`. Returns the German reasons it was not
    // written, empty when it was. The saved folder is kept for "play".
    // Refused, and nothing changed: the set it started on, the shipped set
    // and any folder inside them; a folder of other files; a set whose
    // pics/ holds pictures the new set would not have.
    QString SaveTo(const std::filesystem::path& target);
    // The same, the reasons shown in a message box.
    bool SaveShowingProblems(const std::filesystem::path& target);
    // The same after asking whether to replace a set already there, which
    // the question calls `shownName`.
    bool SaveAsking(const std::filesystem::path& target, const QString& shownName);

    // The questions and warnings put to the user: message boxes unless a
    // test answers them.
    struct TPrompts {
        std::function<bool(const QString& title, const QString& question)> ask;
        std::function<void(const QString& title, const QString& text)> warn;
    };
    void SetPrompts(TPrompts prompts) { prompts_ = std::move(prompts); }
    // The saved set's folder, empty before saving.
    const std::filesystem::path& Saved() const { return saved_; }

    // The broken rules beside the fields and below the grid.
    bool HasProblems() const;
    QString ListProblems() const;

signals:
    // "Mit diesem Satz spielen" on a saved set.
    void playRequested(const QString& folder);

private:
    void Edited();
    void ShowProblems();
    void ShowPicture(std::size_t index, const QImage& picture);
    // SetPhoto with the photo already decoded, as the square chooser had it.
    void SetPhoto(std::size_t index, const bilder::TPhotoChoice& choice, const QImage& photo);
    std::size_t Selected() const;
    void AskAndSave();
    QString Refusal(const std::filesystem::path& target) const;
    void Play();

    std::filesystem::path start_;
    std::filesystem::path shipped_; // the set that comes with the quiz, if found
    TPrompts prompts_;
    std::vector<bilder::TSetEntry> started_; // as the set was
    std::vector<bilder::TSetEntry> entries_;
    TThumbnailGrid* grid_ = nullptr;
    TEntryPanel* panel_ = nullptr;
    QLabel* listProblems_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* play_ = nullptr;
    std::filesystem::path saved_;
    bool changedSinceSave_ = true;
};
