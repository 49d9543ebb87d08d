/*
 * Checks how ui::TScale turns design units into pixels for a given ppi, with 120 ppi as the size
 * at which nothing changes. A table of cases runs through one parameterized test for single
 * values, and a separate test covers a rectangle.
 */
#include "window/ui/scale.h"

#include <gtest/gtest.h>

struct ScaleCase {
    int dpi, design, px, fontPx;
};

// GoogleTest finds this through the parameter's type and names a failing case with it, instead of
// printing its raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.design << " at " << c.dpi << " ppi";
}

class Scale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, RoundsCoordinatesToEvenAndFontsAwayFromZero) {
    const ScaleCase c = GetParam();
    const ui::TScale scale(c.dpi);
    EXPECT_EQ(scale.Px(c.design), c.px);
    EXPECT_EQ(scale.FontPx(c.design), c.fontPx);
}

// At 108 ppi 25 becomes 22.5, so Px gives 22 and FontPx 23; -5 becomes -4.5 and gives -4 and -5.
INSTANTIATE_TEST_SUITE_P(Cases, Scale,
                         ::testing::Values(ScaleCase{120, 1210, 1210, 1210},
                                           ScaleCase{96, 1210, 968, 968},
                                           ScaleCase{96, 252, 202, 202}, ScaleCase{96, 85, 68, 68},
                                           ScaleCase{96, 59, 47, 47}, ScaleCase{96, 18, 14, 14},
                                           ScaleCase{96, 17, 14, 14},
                                           // 108 ppi makes exact halves: 4.5 and 13.5.
                                           ScaleCase{108, 5, 4, 5}, ScaleCase{108, 15, 14, 14},
                                           ScaleCase{108, 25, 22, 23}, ScaleCase{144, 5, 6, 6},
                                           ScaleCase{96, -5, -4, -4}, ScaleCase{108, -5, -4, -5}));

TEST(ScaleRect, ScalesEachCoordinateOnItsOwn) {
    const ui::TScale scale(96);
    // Right edge 1033 would scale to 826; left and width on their own give 827.
    EXPECT_EQ(scale.Rect(QRect(781, 352, 252, 252)), QRect(625, 282, 202, 202));
}
