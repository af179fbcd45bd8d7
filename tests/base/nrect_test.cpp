/*
 * Checks integer and floating-point rectangles through table-driven cases: union, intersection,
 * containment, grid alignment, clipping, fitting a source into a box, and the bounds of a rotated
 * rectangle. Integer rectangles are half open, so x + width is the first column outside. A null
 * rectangle means no area at all and is kept apart from one that merely has a zero side.
 */
#include "core/base/frect.h"
#include "core/base/nrect.h"
#include "core/base/rect_fit.h"
#include "nrect_printer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <numbers>

namespace kiln {
namespace {

TEST(NrectTest, UnionIgnoresNullAndGrowsToCoverBoth) {
    NRECT r;
    r.Add(NRECT(5, 5, 2, 2));
    EXPECT_EQ(r, NRECT(5, 5, 2, 2));
    r.Add(NRECT());
    EXPECT_EQ(r, NRECT(5, 5, 2, 2));
    // The union spans x from -1 to 7 and y from 5 to 12, which gives 8 by 7.
    r.Add(NRECT(-1, 8, 1, 4));
    EXPECT_EQ(r, NRECT(-1, 5, 8, 7));
    // A point counts as one unit in size: y now runs from 5 to 21, so the height becomes 16.
    r.Add(0, 20);
    EXPECT_EQ(r, NRECT(-1, 5, 8, 16));
}

TEST(NrectTest, Intersection) {
    struct Case {
        NRECT a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {}},             // touching
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},  // overlapping corner
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},    // b inside a
        {{2, 2, 3, 3}, {0, 0, 10, 10}, {2, 2, 3, 3}},    // a inside b
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {}},            // apart
        {{0, 0, 10, 10}, {-5, 3, 30, 2}, {0, 3, 10, 2}}, // crossing
    };
    for (const Case& c : cases) {
        // Starting from sevens shows a field that GetAnd leaves unwritten, above all when the
        // result is null.
        NRECT r(7, 7, 7, 7);
        r.GetAnd(c.a, c.b);
        EXPECT_EQ(r, c.expected) << "a=" << testing::PrintToString(c.a)
                                 << " b=" << testing::PrintToString(c.b);
    }
}

TEST(NrectTest, IntersectionWithItselfAsOperand) {
    NRECT r(0, 0, 10, 10);
    // The target is also an operand, so GetAnd must not overwrite a field of r that it still has
    // to read.
    r.GetAnd(r, NRECT(5, 5, 10, 10));
    EXPECT_EQ(r, NRECT(5, 5, 5, 5));
    NRECT s(5, 5, 10, 10);
    s.GetAnd(NRECT(0, 0, 10, 10), s);
    EXPECT_EQ(s, NRECT(5, 5, 5, 5));
}

TEST(NrectTest, InsideCountsLeftAndTopEdgesOnly) {
    const NRECT r(0, 0, 10, 10);
    EXPECT_TRUE(r.Inside(0, 0));
    EXPECT_TRUE(r.Inside(9, 9));
    EXPECT_FALSE(r.Inside(10, 5));
    EXPECT_FALSE(r.Inside(5, 10));
    EXPECT_FALSE(r.Inside(-1, 5));
    // A contained rectangle may end exactly on the outer edge: 5 + 5 = 10 passes, 5 + 6 = 11 does
    // not.
    EXPECT_TRUE(r.Inside(NRECT(5, 5, 5, 5)));
    EXPECT_FALSE(r.Inside(NRECT(5, 5, 6, 5)));
}

TEST(NrectTest, OutsideOnlyWhenNeitherSpanMeets) {
    const NRECT r(0, 0, 10, 10);
    EXPECT_TRUE(r.Outside(NRECT(20, 20, 5, 5)));
    EXPECT_FALSE(r.Outside(NRECT(20, 5, 5, 5)));  // y spans meet
    EXPECT_FALSE(r.Outside(NRECT(-5, 20, 5, 5))); // ends exactly at x: meets
    EXPECT_TRUE(r.Outside(NRECT(-6, 20, 5, 5)));
}

TEST(NrectTest, HitTestAgainstAnAreaAtTheOrigin) {
    // From -5 a size of 6 ends at 1 and covers the pixel at 0, while a size of 5 ends at 0 and
    // covers nothing of the area.
    EXPECT_TRUE(NRECT(-5, -5, 6, 6).HitTest(10, 10));
    EXPECT_FALSE(NRECT(-5, -5, 5, 5).HitTest(10, 10));
    EXPECT_FALSE(NRECT(10, 0, 5, 5).HitTest(10, 10));
}

TEST(NrectTest, Align) {
    struct Case {
        NRECT in;
        int nx, ny;
        NRECT expected;
    };
    // The start rounds down and the end rounds up: x from -1 to 1 on a grid of 128 becomes -128 to
    // 128, width 256. A zero side stays zero.
    const Case cases[] = {
        {{-1, 130, 2, 1}, 128, 128, {-128, 128, 256, 128}}, {{}, 128, 128, {}},
        {{0, 0, 5, 0}, 128, 128, {0, 0, 128, 0}},           {{0, 0, 128, 128}, 128, 128, {0, 0, 128, 128}},
        {{-129, -1, 1, 1}, 128, 64, {-256, -64, 128, 64}},  {{3, 5, 10, 10}, 4, 8, {0, 0, 16, 16}},
    };
    for (const Case& c : cases) {
        NRECT r = c.in;
        r.Align(c.nx, c.ny);
        EXPECT_EQ(r, c.expected) << testing::PrintToString(c.in);
    }
}

TEST(NrectTest, PositionAndSizeAlignment) {
    // Rounding goes towards minus infinity, where plain integer division would give -4.
    EXPECT_EQ(RectPosAlign(-5, 4), -8);
    EXPECT_EQ(RectPosAlign(5, 4), 4);
    EXPECT_EQ(RectPosAlign(-8, 4), -8);
    // INT_MIN is already a multiple of 128, so aligning it must not step below the int range.
    EXPECT_EQ(RectPosAlign(INT_MIN, 128), INT_MIN);
    EXPECT_EQ(RectSizeAlign(5, 4), 8);
    EXPECT_EQ(RectSizeAlign(8, 4), 8);
    EXPECT_EQ(RectSizeAlign(0, 4), 0);
}

TEST(NrectTest, ClipExtendDiv) {
    NRECT r(-10, 20, 50, 200);
    r.Clip(100, 100);
    // The spans -10 to 40 and 20 to 220 are cut to 0 to 40 and 20 to 100.
    EXPECT_EQ(r, NRECT(0, 20, 40, 80));
    r.Set(120, 0, 10, 10);
    r.Clip(100, 100);
    EXPECT_EQ(r, NRECT(120, 0, 0, 10)); // empty, yet not null
    EXPECT_FALSE(r.IsNull());

    r.SetNull();
    r.Extend(2, 3);
    EXPECT_TRUE(r.IsNull());
    // One nonzero side is enough to make the rectangle not null, so Extend grows it.
    r.Set(0, 0, 0, 1);
    r.Extend(2, 3);
    EXPECT_EQ(r, NRECT(-2, -3, 4, 7));

    r.Set(-3, 3, 5, 5);
    r.Div(2);
    // Division truncates towards zero: -3 / 2 is -1 and 5 / 2 is 2.
    EXPECT_EQ(r, NRECT(-1, 1, 2, 2));

    r.SetMargin(0, 0, 10, 10, 2);
    EXPECT_EQ(r, NRECT(2, 2, 6, 6));
    EXPECT_TRUE(NRECT(0, 0, 6, 4).Same(6, 4));
    EXPECT_FALSE(NRECT(1, 0, 6, 4).Same(6, 4));
}

TEST(NrectTest, FitRect) {
    struct Case {
        int boxW, boxH, srcW, srcH;
        NRECT expected;
    };
    // The side that is not limiting is scaled and truncated, as in 100 * 100 / 300 = 33.
    const Case cases[] = {
        {100, 100, 200, 100, {0, 0, 100, 50}},  {100, 100, 100, 200, {0, 0, 50, 100}},
        {100, 100, 30, 30, {0, 0, 100, 100}},   // equal aspects fit to the width
        {100, 100, 50, 0, {0, 0, 100, 100}},    // height 0 counts as square
        {200, 100, 100, 100, {0, 0, 100, 100}}, // wide box, square source
        {100, 200, 300, 100, {0, 0, 100, 33}},  // tall box, wide source
        {0, 100, 0, 10, {0, 0, 0, 0}},          // 0 / 0 does not become garbage
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitRect(c.boxW, c.boxH, c.srcW, c.srcH), c.expected)
            << c.boxW << "x" << c.boxH << " <- " << c.srcW << "x" << c.srcH;
    }
}

TEST(NrectTest, MinRotRect) {
    // Values that no result can have reveal an output that was not written.
    double w = -1, h = -1;
    MinRotRect(NRECT(7, 7, 10, 20), 0, &w, &h);
    EXPECT_DOUBLE_EQ(w, 10);
    EXPECT_DOUBLE_EQ(h, 20);
    MinRotRect(NRECT(0, 0, 10, 20), std::numbers::pi / 2, &w, &h);
    // The cosine of a rounded pi / 2 is not exactly zero, hence the tolerance.
    EXPECT_NEAR(w, 20, 1e-9);
    EXPECT_NEAR(h, 10, 1e-9);
    MinRotRect(NRECT(0, 0, 10, 10), std::numbers::pi / 4, &w, &h);
    // Each side is 10 cos 45° + 10 sin 45°, about 14.14.
    EXPECT_NEAR(w, 10 * std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(h, 10 * std::numbers::sqrt2, 1e-9);
}

TEST(FrectTest, GrowsPointByPoint) {
    FRECT f;
    EXPECT_TRUE(f.IsNull());
    f.Add(3, 4);
    // A single point has zero size here, unlike in the integer rectangle, where it covers one
    // unit.
    EXPECT_EQ((std::array{f.x, f.y, f.width, f.height}), (std::array{3.0, 4.0, 0.0, 0.0}));
    f.Add(1, 6);
    EXPECT_EQ((std::array{f.x, f.y, f.width, f.height}), (std::array{1.0, 4.0, 2.0, 2.0}));
    f.Add(5, 0);
    EXPECT_EQ((std::array{f.x, f.y, f.width, f.height}), (std::array{1.0, 0.0, 4.0, 6.0}));
    f.SetNull();
    EXPECT_TRUE(f.IsNull());
}

} // namespace
} // namespace kiln
