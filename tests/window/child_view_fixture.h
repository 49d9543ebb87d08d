#pragma once

// The child view on a screen given by the offscreen platform's configuration:
// the binary is told the screen and resolution too, to check that it got them.
#include "recording_speaker.h"
#include "window_fixture.h"

#include "window/child_view.h"

#include <QAction>
#include <QMenuBar>
#include <QPointingDevice>
#include <QScreen>

class ChildViewTest : public WindowTest {
protected:
    // "--expect-screen=WxH" of this run.
    static QSize ExpectedScreen() {
        const QString flag = QStringLiteral("--expect-screen=");
        for (const QString& argument : QCoreApplication::arguments())
            if (argument.startsWith(flag)) {
                const QStringList sides = argument.mid(flag.size()).split(u'x');
                return {sides.value(0).toInt(), sides.value(1).toInt()};
            }
        return {};
    }

    static QSize Screen() { return QGuiApplication::primaryScreen()->geometry().size(); }

    void SetUp() override {
        ASSERT_EQ(testing_support::ExpectedDpi(), testing_support::ScreenDpi());
        ASSERT_EQ(ExpectedScreen(), Screen());
        WriteData();
    }

    TfDidirur& OpenActive() {
        Open();
        window->SetSpeaker(&speaker);
        window->SetReadAloud(true);
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // As a parent switches it on, in the menu.
    void EnterChildView() {
        window->ChildView->mOptionsChildView->trigger();
        ASSERT_TRUE(window->ChildView->Active());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The platform applies the state and its geometry in its own time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Client->size() == screen.size(); }, 2000));
    }

    void WaitForNormalWindow() {
        (void)QTest::qWaitFor(
            [&] {
                return window->size() == QSize(testing_support::Px(1210), testing_support::Px(685));
            },
            2000);
    }

    static QPointingDevice* TouchScreen() {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }
    // A finger on the control's middle, held for `ms`, then lifted.
    void Touch(QWidget* control, int ms = 0) {
        const QPoint at = control->rect().center();
        QTest::touchEvent(control, TouchScreen()).press(0, at, control);
        if (ms > 0)
            QTest::qWait(ms);
        QTest::touchEvent(control, TouchScreen()).release(0, at, control);
    }

    void AltKey(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::AltModifier); }
    std::vector<QString> TakeCalls() { return std::exchange(speaker.calls, {}); }

    testing_support::TRecordingSpeaker speaker;
};
