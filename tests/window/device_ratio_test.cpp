// A picture slot on a screen with a device-pixel ratio of 2: the picture
// keeps one device pixel per picture pixel, centred. Its own process, since
// Qt's scaling has to be on for this and off for the other window tests.
#include "support.h"

#include "window/ui/picture_slot.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(PictureSlotAtRatio2, StaysUnscaledAndCentred) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    testing_support::TTempDir dir;
    const QColor colour(20, 90, 210);
    testing_support::WriteBytes(
        "p.jpg", testing_support::EncodeJpeg(testing_support::SolidImage(100, 60, colour)));
    QWidget parent;
    parent.resize(300, 300);
    ui::TImage slot(&parent);
    slot.setGeometry(0, 0, 250, 250);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    slot.LoadFromFile("p.jpg");
    const QImage shot = slot.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(500, 500)) << "device pixels";
    QRect area;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.blue() - colour.blue()) < 6 && std::abs(c.red() - colour.red()) < 6)
                area |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(area, QRect(200, 220, 100, 60));
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
