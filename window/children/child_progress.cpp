/*
 * Connects the quiz window with the children's store, which works on a thread of its own. Judged
 * answers collect in pending_ on the window's thread, and HandOver posts them to the store as one
 * batch; notices come back through the event loop to Tell. BeginQuiz, Profiles, Flush and Store()
 * hand the waiting answers over first, so that the store sees everything in the order it happened.
 * Start has to run before the rest, because it opens the store. While child_ is empty, neither
 * quizzes nor answers are passed on.
 */
#include "window/children/child_progress.h"

#include "window/children/child_picker.h"
#include "window/children/profiles_dialog.h"
#include "window/children/progress_view.h"
#include "window/children/store_thread.h"
#include "window/children/texts.h"
#include "window/didirur_form.h"
#include "window/stored_choices.h"
#include "window/texts.h"
#include "window/ui/scale.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QStandardPaths>

namespace children {

namespace {

// Where the notice sits: the free strip below the pictures, beside Frage.
constexpr QRect kNoticeDesign{10, 610, 1090, 48};
// A child's tile: larger than half a picture slot wide and a quarter high.
constexpr QSize kTileDesign{240, 200};

using texts::Text;

} // namespace

TChildProgress::TChildProgress(TfDidirur& window, const std::filesystem::path& folder)
    : QObject(&window), window_(window), store_(std::make_unique<TStoreThread>(folder)) {
    setObjectName(QStringLiteral("childProgress"));
    window.mOptions->addSeparator();
    mOptionsChildren = window.mOptions->addAction(Text(children_texts::kMenuChildren));
    mOptionsChildren->setObjectName(QStringLiteral("mOptionsChildren"));
    mOptionsProgress = window.mOptions->addAction(Text(children_texts::kMenuProgress));
    mOptionsProgress->setObjectName(QStringLiteral("mOptionsProgress"));
    mOptionsRepeatWrong = window.mOptions->addAction(Text(children_texts::kMenuRepeatWrong));
    mOptionsRepeatWrong->setObjectName(QStringLiteral("mOptionsRepeatWrong"));
    mOptionsRepeatWrong->setCheckable(true);
    connect(mOptionsChildren, &QAction::triggered, this, [this] { mOptionsChildrenClick(); });
    connect(mOptionsProgress, &QAction::triggered, this, [this] { mOptionsProgressClick(); });
    connect(mOptionsRepeatWrong, &QAction::triggered, this, [this] { mOptionsRepeatWrongClick(); });

    const ui::TScale scale = ui::TScale::FromScreen();
    Notice = new QLabel(window.Client);
    Notice->setObjectName(QStringLiteral("laProgressNotice"));
    Notice->setGeometry(scale.Rect(kNoticeDesign));
    Notice->setWordWrap(true);
    QPalette palette = Notice->palette();
    palette.setColor(QPalette::WindowText, QColor(150, 30, 0));
    Notice->setPalette(palette);
    Notice->hide();

    connect(&window, &TfDidirur::quizBegun, this, [this] { BeginQuiz(); });
    connect(&window, &TfDidirur::answerJudged, this,
            [this](const play::TAnswerScreen& answer) { Answered(answer); });

    // setChecked does not emit triggered, so the click handler neither runs nor writes the choice
    // back; the quiz has to be told here.
    const bool repeat = stored_choices::ReadSwitch(QString::fromLatin1(kRepeatWrongKey));
    mOptionsRepeatWrong->setChecked(repeat);
    window.Play.SelectRepeatWrong(repeat);
}

// Runs while store_ still exists, since members are destroyed after this body; answers still
// waiting for the event loop would otherwise be lost.
TChildProgress::~TChildProgress() {
    HandOver();
}

void TChildProgress::Start(const std::optional<QString>& kind) {
    // Start runs again after the profiles dialog when no child is chosen; the store is opened only
    // the first time.
    if (!opened_) {
        opened_ = true;
        Tell(store_->Call([](progress::TProgressStore& store) { return store.Open().Notice; }));
    }
    std::vector<progress::TProfile> profiles = Profiles();
    if (kind) {
        const std::string name = kind->toStdString();
        const bool known = std::any_of(profiles.begin(), profiles.end(),
                                       [&](const progress::TProfile& p) { return p.Name == name; });
        if (!known) {
            const std::vector<std::string> names = Vegetables();
            const std::string symbol = names.empty() ? std::string() : names.front();
            const progress::TProfileChange change = store_->Call(
                [&](progress::TProgressStore& store) { return store.AddProfile(name, symbol); });
            Tell(change.Notice);
            // A refusal ends the start without choosing anyone.
            if (!change.Refusal.empty()) {
                Tell(change.Refusal);
                return;
            }
        }
        // As the store trimmed it.
        QString chosen = kind->trimmed();
        for (const progress::TProfile& profile : Profiles())
            if (QString::fromStdString(profile.Name).compare(chosen, Qt::CaseSensitive) == 0)
                chosen = QString::fromStdString(profile.Name);
        Choose(chosen);
        return;
    }
    if (profiles.size() == 1)
        Choose(QString::fromStdString(profiles.front().Name));
    else if (profiles.size() > 1)
        ShowPicker(profiles);
}

void TChildProgress::ShowPicker(const std::vector<progress::TProfile>& profiles) {
    if (Picker)
        Picker->deleteLater();
    const ui::TScale scale = ui::TScale::FromScreen();
    Picker = new TChildPicker(profiles,
                              QSize(scale.Px(kTileDesign.width()), scale.Px(kTileDesign.height())),
                              window_.Client);
    // The signal comes from a tile inside the picker and name refers to that tile's own string, so
    // the picker is deleted later, not at once.
    connect(Picker, &TChildPicker::chosen, this, [this](const QString& name) {
        Choose(name);
        Picker->hide();
        Picker->deleteLater();
        window_.btStart->setFocus(Qt::OtherFocusReason);
    });
    Picker->show();
    if (!Picker->Tiles().empty())
        Picker->Tiles().front()->setFocus(Qt::OtherFocusReason);
}

// child_ is set first because BeginQuiz reads it and does nothing while it is empty.
void TChildProgress::Choose(const QString& name) {
    child_ = name;
    BeginQuiz();
    emit childChosen(name);
}

std::vector<progress::TProfile> TChildProgress::Profiles() {
    HandOver();
    return store_->Call([](progress::TProgressStore& store) { return store.Profiles(); });
}

std::vector<std::string> TChildProgress::Vegetables() const {
    std::vector<std::string> names;
    for (const quiz::TKnolli& vegetable : window_.Quiz.aVegetables)
        if (!vegetable.Name.empty())
            names.push_back(vegetable.Name);
    return names;
}

// The empty call queues behind the answers just posted, and Call returns only after it has run.
void TChildProgress::Flush() {
    HandOver();
    store_->Call([](progress::TProgressStore&) {});
}

// Touches widgets, so it must run on the window's thread; the store's jobs reach it through
// invokeMethod. An empty notice means there is nothing to tell and leaves an earlier one standing.
void TChildProgress::Tell(const std::string& notice) {
    if (notice.empty())
        return;
    const QString text = QString::fromStdString(notice);
    ++noticesTold_;
    Notice->setText(text);
    Notice->setAccessibleName(text);
    Notice->show();
    Notice->raise();
    emit noticeShown(text);
}

void TChildProgress::BeginQuiz() {
    if (child_.isEmpty())
        return;
    // Name, folder and time are taken here and copied into the job, which may run after they have
    // changed.
    const std::string kind = child_.toStdString();
    const std::string satz = QDir::currentPath().toStdString();
    const QDateTime beginn = QDateTime::currentDateTime();
    // Record is given no child or quiz, so answers of the quiz before must reach the store ahead
    // of the new beginning.
    HandOver();
    store_->Post([this, kind, satz, beginn](progress::TProgressStore& store) {
        const std::string notice = store.BeginQuiz(kind, satz, beginn).Notice;
        if (!notice.empty())
            QMetaObject::invokeMethod(this, [this, notice] { Tell(notice); });
    });
}

void TChildProgress::Answered(const play::TAnswerScreen& judged) {
    if (child_.isEmpty() || !judged.judged)
        return;
    // The time as taken now; its offset is looked up on the store's thread.
    const qint64 when = QDateTime::currentMSecsSinceEpoch();
    // The time is left blank here; HandOver's job fills it in from the milliseconds stored beside
    // the answer.
    progress::TAnswer answer{
        {}, judged.askedVegetable, judged.rightName, judged.correct, judged.clickedVegetable};
    // Waking the store's thread costs more than the rest of the handler: it
    // is woken once the event loop turns, right after the handler.
    pending_.push_back({when, std::move(answer)});
    // Only the first waiting answer asks for a handover; later ones join its batch. If Profiles or
    // Store() empties the list earlier, the queued call finds nothing and returns.
    if (pending_.size() == 1)
        QMetaObject::invokeMethod(this, &TChildProgress::HandOver, Qt::QueuedConnection);
}

void TChildProgress::HandOver() {
    if (pending_.empty())
        return;
    // The answers move into the job, so the two threads never share the list.
    store_->Post([this, answers = std::move(pending_)](progress::TProgressStore& store) mutable {
        for (auto& [when, answer] : answers) {
            answer.Zeitpunkt = QDateTime::fromMSecsSinceEpoch(when);
            const std::string notice = store.Record(answer).Notice;
            if (!notice.empty())
                QMetaObject::invokeMethod(this, [this, notice] { Tell(notice); });
        }
    });
    // Empty again, so that the next answer counts as the first and queues a new handover.
    pending_.clear();
}

void TChildProgress::ProfilesChanged(const QString& renamedFrom, const QString& renamedTo) {
    // Done before the check below, which would otherwise miss the old name and forget the child.
    // Renaming A to B while A plays begins a quiz for B.
    if (!renamedFrom.isEmpty() && renamedFrom == child_) {
        child_ = renamedTo;
        BeginQuiz();
    }
    const std::vector<progress::TProfile> profiles = Profiles();
    const bool present = std::any_of(profiles.begin(), profiles.end(), [&](const auto& p) {
        return QString::fromStdString(p.Name) == child_;
    });
    if (!present)
        child_.clear();
}

void TChildProgress::mOptionsChildrenClick() {
    TProfilesDialog dialog(*this, window_.isVisible() ? &window_ : nullptr);
    dialog.exec();
    // A child that was just added plays, or chooses itself among several.
    if (child_.isEmpty())
        Start(std::nullopt);
}

void TChildProgress::mOptionsProgressClick() {
    TProgressView view(*this, window_.isVisible() ? &window_ : nullptr);
    view.exec();
    // The view can delete all profiles, so the playing child may be gone.
    ProfilesChanged();
}

void TChildProgress::mOptionsRepeatWrongClick() {
    // The action has already flipped its check mark when triggered arrives, so this is the new
    // state.
    const bool on = mOptionsRepeatWrong->isChecked();
    window_.Play.SelectRepeatWrong(on);
    stored_choices::WriteSwitch(QString::fromLatin1(kRepeatWrongKey), on);
}

TChildProgress* StartChildProgress(TfDidirur& window, const std::optional<QString>& kind) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The window is the parent and deletes the returned object.
    auto* progress = new TChildProgress(window, folder.toStdString());
    progress->Start(kind);
    return progress;
}

} // namespace children
