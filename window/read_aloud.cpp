// Reading the quiz aloud for children who cannot read yet: the menu item
// "Frage vorlesen", a click on the question or F5 to hear it again, and the
// one gate every spoken sentence passes. What is said, and when, the handlers
// decide.
#include "window/didirur_form.h"

#include "window/child_view.h"
#include "window/texts.h"
#include "window/ui/auto_label.h"
#include "window/ui/speaker.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Turns a left click on a widget that has no click of its own into a call.
class TClickFilter : public QObject {
public:
    TClickFilter(QWidget* widget, std::function<void()> clicked)
        : QObject(widget), clicked_(std::move(clicked)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (!press && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (press)
            pressed_ = true;
        else if (std::exchange(pressed_, false) &&
                 widget->rect().contains(mouse->position().toPoint()))
            clicked_();
        return true;
    }

private:
    std::function<void()> clicked_;
    bool pressed_ = false;
};

} // namespace

void TfDidirur::CreateReadAloud() {
    mOptions->addSeparator();
    mOptionsReadAloud = mOptions->addAction(texts::Text(texts::kMenuReadAloud));
    mOptionsReadAloud->setObjectName(QStringLiteral("mOptionsReadAloud"));
    mOptionsReadAloud->setCheckable(true);
    // Tells why the item is greyed out.
    mOptions->setToolTipsVisible(true);
    connect(mOptionsReadAloud, &QAction::triggered, this,
            Handler(&TfDidirur::mOptionsReadAloudClick));
    // The engine starts only when the voice may be wanted.
    connect(mOptions, &QMenu::aboutToShow, this, [this] {
        if (speaker_)
            speaker_->Prepare();
    });
    new TClickFilter(laQuestion, Handler(&TfDidirur::laQuestionClick));
    // The key of the whole window that hears the question again.
    AddWindowKey(QKeySequence(Qt::Key_F5), &TfDidirur::laQuestionClick);
    ShowSpeaker();
}

void TfDidirur::SetSpeaker(ui::TSpeaker* speaker) {
    if (speaker_)
        disconnect(speaker_, nullptr, this, nullptr);
    speaker_ = speaker;
    if (speaker_)
        connect(speaker_, &ui::TSpeaker::availabilityChanged, this, &TfDidirur::ShowSpeaker);
    ShowSpeaker();
    ChildView->SetSpeaker(speaker);
}

void TfDidirur::SetReadAloud(bool on) {
    mOptionsReadAloud->setChecked(on && mOptionsReadAloud->isEnabled());
    if (ReadingAloud())
        speaker_->Prepare();
}

bool TfDidirur::ReadingAloud() const {
    return mOptionsReadAloud->isChecked();
}

void TfDidirur::mOptionsReadAloudClick() {
    const bool on = ReadingAloud();
    emit readAloudChosen(on);
    if (!speaker_)
        return;
    if (!on)
        speaker_->Stop();
    else if (Quiz.bAnswerPending)
        ReadAloud(spokenQuestion_);
    else
        speaker_->Prepare();
}

void TfDidirur::laQuestionClick() {
    ReadAloud(spokenQuestion_);
}

void TfDidirur::ReadAloud(const QString& text) {
    if (!speaker_ || !ReadingAloud() || text.isEmpty())
        return;
    speaker_->Stop();
    speaker_->Say(text);
}

// A speaker that is gone greys the item out and switches it off.
void TfDidirur::ShowSpeaker() {
    const bool available = speaker_ && speaker_->Available();
    mOptionsReadAloud->setEnabled(available);
    if (!available)
        mOptionsReadAloud->setChecked(false);
    mOptionsReadAloud->setToolTip(available  ? QString()
                                  : speaker_ ? speaker_->WhyNot()
                                             : texts::Text(texts::kNoSpeechEngine));
}
