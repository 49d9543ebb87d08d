#pragma once

// Each child's progress: the profiles and every judged answer, in a local
// SQLite file. A failing file never stops the caller: the call that meets
// the failure returns one German notice, and from then on recording is off
// for the rest of the session. Only another program's lock is let pass: it
// costs the answers given while it lasts, told once, and no more. Nothing is written until the
// first profile is added. Needs a QCoreApplication, as Qt loads its SQLite driver as a plugin.
#include <QDateTime>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

inline constexpr const char* kDatabaseFile = "fortschritt.sqlite";
inline constexpr int kSchemaVersion = 1;
inline constexpr int kMaxNameLength = 40; // characters, not bytes

struct TProfile {
    std::string Name;   // trimmed, unique, 1 to kMaxNameLength characters
    std::string Symbol; // the Name of the vegetable whose drawing stands for the child
    friend bool operator==(const TProfile&, const TProfile&) = default;
};

struct TStoreStatus {
    bool Recording = false; // answers and profile changes reach the file
    std::string Notice;     // German, to be shown once; empty when nothing went wrong now
};

// What a profile change reports: a refused name changes nothing; a notice
// tells that the change stays in this session only.
struct TProfileChange {
    std::string Refusal; // German; empty when the change was made
    std::string Notice;  // as in TStoreStatus
};

struct TAnswer {
    QDateTime Zeitpunkt;   // when it was judged; invalid: now
    std::string Gemuese;   // the asked vegetable's Name
    std::string FrageName; // the name the question used
    bool Richtig = false;
    std::string Geklickt; // the Name of the vegetable whose picture was clicked
};

enum class TVegetableState {
    NotMet,   // never asked
    Learning, // asked, but not right in each of its last three answers
    Known,    // right in each of its last three answers
};

struct TVegetableProgress {
    std::string Gemuese;
    TVegetableState State = TVegetableState::NotMet;
    int Answers = 0, Right = 0;
    friend bool operator==(const TVegetableProgress&, const TVegetableProgress&) = default;
};

struct TMixUp {
    std::string Asked, Clicked;
    int Count = 0;
    friend bool operator==(const TMixUp&, const TMixUp&) = default;
};

struct TQuizRate {
    std::string Beginn; // the quiz's start, as stored
    std::string Satz;
    int Answers = 0, Right = 0;
    friend bool operator==(const TQuizRate&, const TQuizRate&) = default;
};

class TConnection;

class TProgressStore {
public:
    // `folder` holds the file; it is made when the first profile is added.
    explicit TProgressStore(std::filesystem::path folder);
    ~TProgressStore();
    TProgressStore(const TProgressStore&) = delete;
    TProgressStore& operator=(const TProgressStore&) = delete;

    // Reads the profiles from the file, if there is one; creates nothing.
    // A damaged file is renamed aside (kDatabaseFile + ".beschaedigt-"
    // and the time) and the progress starts anew.
    TStoreStatus Open();
    bool Recording() const { return state_ != TState::Off; }
    std::filesystem::path File() const { return folder_ / kDatabaseFile; }

    const std::vector<TProfile>& Profiles() const { return profiles_; }
    TProfileChange AddProfile(std::string_view name, std::string_view symbol);
    // The child's answers follow its new name.
    TProfileChange RenameProfile(std::string_view name, std::string_view newName);
    TProfileChange SetSymbol(std::string_view name, std::string_view symbol);
    // Removes the profile with all its answers.
    TProfileChange RemoveProfile(std::string_view name);

    // The answers that follow belong to one quiz of this child on this set.
    // Without a profile of that name nothing is recorded. The quiz reaches
    // the file with its first answer.
    TStoreStatus BeginQuiz(std::string_view kind, std::string_view satz, const QDateTime& beginn);
    // One answer of the current quiz, in a transaction of its own. An
    // answer lost to a lock keeps Recording on, with a notice the first time.
    TStoreStatus Record(const TAnswer& answer);

    // The parent's view; empty when the file cannot be read.
    // Each vegetable of `vegetables`, in that order.
    std::vector<TVegetableProgress>
    VegetableProgress(std::string_view kind, const std::vector<std::string>& vegetables) const;
    // Wrong answers by asked and clicked vegetable, the most frequent first.
    std::vector<TMixUp> MixUps(std::string_view kind, int most) const;
    // The child's quizzes in the order they were played.
    std::vector<TQuizRate> QuizRates(std::string_view kind) const;
    // The answers as CSV (RFC 4180, UTF-8, a header line); an empty `kind`
    // exports every child's.
    std::string ExportCsv(std::string_view kind = {}) const;

    // Deletes the child's answers; the profile stays.
    TStoreStatus DeleteAnswers(std::string_view kind);
    // Deletes the file, its journal and the damaged copies set aside: no
    // profiles and no answers are left.
    TStoreStatus DeleteAll();

private:
    enum class TState {
        Lazy, // no file yet: it is made with the first profile
        Open, // the file is open and writable
        Off,  // a failure was told; nothing more is written
    };
    struct TQuiz {
        std::string Kind, Satz, Beginn;
        long long Id = 0; // 0: not in the file yet
    };

    TStoreStatus Connect(bool create);
    TStoreStatus SetAsideDamaged(bool withJournal);
    TStoreStatus Status() const { return {Recording(), {}}; }
    // Turns recording off for `reason`; returns the notice the first time only.
    std::string Fail(const std::string& reason);
    // Runs a change on the open file; the notice when it fails.
    std::string Change(const std::function<bool(TConnection&)>& change);
    TProfile* Find(std::string_view name);

    std::filesystem::path folder_;
    TState state_ = TState::Lazy;
    bool told_ = false;
    bool busyTold_ = false; // a lock cost an answer, and no answer was stored since
    std::string failure_;   // why recording went off
    std::vector<TProfile> profiles_;
    std::optional<TQuiz> quiz_;
    std::unique_ptr<TConnection> connection_;
};

} // namespace progress
