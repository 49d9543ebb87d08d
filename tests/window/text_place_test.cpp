// Where each control draws its text inside its own rectangle, read from the
// rendered pixels: labels from their top-left corner, the title centred
// across its width at its top, the Frage caption in the middle of the
// button, the score grid's texts from a small left padding and in the
// middle of their row. A shifted text is cut off by the control's edge or
// stands apart from the others.
#include "window_fixture.h"

#include "window/ui/static_text.h"

#include <QHeaderView>

namespace {

// The bounding box of the text's ink: the pixels darker than half-way from
// the light backgrounds every control has to its dark text.
QRect InkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Where a line of text puts its ink when its baseline starts at `origin`,
// an underline included. Leading blanks move the ink on.
QRectF InkFrom(const QFont& font, const QString& text, QPointF origin) {
    const QFontMetricsF metrics(font);
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    const QString shown = text.mid(blanks);
    QRectF ink = metrics.tightBoundingRect(shown);
    if (font.underline())
        ink |= QRectF(0, metrics.underlinePos(), metrics.horizontalAdvance(shown),
                      metrics.lineWidth());
    return ink.translated(origin + QPointF(metrics.horizontalAdvance(text.left(blanks)), 0));
}

struct TTextPlace {
    std::string what;
    QRect ink;
    QRectF expected;
};

// Anti-aliasing and the font's own rounding blur an edge by a pixel: the
// first column of ink tells where the text starts, its middle row where its
// line lies, and its size that it shows whole.
void ExpectPlaced(const TTextPlace& place) {
    const QRectF ink(place.ink);
    const QRectF& expected = place.expected;
    EXPECT_NEAR(ink.left(), expected.left(), 1.0) << place.what;
    EXPECT_NEAR(ink.center().y(), expected.center().y(), 1.0) << place.what;
    EXPECT_NEAR(ink.width(), expected.width(), 2 + expected.width() / 25) << place.what;
    EXPECT_NEAR(ink.height(), expected.height(), 2.0) << place.what;
}

} // namespace

class TextPlace : public WindowTest {
protected:
    void SetUp() override {
        WriteData();
        Open();
    }

    // A label's text starts at its top-left corner, the label being as
    // large as its text.
    TTextPlace InLabel(const ui::TLabel* label) const {
        return {
            label->objectName().toStdString(),
            InkOf(window->Client->grab(label->geometry()).toImage()),
            InkFrom(label->font(), label->Caption(), {0, QFontMetricsF(label->font()).ascent()})};
    }

    // A line of text from `left` and in the middle of the height.
    static TTextPlace InLine(std::string what, const QImage& shot, const QFont& font,
                             const QString& text, qreal left) {
        const QFontMetricsF metrics(font);
        const qreal top = (shot.height() - metrics.height()) / 2;
        return {std::move(what), InkOf(shot), InkFrom(font, text, {left, top + metrics.ascent()})};
    }
};

TEST_F(TextPlace, LabelsDrawFromTheirTopLeftCorner) {
    script->Question(0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 2);
    Frage(); // shows the counter
    for (const ui::TLabel* label : {window->laQuestion, window->laQuestions, window->Label2})
        ExpectPlaced(InLabel(label));
}

TEST_F(TextPlace, TheTitleIsCentredAcrossItsWidthAtItsTop) {
    const ui::TStaticText* title = window->StaticText1;
    const QFontMetricsF metrics(title->font());
    const qreal left = (title->width() - metrics.horizontalAdvance(title->Caption())) / 2;
    ExpectPlaced({"StaticText1", InkOf(window->Client->grab(title->geometry()).toImage()),
                  InkFrom(title->font(), title->Caption(), {left, metrics.ascent()})});
}

TEST_F(TextPlace, FrageStandsInTheMiddleOfItsButton) {
    QPushButton* button = window->btStart;
    const qreal left =
        (button->width() - QFontMetricsF(button->font()).horizontalAdvance(button->text())) / 2;
    ExpectPlaced(InLine("btStart", button->grab().toImage(), button->font(), button->text(), left));
}

// Both columns from the same small padding, each text in the middle of its
// own row; the five characters of a value show whole.
TEST_F(TextPlace, ScoreTextsStartAtTheLeftOfTheirCellInTheMiddleOfTheRow) {
    script->Question(0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 2);
    Frage();
    ClickSlot(2); // right: "    1", "    1", "    0", " 100%"
    ui::TStringGrid* grid = window->sgEval;
    const QHeaderView* fixed = grid->verticalHeader();
    for (int row = 0; row < 4; ++row) {
        const std::string name = std::to_string(row);
        const QRect value = grid->visualRect(grid->model()->index(row, 0));
        ExpectPlaced(InLine("value " + name, grid->viewport()->grab(value).toImage(), grid->font(),
                            grid->Cell(1, row), 2));
        const QRect section(0, fixed->sectionViewportPosition(row), fixed->width(),
                            fixed->sectionSize(row));
        ExpectPlaced(InLine("fixed " + name, fixed->viewport()->grab(section).toImage(),
                            fixed->font(), grid->Cell(0, row), 3));
    }
}
