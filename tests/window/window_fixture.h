#pragma once

#include "support.h"

#include "window/didirur_form.h"
#include "window/ui/auto_label.h"
#include "window/ui/menu_item.h"
#include "window/ui/picture_slot.h"
#include "window/ui/shape.h"
#include "window/ui/string_grid.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A window opened on a list and pictures written for the test, with its
// boxes answered and its random draws scripted.
class WindowTest : public ::testing::Test {
protected:
    void WriteData() {
        testing_support::WriteList(table);
        testing_support::WritePictures(table);
    }

    TfDidirur& Open() {
        window = std::make_unique<TfDidirur>(testing_support::Scripted(script));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // On the program's own generator, seeded by the start-up from the clock.
    TfDidirur& OpenOnTheClock() {
        window = std::make_unique<TfDidirur>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    void Frage() { QTest::mouseClick(window->btStart, Qt::LeftButton); }
    void ClickSlot(int slot) { QTest::mouseClick(window->aPictures[slot], Qt::LeftButton); }

    // The width of each slot's picture, which names the entry (0 when empty).
    std::vector<int> SlotWidths() const {
        std::vector<int> widths;
        for (const ui::TImage* slot : window->aPictures)
            widths.push_back(slot->HasPicture() ? slot->Picture().width() : 0);
        return widths;
    }

    std::vector<QString> ScoreValues() const {
        std::vector<QString> values;
        for (int row = 0; row < 4; ++row)
            values.push_back(window->sgEval->Cell(1, row));
        return values;
    }

    bool FrameVisible() const {
        for (const ui::TShape* bar : window->aFrameBars)
            if (bar->isVisible())
                return true;
        return false;
    }

    testing_support::TTempDir dir;
    testing_support::TScopedFakes fakes;
    std::shared_ptr<testing_support::TScript> script = std::make_shared<testing_support::TScript>();
    quiz::TDidirur table = testing_support::StandardTable();
    std::unique_ptr<TfDidirur> window;
};

// A window test whose claims hold at the resolution it was registered for:
// it checks that it runs there, and skips when started without one.
class AtItsResolutionTest : public WindowTest {
protected:
    void SetUp() override {
        const int expected = testing_support::ExpectedDpi();
        if (expected == 0)
            GTEST_SKIP() << "started without --expect-dpi";
        ASSERT_EQ(testing_support::ScreenDpi(), expected);
    }
};
