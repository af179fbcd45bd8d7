/*
 * Feeds vertex lists to IsRect and checks its answer and its four outputs. An accepted list gives
 * the smallest x and y with the width and height, whichever corner comes first and whichever way
 * round the corners run. A refused list leaves the outputs as the caller set them, so they mean
 * something only after true.
 */
#include "core/geometry/is_rect.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiln {
namespace {

using Points = std::vector<CVector2<double>>;

TEST(IsRect, AxisAlignedQuadrilateralsInEitherOrderAndDirection) {
    struct Case {
        const char* name;
        Points points;
        double x, y, w, h;
    };
    const Case cases[] = {
        {"horizontal side first", {{10, 20}, {50, 20}, {50, 80}, {10, 80}}, 10, 20, 40, 60},
        {"vertical side first", {{10, 20}, {10, 80}, {50, 80}, {50, 20}}, 10, 20, 40, 60},
        {"from the bottom-right corner", {{50, 80}, {10, 80}, {10, 20}, {50, 20}}, 10, 20, 40, 60},
        {"fractional", {{0.5, 1.25}, {0.5, 3.75}, {2.5, 3.75}, {2.5, 1.25}}, 0.5, 1.25, 2, 2.5},
    };
    for (const Case& c : cases) {
        // No expected value is -1, so an output that was never written fails the comparison.
        double x = -1, y = -1, w = -1, h = -1;
        ASSERT_TRUE(IsRect(c.points, &x, &y, &w, &h)) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
}

TEST(IsRect, AnythingElseIsNoRectangle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Coordinates are compared without tolerance, so 1e-9 in place of 0 is enough to refuse, and
    // the crossed list fails although it holds the four corners of a square.
    const Points cases[] = {
        {},
        {{0, 0}, {10, 0}, {10, 10}},                  // three vertices
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, // closed with a fifth
        {{0, 0}, {10, 1}, {11, 11}, {1, 10}},         // turned
        {{0, 0}, {10, 0}, {10, 10}, {1e-9, 10}},      // off by a hair
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},         // crossed
        {{nan, 0}, {nan, 10}, {10, 10}, {10, 0}},     // not a number
    };
    for (const Points& p : cases) {
        double x = 7, y = 7, w = 7, h = 7;
        EXPECT_FALSE(IsRect(p, &x, &y, &w, &h)) << p.size();
        EXPECT_EQ(x + y + w + h, 28) << "results untouched";
    }
}

} // namespace
} // namespace kiln
