// The control layer on its own: shape, picture slot, label, menu item, grid.
#include "support.h"

#include "pictures/picture_loader.h"
#include "window/ui/auto_label.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/scale.h"
#include "window/ui/shape.h"
#include "window/ui/string_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::EncodeJpeg;
using testing_support::SolidImage;
using testing_support::WriteBytes;

namespace {

// JPEG does not keep colours exactly, so each channel may be off by up to 4: red 204 passes for
// 200, while 205 does not. Alpha is not compared.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
           std::abs(a.blue() - b.blue()) <= 4;
}

// The rectangle of pixels near `colour` in an image.
QRect AreaOf(const QImage& image, const QColor& colour) {
    // Starts as a null rectangle, which a union ignores, so the first matching pixel sets the
    // area. The result is the bounding box of the matches, gaps included, and stays null when
    // nothing matches.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixelColor(x, y), colour))
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(Shape, FillsAndDrawsAOnePixelBlackOutline) {
    QWidget parent;
    ui::TShape shape(&parent);
    shape.setGeometry(0, 0, 12, 7);
    shape.SetBrushColor(QColor(0, 255, 0));
    // `grab` paints the widget into a pixmap, so the shape need not be on screen.
    const QImage image = shape.grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 6), QPoint(11, 6)})
        EXPECT_EQ(image.pixelColor(corner), QColor(Qt::black));
    // The outline may take only the outermost pixels of the 12 x 7 shape, so (1, 1) and (10, 5)
    // are the first and last that show the fill.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(0, 255, 0));
}

// Whatever way it paints, a shape looks exactly like the fill and a stroked
// one-pixel outline, down to sizes where the outline is all there is.
TEST(Shape, MatchesAStrokedOutlineAtEverySize) {
    QWidget parent;
    ui::TShape shape(&parent);
    for (const QSize size : {QSize(202, 202), QSize(200, 4), QSize(2, 9), QSize(1, 5), QSize(5, 1)})
        for (const QColor brush : {QColor(Qt::white), QColor(255, 0, 0, 128)}) {
            shape.setGeometry(QRect(QPoint(0, 0), size));
            shape.SetBrushColor(brush);
            // Both images have the same size and format and start out transparent, so that
            // comparing them compares only what was painted. With the half-transparent brush,
            // anything left underneath would show through.
            QImage expected(size, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            QPainter painter(&expected);
            painter.fillRect(expected.rect(), brush);
            // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scaling.
            painter.setPen(QPen(Qt::black, 0));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Without
            // the adjustment the right and bottom edges would fall outside the image; a 5 x 1
            // shape is thus drawn from a rectangle of 4 x 0.
            painter.drawRect(expected.rect().adjusted(0, 0, -1, -1));
            painter.end();
            QImage shot(size, QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            // Leaves out the flag that paints the window background, which would otherwise lie
            // under the shape and spoil the comparison.
            shape.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            EXPECT_EQ(shot, expected)
                << size.width() << "x" << size.height() << " alpha " << brush.alpha();
        }
}

struct CentreCase {
    int width, height; // picture
    QRect shown;       // where it lands in a 250 x 250 slot
};

// GoogleTest finds this by the argument's type and names a case as 100x60 instead of dumping its
// bytes.
void PrintTo(const CentreCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class PictureSlotCentres : public ::testing::TestWithParam<CentreCase> {};

TEST_P(PictureSlotCentres, AtThePicturesOwnSize) {
    const CentreCase c = GetParam();
    testing_support::TTempDir dir;
    const QColor colour(200, 40, 40);
    WriteBytes("p.jpg", EncodeJpeg(SolidImage(c.width, c.height, colour)));
    QWidget parent;
    ui::TImage slot(&parent);
    slot.setGeometry(0, 0, 250, 250);
    slot.LoadFromFile("p.jpg");
    // The file has been through JPEG, so the area is found by near colours rather than equal ones.
    EXPECT_EQ(AreaOf(slot.grab().toImage(), colour), c.shown);
}

// An odd remainder is rounded down: for 99 x 61 the margins are 151 / 2 = 75 and 189 / 2 = 94. For
// 20 x 400 the width is centred at 115 while the height is cut to the slot.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureSlotCentres,
                         ::testing::Values(CentreCase{100, 60, {75, 95, 100, 60}},
                                           CentreCase{99, 61, {75, 94, 99, 61}},
                                           CentreCase{250, 250, {0, 0, 250, 250}},
                                           // Larger: only the middle shows.
                                           CentreCase{300, 260, {0, 0, 250, 250}},
                                           CentreCase{20, 400, {115, 0, 20, 250}}));

TEST(PictureSlot, LargerPictureShowsItsMiddle) {
    testing_support::TTempDir dir;
    // Left half red, right half blue, 300 wide: the slot shows 25 columns
    // less of each colour.
    QImage image(300, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x)
            image.setPixelColor(x, y, Qt::red);
    // High quality keeps the border between red and blue sharp enough for the samples taken close
    // to it.
    WriteBytes("wide.jpg", EncodeJpeg(image, 100));
    QWidget parent;
    ui::TImage slot(&parent);
    slot.setGeometry(0, 0, 250, 250);
    slot.LoadFromFile("wide.jpg");
    const QImage shot = slot.grab().toImage();
    // With 25 columns cut off on the left, the border at picture column 150 lies at slot column
    // 125. Columns 120 and 130 are picture columns 145 and 155, five from the border on each side.
    // Row 125 lies within the picture, which covers rows 115 to 134.
    EXPECT_TRUE(Near(shot.pixelColor(120, 125), Qt::red));
    EXPECT_TRUE(Near(shot.pixelColor(130, 125), Qt::blue));
}

TEST(PictureSlot, KeepsItsPictureWhenTheNextFailsAndClearsOnRequest) {
    testing_support::TTempDir dir;
    WriteBytes("a.jpg", EncodeJpeg(SolidImage(30, 20, Qt::red)));
    // Only the start of a JPEG: the file is there and looks like a picture, but has nothing to
    // decode.
    WriteBytes("broken.jpg", {0xFF, 0xD8, 0xFF});
    QWidget parent;
    ui::TImage slot(&parent);
    slot.LoadFromFile("a.jpg");
    EXPECT_THROW(slot.LoadFromFile("broken.jpg"), pictures::PictureError);
    EXPECT_THROW(slot.LoadFromFile("missing.jpg"), pictures::PictureError);
    // Both failures, the undecodable file and the missing one, must leave the earlier picture in
    // place, so loading may replace it only after it has succeeded.
    EXPECT_EQ(slot.Picture().size(), QSize(30, 20));
    slot.Clear();
    EXPECT_FALSE(slot.HasPicture());
}

TEST(PictureSlot, ReportsALeftClickInsideOnly) {
    QWidget parent;
    parent.resize(300, 300);
    ui::TImage slot(&parent);
    slot.setGeometry(10, 10, 100, 100);
    parent.show();
    // Mouse events are sent only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicks(&slot, &ui::TImage::clicked);
    QTest::mouseClick(&slot, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&slot, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed inside, let go outside: no click.
    QTest::mousePress(&slot, Qt::LeftButton, {}, QPoint(50, 50));
    // The position counts from the slot's own corner, so 150 lies outside its width of 100. The
    // release still goes to the slot, which has to check the position itself.
    QTest::mouseRelease(&slot, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Label, SizesItselfToItsTextKeepingItsCorner) {
    QWidget parent;
    QFont font = parent.font();
    font.setPixelSize(18);
    parent.setFont(font);
    ui::TLabel label(QStringLiteral("Frage"), &parent);
    label.move(30, 40);
    // Measures afresh on each call with the label's current font, so the same check serves after a
    // change of text and after a change of font.
    const auto fits = [&label] {
        const QFontMetrics metrics(label.font());
        return label.size() == QSize(metrics.horizontalAdvance(label.Caption()), metrics.height());
    };
    EXPECT_TRUE(fits());
    label.SetCaption(QStringLiteral("Frage 15/15"));
    EXPECT_TRUE(fits());
    EXPECT_EQ(label.pos(), QPoint(30, 40));
    const int wide = label.width();
    font.setPixelSize(9);
    // The label has no font of its own. It must notice the one inherited from its parent changing
    // and resize without a new caption.
    parent.setFont(font);
    EXPECT_TRUE(fits());
    EXPECT_LT(label.width(), wide);
    EXPECT_FALSE(label.autoFillBackground()) << "labels are transparent";
}

TEST(MenuItem, ChoosingRunsTheHandlerAndNeverTogglesTheMark) {
    QObject owner;
    ui::TMenuItem item(QStringLiteral("Gruppe 1 (15)"), &owner);
    int runs = 0;
    item.OnClick([&runs] { ++runs; });
    // Both ways of choosing, the item's own `Click` and Qt's `trigger`, must run the handler once
    // each.
    item.Click();
    item.trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(item.Checked());
    EXPECT_FALSE(item.isChecked());
    item.SetChecked(true);
    // Qt turns a checkable action's mark over when it is triggered, so the item has to keep its
    // mark against that.
    item.trigger();
    EXPECT_TRUE(item.Checked());
    EXPECT_TRUE(item.isChecked());
    item.SetChecked(false);
    EXPECT_FALSE(item.isChecked());
    // The item may be checkable only while it carries its mark.
    EXPECT_FALSE(item.isCheckable()) << "an unchecked item shows no empty box";
}

TEST(MenuItem, AFailingHandlerIsReported) {
    // Must stand before the click, so that the report is recorded instead of opening a box that
    // waits for an answer.
    testing_support::TScopedFakes fakes;
    QObject owner;
    ui::TMenuItem item(QStringLiteral("Neu"), &owner);
    item.OnClick([] { throw std::runtime_error("kaputt"); });
    item.Click();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    // The exception's text gets a full stop and a line break, and more text may follow.
    EXPECT_TRUE(fakes.dialogs.shown[0].text.startsWith("kaputt.\r\n"));
}

TEST(StringGrid, FixedColumnHoldsItsTextsAndValuesSitInColumnOne) {
    QWidget parent;
    ui::TStringGrid grid({"Fragen", "Richtig"}, &parent);
    // Cells are addressed by column first, then row: this sets the value beside "Richtig".
    grid.SetCell(1, 1, "    7");
    EXPECT_EQ(grid.Cell(0, 0), "Fragen");
    EXPECT_EQ(grid.Cell(0, 1), "Richtig");
    EXPECT_EQ(grid.Cell(1, 1), "    7");
    // A cell that was never set reads as empty text.
    EXPECT_EQ(grid.Cell(1, 0), "");
    EXPECT_FALSE(grid.tabKeyNavigation()) << "Tab must lead to the next control";
    EXPECT_FALSE(grid.verticalHeader()->sectionsClickable());
}

TEST(StringGrid, ScalesColumnsAndRowsLikeCoordinates) {
    QWidget parent;
    ui::TStringGrid grid({"a", "b", "c"}, &parent);
    grid.SetColWidth(0, 85);
    grid.SetColWidth(1, 59);
    grid.SetRowHeights(30);
    // The expected sizes are four fifths of those set: 85 becomes 68, 59 becomes 47.2 and is
    // rounded to 47, and 30 becomes 24.
    grid.ScaleCells(ui::TScale(96));
    EXPECT_EQ(grid.ColWidth(0), 68);
    EXPECT_EQ(grid.ColWidth(1), 47);
    // The grid's fixed column 0 is the table's vertical header. Qt's own column 0 is therefore the
    // grid's column 1, which is why it is 47 wide.
    EXPECT_EQ(grid.verticalHeader()->width(), 68);
    EXPECT_EQ(grid.columnWidth(0), 47);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid.rowHeight(row), 24);
}
