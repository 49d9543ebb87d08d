// The window as designed: its controls, their design-pixel places, the menu.
#include "window/didirur_form.h"

#include "window/child_view.h"
#include "window/full_screen.h"
#include "window/texts.h"
#include "window/ui/app_icon.h"
#include "window/ui/auto_label.h"
#include "window/ui/error_reporter.h"
#include "window/ui/form_scaling.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/scale.h"
#include "window/ui/shape.h"
#include "window/ui/static_text.h"
#include "window/ui/string_grid.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The window sits where it was designed, in screen pixels, never scaled.
constexpr QPoint kWindowPosition{91, 60};
// Design pixels, menu bar included.
constexpr QSize kWindowSize{1210, 685};
constexpr QColor kBackground{255, 255, 224};
constexpr QColor kTitleColour{0, 0, 255};
constexpr QColor kFrameDesignColour{255, 0, 0};

using texts::Text;

template <class Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

ui::TShape* Shape(QWidget* client, const char* name, int left, int top, int width, int height) {
    auto* shape = Named(new ui::TShape(client), name);
    shape->setGeometry(left, top, width, height);
    return shape;
}

ui::TImage* Image(QWidget* client, const char* name, int left, int top) {
    auto* image = Named(new ui::TImage(client), name);
    image->setGeometry(left, top, 250, 250);
    return image;
}

ui::TLabel* Label(QWidget* client, const char* name, const char* caption, int left, int top) {
    auto* label = Named(new ui::TLabel(Text(caption), client), name);
    label->move(left, top);
    return label;
}

// Font heights are design pixels too, but made at the screen's size at once:
// a label measures its text as it is made, and measuring it at the design's
// size first would load every face twice.
QFont FontOf(const QWidget* from, const ui::TScale& scale, int pixelHeight, bool bold = false,
             bool underline = false) {
    QFont font = from->font();
    font.setPixelSize(scale.FontPx(pixelHeight));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// "Consolas" where it exists, else the system's monospaced face.
QFont ScoreFont(const QWidget* from, const ui::TScale& scale, int pixelHeight) {
    QFont font = FontOf(from, scale, pixelHeight);
    const QString consolas = QStringLiteral("Consolas");
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // A family that is missing still costs a search for its stand-ins.
    font.setFamilies(QFontDatabase::families().contains(consolas, Qt::CaseInsensitive)
                         ? QStringList{consolas, fixed}
                         : QStringList{fixed});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

TfDidirur::TfDidirur(quiz::RandomSource random)
    : Quiz(random ? quiz::TQuiz(std::move(random)) : quiz::TQuiz()) {
    setObjectName(QStringLiteral("fDidirur"));
    setWindowTitle(Text(texts::kCaption));
    // The window and the message boxes share the application's icon, made
    // once (its sizes are drawn when first asked for).
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(ui::AppIcon());
    // Resizable, with system menu and minimise, but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const ui::TScale scale = ui::TScale::FromScreen();
    CreateMenu();
    CreateControls(scale);
    ConnectHandlers();
    ConnectAccess();
    CreateReadAloud();
    move(kWindowPosition);
    resize(kWindowSize);
    // Before the scaling: it keeps the controls' design places.
    ChildView = new TChildView(this);

    ui::RunHandler([this] { FormCreate(); });
    ui::ScaleForm(this, Client, scale);
    FullScreen = new TFullScreen(this, Client);
    // The window opens with the focus in the score grid, as designed; the
    // start of the first quiz has moved it to Frage.
    sgEval->setFocus();
}

TfDidirur::~TfDidirur() {
    // Its filters must not see the controls go while the window is half gone.
    delete ChildView;
}

void TfDidirur::CreateControls(const ui::TScale& scale) {
    Client = Named(new QWidget(this), "Client");
    setCentralWidget(Client);
    QPalette palette = Client->palette();
    palette.setColor(QPalette::Window, kBackground);
    Client->setPalette(palette);
    Client->setAutoFillBackground(true);
    Client->setFont(FontOf(Client, scale, 18));

    // Created in this order, so that later ones lie over earlier ones.
    Shape8 = Shape(Client, "Shape8", 781, 352, 252, 252);
    Shape7 = Shape(Client, "Shape7", 524, 352, 252, 252);
    Shape6 = Shape(Client, "Shape6", 267, 352, 252, 252);
    Shape5 = Shape(Client, "Shape5", 10, 352, 252, 252);
    Shape4 = Shape(Client, "Shape4", 781, 95, 252, 252);
    Shape3 = Shape(Client, "Shape3", 524, 95, 252, 252);
    Shape2 = Shape(Client, "Shape2", 267, 95, 252, 252);
    Shape1 = Shape(Client, "Shape1", 10, 95, 252, 252);

    StaticText1 = Named(new ui::TStaticText(Text(texts::kTitle), Client), "StaticText1");
    StaticText1->setGeometry(410, 10, 390, 30);
    StaticText1->setFont(FontOf(Client, scale, 20, true));
    QPalette blue = StaticText1->palette();
    blue.setColor(QPalette::WindowText, kTitleColour);
    StaticText1->setPalette(blue);

    imKnolli1 = Image(Client, "imKnolli1", 11, 96);
    imKnolli2 = Image(Client, "imKnolli2", 268, 96);
    laQuestion = Label(Client, "laQuestion", texts::kQuestionPlaceholder, 10, 56);
    imKnolli3 = Image(Client, "imKnolli3", 525, 96);
    imKnolli4 = Image(Client, "imKnolli4", 782, 96);
    imKnolli5 = Image(Client, "imKnolli5", 11, 353);
    imKnolli6 = Image(Client, "imKnolli6", 268, 353);
    imKnolli7 = Image(Client, "imKnolli7", 525, 353);
    imKnolli8 = Image(Client, "imKnolli8", 782, 353);

    Label2 = Label(Client, "Label2", texts::kQuizLabel, 1055, 96);
    Label2->setFont(FontOf(Client, scale, 17, true, true));

    QStringList rows;
    for (const char* row : texts::kScoreRows)
        rows << Text(row);
    sgEval = Named(new ui::TStringGrid(rows, Client), "sgEval");
    sgEval->setGeometry(1055, 176, 148, 124);
    sgEval->setFont(ScoreFont(Client, scale, 17));
    sgEval->SetColWidth(0, 85);
    sgEval->SetColWidth(1, 59);
    sgEval->SetRowHeights(30);

    btStart = Named(new QPushButton(Text(texts::kStartButton), Client), "btStart");
    btStart->setGeometry(1109, 622, 94, 31);
    btStart->setAutoDefault(false);

    shSel1 = Shape(Client, "shSel1", 11, 96, 250, 5);
    shSel2 = Shape(Client, "shSel2", 11, 341, 250, 5);
    shSel3 = Shape(Client, "shSel3", 11, 96, 5, 250);
    shSel4 = Shape(Client, "shSel4", 256, 96, 5, 250);
    for (ui::TShape* bar : {shSel1, shSel2, shSel3, shSel4})
        bar->SetBrushColor(kFrameDesignColour);

    laQuestions = Label(Client, "laQuestions", texts::kCounterLabel, 1055, 136);

    // Controls with a window of their own lie above all painted ones.
    StaticText1->raise();
    sgEval->raise();
    btStart->raise();
}

void TfDidirur::CreateMenu() {
    mMenu = Named(new QMenuBar(this), "mMenu");
    setMenuBar(mMenu);
    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        auto* action = Named(new ui::TMenuItem(Text(caption), menu), name);
        menu->addAction(action);
        return action;
    };
    auto submenu = [](auto* parent, const char* name, const char* caption) {
        QMenu* menu = Named(parent->addMenu(Text(caption)), name);
        return menu;
    };
    mQuiz = submenu(mMenu, "mQuiz", texts::kMenuQuiz);
    mQuizNew = item(mQuiz, "mQuizNew", texts::kMenuQuizNew);
    mQuizExit = item(mQuiz, "mQuizExit", texts::kMenuQuizExit);
    mOptions = submenu(mMenu, "mOptions", texts::kMenuOptions);
    mOptionsDidirur = submenu(mOptions, "mOptionsDidirur", texts::kMenuGroups);
    mOptionsDidirur1 = item(mOptionsDidirur, "mOptionsDidirur1", texts::kMenuGroup1);
    mOptionsDidirur2 = item(mOptionsDidirur, "mOptionsDidirur2", texts::kMenuGroup2);
    mOptionsDidirur3 = item(mOptionsDidirur, "mOptionsDidirur3", texts::kMenuGroup3);
    mHelp = submenu(mMenu, "mHelp", texts::kMenuHelp);
    mHelpHelp = item(mHelp, "mHelpHelp", texts::kMenuHelpHelp);
    mHelpAbout = item(mHelp, "mHelpAbout", texts::kMenuHelpAbout);
    mOptionsDidirur1->SetChecked(true);
}

void TfDidirur::ConnectHandlers() {
    mQuizNew->OnClick([this] { mQuizNewClick(); });
    mQuizExit->OnClick([this] { mQuizExitClick(); });
    mOptionsDidirur1->OnClick([this] { mOptionsDidirur1Click(); });
    mOptionsDidirur2->OnClick([this] { mOptionsDidirur2Click(); });
    mOptionsDidirur3->OnClick([this] { mOptionsDidirur3Click(); });
    mHelpHelp->OnClick([this] { mHelpHelpClick(); });
    mHelpAbout->OnClick([this] { mHelpAboutClick(); });
    connect(btStart, &QPushButton::clicked, this, Handler(&TfDidirur::btStartClick));
    using Click = void (TfDidirur::*)();
    const std::array<std::pair<ui::TImage*, Click>, quiz::kSlotCount> images{{
        {imKnolli1, &TfDidirur::imKnolli1Click},
        {imKnolli2, &TfDidirur::imKnolli2Click},
        {imKnolli3, &TfDidirur::imKnolli3Click},
        {imKnolli4, &TfDidirur::imKnolli4Click},
        {imKnolli5, &TfDidirur::imKnolli5Click},
        {imKnolli6, &TfDidirur::imKnolli6Click},
        {imKnolli7, &TfDidirur::imKnolli7Click},
        {imKnolli8, &TfDidirur::imKnolli8Click},
    }};
    for (const auto& [image, click] : images)
        connect(image, &ui::TImage::clicked, this, Handler(click));
}
