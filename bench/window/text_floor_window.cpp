// The floor of the window's text: the bare window (bare_window.cpp) with
// only the design's texts, in the design's fonts, places and window size,
// drawn by plain Qt labels and a button, and the design's menu captions. A
// program that shows this window's text with Qt's widgets starts no faster,
// whatever it does about the rest of the window.
//   text_floor_window    shows it and runs until closed
#include "window/texts.h"
#include "window/ui/scale.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct TText {
    const char* text;
    int left, top, height;
    bool bold = false, underline = false, monospaced = false;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Didirur"));
    QMenu* quiz = window.menuBar()->addMenu(texts::Text(texts::kMenuQuiz));
    quiz->addAction(texts::Text(texts::kMenuQuizNew));
    quiz->addAction(texts::Text(texts::kMenuQuizExit));
    QMenu* options = window.menuBar()->addMenu(texts::Text(texts::kMenuOptions));
    options->addAction(texts::Text(texts::kMenuGroup1));
    QMenu* help = window.menuBar()->addMenu(texts::Text(texts::kMenuHelp));
    help->addAction(texts::Text(texts::kMenuHelpHelp));

    const ui::TScale scale = ui::TScale::FromScreen();
    auto* client = new QWidget;
    window.setCentralWidget(client);
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const TText texts[] = {
        {texts::kTitle, 410, 10, 20, true},
        {texts::kQuestionPlaceholder, 10, 56, 18},
        {texts::kQuizLabel, 1055, 96, 17, true, true},
        {texts::kCounterLabel, 1055, 136, 18},
        {texts::kScoreRows[0], 1057, 178, 17, false, false, true},
        {texts::kScoreRows[1], 1057, 208, 17, false, false, true},
        {texts::kScoreRows[2], 1057, 238, 17, false, false, true},
        {texts::kScoreRows[3], 1057, 268, 17, false, false, true},
    };
    for (const TText& text : texts) {
        auto* label = new QLabel(texts::Text(text.text), client);
        QFont font = client->font();
        font.setPixelSize(scale.FontPx(text.height));
        font.setBold(text.bold);
        font.setUnderline(text.underline);
        if (text.monospaced) {
            font.setFamilies({fixed});
            font.setStyleHint(QFont::Monospace);
            font.setFixedPitch(true);
        }
        label->setFont(font);
        label->move(scale.Px(text.left), scale.Px(text.top));
        label->adjustSize();
    }
    auto* button = new QPushButton(texts::Text(texts::kStartButton), client);
    QFont font = client->font();
    font.setPixelSize(scale.FontPx(18));
    button->setFont(font);
    button->setGeometry(scale.Rect({1109, 622, 94, 31}));

    window.resize(scale.Px(1210), scale.Px(685));
    window.show();
    return QApplication::exec();
}
