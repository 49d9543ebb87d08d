#pragma once

// Children's profiles and their progress, added to the quiz window by the
// program: the menu items under Einstellungen, the choice of the child at
// the start, every judged answer of that child kept, and a notice in the
// window when the file fails. Without a child chosen nothing is written.
// The bare window (as tests build it) has none of this.
#include "progress/progress_store.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class TfDidirur;

namespace play {
struct TAnswerScreen;
}

namespace children {

class TChildPicker;
class TStoreThread;

// The stored_choices key of "Falsche wiederholen".
inline constexpr char kRepeatWrongKey[] = "falschewiederholen";

class TChildProgress : public QObject {
    Q_OBJECT
public:
    // Adds the menu items; the store in `folder` is opened by Start.
    TChildProgress(TfDidirur& window, const std::filesystem::path& folder);
    ~TChildProgress() override;

    // Reads the profiles (a damaged file is set aside and told), then: the child `kind` (its
    // profile made when missing), else the only one, else with two or more the picker.
    void Start(const std::optional<QString>& kind);

    // The child whose answers are kept; empty: none.
    const QString& Child() const { return child_; }
    // From now on, the quiz under way included, `name` plays.
    void Choose(const QString& name);
    std::vector<progress::TProfile> Profiles();
    // The names of the set's vegetables, in the list's order.
    std::vector<std::string> Vegetables() const;
    // Waits until every answer given so far has reached the store.
    void Flush();
    // The store, after the answers given so far.
    TStoreThread& Store() {
        HandOver();
        return *store_;
    }
    // Shows a notice of the store, if any (each failure tells only once).
    void Tell(const std::string& notice);
    int NoticesTold() const { return noticesTold_; }

    // After the profiles changed: follows a renamed child, forgets a removed one.
    void ProfilesChanged(const QString& renamedFrom = {}, const QString& renamedTo = {});

    void mOptionsChildrenClick();
    void mOptionsProgressClick();
    void mOptionsRepeatWrongClick();

    QAction *mOptionsChildren, *mOptionsProgress, *mOptionsRepeatWrong;
    QPointer<TChildPicker> Picker; // while it is shown
    QLabel* Notice;                // in the window, hidden until needed

signals:
    void childChosen(const QString& name);
    void noticeShown(const QString& text);

private:
    void BeginQuiz();
    void Answered(const play::TAnswerScreen& answer);
    // Hands the answers given so far to the store's thread.
    void HandOver();
    void ShowPicker(const std::vector<progress::TProfile>& profiles);
    TfDidirur& window_;
    std::unique_ptr<TStoreThread> store_;
    QString child_;
    bool opened_ = false;
    std::vector<std::pair<qint64, progress::TAnswer>> pending_; // ms since 1970, the answer
    int noticesTold_ = 0;
};

// The program's: the store in the user's data folder (AppDataLocation).
TChildProgress* StartChildProgress(TfDidirur& window, const std::optional<QString>& kind);

} // namespace children
