// Full screen on a screen larger than the layout: centred, at its scaled
// size, and back to the window's own place and size.
#include "window_fixture.h"

#include "window/full_screen.h"

#include <QMenuBar>
#include <QScreen>

using testing_support::Px;

namespace {

std::vector<std::pair<QString, QRect>> Places(const TfDidirur& w) {
    std::vector<std::pair<QString, QRect>> places;
    for (const QWidget* control : w.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.emplace_back(control->objectName(), control->geometry());
    return places;
}

std::vector<std::pair<QString, QRect>> Shifted(std::vector<std::pair<QString, QRect>> places,
                                               QPoint by) {
    for (auto& [name, rect] : places)
        rect.translate(by);
    return places;
}

} // namespace

class FullScreenTest : public WindowTest {
protected:
    void SetUp() override {
        // The resolution this run was registered for, and a screen on which
        // centring shows.
        ASSERT_EQ(testing_support::ExpectedDpi(), testing_support::ScreenDpi());
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        ASSERT_GT(screen.width(), Px(1210) + 100);
        ASSERT_GT(screen.height(), Px(685) + 100);
        WriteData();
    }

    void F11() { QTest::keyClick(window.get(), Qt::Key_F11); }

    // Where the layout must lie in full screen: centred in the client area.
    QPoint CentredOffset() const {
        const QSize client = window->Client->size();
        const QSize layout(Px(1210), Px(685) - window->mMenu->height());
        return {(client.width() - layout.width()) / 2, (client.height() - layout.height()) / 2};
    }
};

TEST_F(FullScreenTest, F11CentresTheLayoutAtItsSizeAndF11AgainRestoresTheWindow) {
    Open();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    script->Question(2, -1, {3, 4, 5, 6, 7, 8, 9, 10}, 7);
    Frage();
    ClickSlot(7);
    const auto designed = Places(*window);

    F11();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The platform applies the state and its geometry in its own time.
    (void)QTest::qWaitFor([&] { return window->geometry() == screen; }, 2000);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(window->FullScreen->Active());
    EXPECT_EQ(window->geometry(), screen);
    const QPoint offset = CentredOffset();
    EXPECT_GT(offset.x(), 50);
    EXPECT_GT(offset.y(), 50);
    EXPECT_EQ(Places(*window), Shifted(designed, offset));
    // The frame stays on its picture, and the background fills the rest.
    EXPECT_EQ(window->shSel4->x(), window->imKnolli8->x() + window->imKnolli8->width() - 5);
    const QImage shot = window->Client->grab().toImage();
    EXPECT_EQ(shot.pixelColor(offset.x() / 2, offset.y() / 2), QColor(255, 255, 224));
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(255, 255, 224));

    // Still playable there: the next question frames the answered picture.
    script->Question(3, -1, {2, 4, 5, 6, 7, 8, 9, 10}, 0);
    Frage();
    ClickSlot(0);
    EXPECT_EQ(window->shSel1->pos(), window->imKnolli1->pos());

    F11();
    (void)QTest::qWaitFor([&] { return window->size() == QSize(Px(1210), Px(685)); }, 2000);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(window->FullScreen->Active());
    EXPECT_EQ(window->pos(), QPoint(91, 60));
    EXPECT_EQ(window->size(), QSize(Px(1210), Px(685)));
    EXPECT_EQ(window->imKnolli1->geometry(), testing_support::PxRect(11, 96, 250, 250));
    EXPECT_EQ(window->shSel1->pos(), window->imKnolli1->pos());
    // Everything else is back at its designed place.
    auto back = Places(*window);
    auto expected = designed;
    for (std::size_t i = 0; i < back.size(); ++i)
        if (back[i].first.startsWith("shSel"))
            back[i].second = expected[i].second = QRect();
    EXPECT_EQ(back, expected);
}

TEST_F(FullScreenTest, AWindowSetToFullScreenBeforeItShowsOpensCentred) {
    window = std::make_unique<TfDidirur>(testing_support::Scripted(script));
    const auto designed = Places(*window);
    window->FullScreen->SetActive(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    (void)QTest::qWaitFor([&] { return window->geometry() == screen; }, 2000);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_GT(CentredOffset().x(), 50);
    EXPECT_EQ(Places(*window), Shifted(designed, CentredOffset()));
}

TEST_F(FullScreenTest, AfterFullScreenTheWindowStaysWhereTheUserMovesIt) {
    Open();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    F11();
    F11();
    (void)QTest::qWaitFor([&] { return window->size() == QSize(Px(1210), Px(685)); }, 2000);
    window->move(300, 200);
    window->showMinimized();
    window->showNormal();
    QTest::qWait(50);
    EXPECT_EQ(window->pos(), QPoint(300, 200));
}
