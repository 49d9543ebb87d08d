/*
 * Checks two helpers against tables of expected results: a count right-aligned with an optional
 * suffix, and a percentage made from correct answers and questions.
 */
#include "quiz/score_format.h"

#include <gtest/gtest.h>

using quiz::FormatCount;
using quiz::SuccessRate;

TEST(FormatCount, RightAlignsInFiveColumns) {
    struct Case {
        int n;
        std::string suffix, text;
    };
    // A suffix takes one of the five columns: 99 gets three blanks, 99% only two.
    const Case cases[] = {
        {0, "", "    0"},   {7, "", "    7"},    {9, "", "    9"},
        {10, "", "   10"},  {99, "", "   99"},   {9, "%", "   9%"},
        {10, "%", "  10%"}, {99, "%", "  99%"},  {15, "", "   15"},
        {100, "", "  100"}, {999, "", "  999"},  {7, "%", "   7%"},
        {57, "%", "  57%"}, {100, "%", " 100%"}, {1000, "", "  1000"},
        {-3, "", "    -3"}, // wider, as the rule gives
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCount(c.n, c.suffix), c.text) << c.n << c.suffix;
}

TEST(SuccessRate, DividesFirstAndRoundsTiesToEven) {
    struct Case {
        int correct, questions, rate;
    };
    // For 23 of 40, dividing first lands just below 57.5, hence 57; multiplying first would give
    // an exact tie and 58.
    const Case cases[] = {
        {23, 40, 57}, // 57.49999999999999
        {5, 40, 12},  // exactly 12.5
        {1, 8, 12},   {3, 8, 38}, {0, 1, 0}, {15, 15, 100}, {2, 3, 67}, {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuccessRate(c.correct, c.questions), c.rate) << c.correct << "/" << c.questions;
}
