/*
 * Switches the window between its normal layout and a scaled full-screen one, and shows answers
 * and the quiz's end in the latter. Enter records the current layout before it changes anything,
 * and Leave puts that record back. Layout always computes from the design places taken at
 * construction, and runs again whenever the client area is resized. The window's handlers report
 * each step of the quiz, and the state to show is read from the window's play screen, so switching
 * in the middle of a quiz shows the right marks.
 */
#include "window/child_view.h"

#include "window/child_reward.h"
#include "window/didirur_form.h"
#include "window/end_overlay.h"
#include "window/full_screen.h"
#include "window/parent_lock.h"
#include "window/texts.h"
#include "window/ui/auto_label.h"
#include "window/ui/error_reporter.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/shape.h"
#include "window/ui/speaker.h"
#include "window/ui/static_text.h"
#include "window/ui/string_grid.h"
#include "window/ui/symbol_icon.h"
#include "window/ui/symbols.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr QColor kPlayColour{0, 150, 0};
constexpr QColor kSpeakerColour{0, 64, 160};
// Frage's caption in design pixels, larger than the window's text.
constexpr int kFrageFont = 22;

} // namespace

// window_ is declared before design_, and so is set by the time Record reads the controls through
// it.
TChildView::TChildView(TfDidirur* window)
    : QObject(window), Lock(new TParentLock(window, window->StaticText1)), window_(window),
      design_(Record()), windowDpi_(ui::TScale::FromScreen().Dpi()) {

    mOptionsChildView = window->mOptions->addAction(texts::Text(texts::kMenuChildView));
    mOptionsChildView->setObjectName(QStringLiteral("mOptionsChildView"));
    mOptionsChildView->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked, so SetActive can set the
    // check mark without coming back here. The signal goes out after the switch, when Active()
    // already gives the new state.
    connect(mOptionsChildView, &QAction::triggered, this, [this](bool on) {
        ui::RunHandler([this, on] {
            SetActive(on);
            emit chosen(on);
        });
    });
    connect(Lock, &TParentLock::leaveAsked, this, &TChildView::LeaveByParent);
}

TChildView::TLayout TChildView::Record() const {
    TLayout layout;
    QWidget* client = window_->Client;
    // Direct children only: whatever lies inside a control moves along with it.
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        layout.places.emplace_back(control, control->geometry());
        // Only a control with a font set on it is recorded. The others inherit the client's, and
        // setting one on them would cut that link.
        if (control->testAttribute(Qt::WA_SetFont))
            layout.fonts.emplace_back(control, control->font());
    }
    layout.clientFont = client->font();
    layout.gridCells = {window_->sgEval->ColWidth(0), window_->sgEval->ColWidth(1),
                        window_->sgEval->RowHeight(0)};
    return layout;
}

void TChildView::SetActive(bool active) {
    if (active != active_) {
        if (active)
            Enter();
        else
            Leave();
    }
    // Set even when nothing was switched, so that the menu's check mark follows active_ however
    // the change came about.
    mOptionsChildView->setChecked(active_);
}

// Leaving by the lock is a user's choice, so it emits chosen, which SetActive alone does not.
void TChildView::LeaveByParent() {
    if (!active_)
        return;
    SetActive(false);
    emit chosen(false);
}

// Null is allowed and leaves the view without a speaker. The old one is disconnected first, so its
// late signals cannot show the button, and the new one counts as silent until it reports
// otherwise.
void TChildView::SetSpeaker(ui::TSpeaker* speaker) {
    if (speaker_)
        disconnect(speaker_, nullptr, this, nullptr);
    speaker_ = speaker;
    speaking_ = false;
    if (speaker_)
        connect(speaker_, &ui::TSpeaker::speakingChanged, this, [this](bool speaking) {
            speaking_ = speaking;
            ShowSpeaking();
        });
    ShowSpeaking();
}

void TChildView::MakeExtras() {
    // btSpeaker stands for all the extras: they are made together, once, and kept when the view is
    // left. Until then their pointers are null, which is why handlers that also run outside the
    // child view test them.
    if (btSpeaker)
        return;
    QWidget* client = window_->Client;
    btSpeaker = new QPushButton(client);
    btSpeaker->setObjectName(QStringLiteral("btSpeaker"));
    btSpeaker->setAccessibleName(texts::Text(texts::kAccessibleSpeaker));
    btSpeaker->setFlat(true);
    btSpeaker->setFocusPolicy(Qt::NoFocus); // F5 is the keyboard's way
    btSpeaker->hide();
    connect(btSpeaker, &QPushButton::clicked, this,
            [this] { ui::RunHandler([this] { window_->laQuestionClick(); }); });
    Reward = new TRewardRing(client);
    EndOverlay = new TEndOverlay(client);
    connect(EndOverlay, &TEndOverlay::againClicked, window_,
            [this] { window_->mQuizNew->Click(); });
}

void TChildView::Enter() {
    MakeExtras();
    QWidget* client = window_->Client;
    // Recorded anew on each entry and before anything below moves a control, hides the menu or
    // changes the window; Leave depends on it.
    normal_ = {};
    normal_.layout = Record();
    normal_.frame = QRect(window_->pos(), window_->size());
    normal_.menuShown = !window_->mMenu->isHidden();
    normal_.fullScreen = window_->FullScreen->Active();

    active_ = true;
    // The full-screen layer keeps its state but no longer moves the controls.
    window_->FullScreen->Hold(true);
    window_->mMenu->hide();
    if (!normal_.fullScreen)
        window_->FullScreen->SetActive(true);
    Lock->SetArmed(true);
    // Full screen may bring its final size only later, as a resize event; the filter then lays out
    // again. The call below serves the size known now.
    client->installEventFilter(this);
    Layout();
    // After Layout, which hides the frame bars: an answer already given is shown by marks instead,
    // and a quiz already finished gets its end overlay.
    MarkShownAnswer();
    const play::TScreen& screen = window_->Play.Screen();
    if (screen.finished)
        EndOverlay->Show(screen.rightAnswers, screen.wrongAnswers);
    ShowSpeaking();
}

void TChildView::Leave() {
    // Cleared first, so that a resize during the way back does not run Layout and ShowSpeaking
    // hides the button.
    active_ = false;
    Lock->SetArmed(false);
    QWidget* client = window_->Client;
    client->removeEventFilter(this);
    EndOverlay->hide();
    Reward->Stop();
    ShowSpeaking();

    // Before the slots get their own size again, which would load a filled
    // picture once more: each picture is loaded once, here.
    for (ui::TImage* picture : window_->aPictures)
        picture->SetFilled(false);
    const TLayout& layout = normal_.layout;
    client->setFont(layout.clientFont);
    // An empty font removes the large one Layout set. If the button had its own font on entry, the
    // loop below gives it back.
    window_->btStart->setFont(QFont()); // back to the client's
    for (const auto& [control, font] : layout.fonts)
        control->setFont(font);
    for (const auto& [control, place] : layout.places)
        control->setGeometry(place);
    window_->sgEval->SetColWidth(0, layout.gridCells[0]);
    window_->sgEval->SetColWidth(1, layout.gridCells[1]);
    window_->sgEval->SetRowHeights(layout.gridCells[2]);
    window_->btStart->setIcon(QIcon());
    // An answer may have been given since the layout was recorded, so the frame is placed from the
    // present screen, after the controls are back in their places.
    const play::TScreen& screen = window_->Play.Screen();
    if (screen.frameShown)
        window_->PlaceFrame(screen.frameSlot);
    for (ui::TShape* bar : window_->aFrameBars)
        bar->setVisible(screen.frameShown);

    if (normal_.menuShown)
        window_->mMenu->show();
    // Where the user last put the window, not where it first opened.
    if (!normal_.fullScreen)
        window_->FullScreen->LeaveTo(normal_.frame);
    window_->FullScreen->Hold(false);
}

QRect TChildView::Place(const QRect& design) const {
    return scale_.Rect(design).translated(offset_);
}

void TChildView::Layout() {
    QWidget* client = window_->Client;
    const QSize area = client->size();
    const double fit = std::min(area.width() / double(kDesignArea.width()),
                                area.height() / double(kDesignArea.height()));
    // The smaller ratio decides, so the whole design area fits: a client of 1920 by 1080 gives
    // about 1.58 in width and 1.66 in height, and 1.58 is used. Rounding down keeps the result
    // from outgrowing the client, and the lower bound of 1 covers a client that has no size yet.
    scale_ = ui::TScale(std::max(1, static_cast<int>(std::floor(fit * ui::kDesignDpi))));
    // What the fit leaves over is split in half, which centres the design area.
    offset_ = {(area.width() - scale_.Px(kDesignArea.width())) / 2,
               (area.height() - scale_.Px(kDesignArea.height())) / 2};

    // Fonts first: the labels size themselves to theirs.
    auto scaled = [this](QFont font) {
        // The recorded sizes are at the window's own scale, so they are divided by its DPI: 16
        // pixels at 96 become 24 at 144. The size stays at least 1, as Qt refuses a pixel size of
        // zero.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_.Dpi() /
                                                                   double(windowDpi_)))));
        return font;
    };
    // Always starts from the design's fonts and never from the current ones, so repeated resizing
    // does not add up scaling or rounding.
    for (const auto& [control, font] : design_.fonts)
        control->setFont(scaled(font));
    client->setFont(scaled(design_.clientFont));
    QFont frage = client->font();
    frage.setPixelSize(scale_.FontPx(kFrageFont));
    frage.setBold(true);
    window_->btStart->setFont(frage);

    for (const auto& [control, design] : design_.places) {
        // A label takes its size from its font, so only its corner is set; the other controls get
        // their whole scaled rectangle.
        if (dynamic_cast<ui::TLabel*>(control))
            control->move(Place(design).topLeft());
        else
            control->setGeometry(Place(design));
    }
    window_->sgEval->SetColWidth(0, scale_.Px(design_.gridCells[0]));
    window_->sgEval->SetColWidth(1, scale_.Px(design_.gridCells[1]));
    window_->sgEval->SetRowHeights(scale_.Px(design_.gridCells[2]));
    // The thin frame gives way to the marks on the pictures.
    for (ui::TShape* bar : window_->aFrameBars)
        bar->hide();
    for (ui::TImage* picture : window_->aPictures)
        picture->SetFilled(true);

    const QRect frageRect = Place(kFrage);
    // Comes after the loop, because this larger place has to win over the button's design place.
    window_->btStart->setGeometry(frageRect);
    const int playSide = frageRect.height() / 2;
    window_->btStart->setIcon(ui::SymbolIcon(&ui::symbols::Play, playSide, kPlayColour));
    window_->btStart->setIconSize(QSize(playSide, playSide));

    const QRect speakerRect = Place(kSpeaker);
    // The extras were made after design_ was recorded, so the loop above does not reach them and
    // they are placed by hand.
    btSpeaker->setGeometry(speakerRect);
    const int speakerSide = speakerRect.height() * 9 / 10;
    btSpeaker->setIcon(ui::SymbolIcon(&ui::symbols::Speaker, speakerSide, kSpeakerColour));
    btSpeaker->setIconSize(QSize(speakerSide, speakerSide));

    EndOverlay->SetScale(scale_);
    // Covers the whole client, including the margins around the centred design area.
    EndOverlay->setGeometry(client->rect());
}

bool TChildView::eventFilter(QObject* watched, QEvent* event) {
    // active_ is tested as well, so a resize outside the child view leaves the normal layout
    // alone. Returning false lets the client handle the event itself.
    if (event->type() == QEvent::Resize && active_ && watched == window_->Client)
        Layout();
    return false;
}

void TChildView::ShowSpeaking() {
    if (!btSpeaker)
        return;
    // Shown only while something is being spoken in the child view. It is raised because other
    // controls may lie above it.
    btSpeaker->setVisible(active_ && speaking_);
    if (btSpeaker->isVisible())
        btSpeaker->raise();
}

void TChildView::QuizStarted() {
    if (EndOverlay) {
        EndOverlay->hide();
        Reward->Stop();
    }
}

void TChildView::QuestionAsked() {
    // All at once, not slot by slot as each loads: a picture that fails to
    // load ends the question, and the slots after it would keep the marks.
    for (ui::TImage* picture : window_->aPictures)
        picture->SetMark(ui::TSlotMark::None);
    // Ends a ring still running for the previous answer, so it does not play over the new
    // pictures.
    if (Reward)
        Reward->Stop();
}

void TChildView::Answered() {
    if (!active_)
        return;
    MarkShownAnswer();
    const play::TScreen& screen = window_->Play.Screen();
    // For a right answer the framed slot is the chosen picture, so the ring grows from there. A
    // wrong one gets marks but no ring.
    if (screen.answerCorrect)
        Reward->Play(window_->aPictures[static_cast<std::size_t>(screen.frameSlot)]->geometry());
}

void TChildView::MarkShownAnswer() {
    const play::TScreen& screen = window_->Play.Screen();
    // Without a frame no answer is on show and the slots stay unmarked; Enter may call this at
    // such a moment.
    if (!screen.frameShown)
        return;
    for (ui::TShape* bar : window_->aFrameBars)
        bar->hide();
    auto& pictures = window_->aPictures;
    if (screen.answerCorrect) {
        pictures[static_cast<std::size_t>(screen.frameSlot)]->SetMark(ui::TSlotMark::Right);
    } else {
        // A wrong answer marks two slots: with frameSlot 2 and rightSlot 5, slot 2 is marked wrong
        // and slot 5 right.
        pictures[static_cast<std::size_t>(screen.frameSlot)]->SetMark(ui::TSlotMark::Wrong);
        pictures[static_cast<std::size_t>(screen.rightSlot)]->SetMark(ui::TSlotMark::Right);
    }
}

void TChildView::QuizEnded() {
    // When the quiz ends outside the child view, Enter finds the finished screen later and shows
    // the overlay then.
    if (active_) {
        const play::TScreen& screen = window_->Play.Screen();
        EndOverlay->Show(screen.rightAnswers, screen.wrongAnswers);
    }
}
