/*
 * Checks the spline that turns a list of stroke points into a denser one, from the steps of one
 * span up to the whole stroke. SubdivNum sets the number of steps from a span's length, Interp
 * blends four neighbouring values, and the CreateStroke results show both at work. The two GetPos
 * functions are compared at the end of the list, where the fourth neighbour is missing.
 */
#include "core/geometry/catmull_rom.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

using V = CVector2<double>;

TEST(CatmullRom, TwoPointsTenApartGiveSixPointsOnTheSegment) {
    CPointList out;
    CCatmullRom::CreateStroke({{3, 4}, {9, 12}}, out); // 10 pixels apart
    // A length of 10 gives 5 steps, so 6 points with the start. With the end points repeated as
    // neighbours, t = 0.2 gives (10 x 0.2 + 30 x 0.04 - 20 x 0.008) / 2 = 1.52, so the spacing is
    // tighter at both ends.
    const double expected[] = {0, 1.52, 3.76, 6.24, 8.48, 10};
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, 3 + expected[i] * 0.6, 1e-9) << i;
        EXPECT_NEAR(out[i].y, 4 + expected[i] * 0.8, 1e-9) << i;
    }
}

TEST(CatmullRom, StrokeEndsAndDegenerateInput) {
    // The stale point shows that the output is replaced, not appended to, even when there is no
    // span to draw.
    CPointList out{{1, 1}};
    CCatmullRom::CreateStroke({}, out);
    EXPECT_TRUE(out.empty());
    CCatmullRom::CreateStroke({{5, 5}}, out);
    EXPECT_TRUE(out.empty());
    CCatmullRom::CreateStroke({{5, 5}, {5, 5}}, out); // a span of length 0 adds nothing
    EXPECT_EQ(out, (CPointList{{5, 5}}));
}

TEST(CatmullRom, StrokePassesThroughEveryPointAndStaysOnALine) {
    const CPointList collinear{{0, 0}, {40, 20}, {100, 50}};
    CPointList out;
    CCatmullRom::CreateStroke(collinear, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), collinear.front());
    EXPECT_EQ(out.back(), collinear.back());
    // Exact equality: a span has to land on its end points without rounding error.
    EXPECT_NE(std::find(out.begin(), out.end(), collinear[1]), out.end());
    for (const V& p : out) EXPECT_NEAR(p.y, p.x * 0.5, 1e-9);

    const CPointList bent{{0, 0}, {50, 80}, {100, 0}, {160, 40}};
    CCatmullRom::CreateStroke(bent, out);
    for (const V& p : bent) EXPECT_NE(std::find(out.begin(), out.end(), p), out.end());
}

TEST(CatmullRom, StepCounts) {
    // The divisor changes with length: 31 / 5 gives 6 but 30 / 2 gives 15, so a slightly longer
    // span can get fewer steps. From 2 to 15 the count is 5, below 2 it is 1.
    const struct {
        double length;
        int steps;
    } cases[] = {{100, 20}, {31, 6}, {30, 15}, {20, 10}, {15.5, 7},
                 {15, 5},   {2, 5},  {1.9, 1}, {1, 1},   {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(CCatmullRom::SubdivNum(c.length), c.steps) << c.length;
    EXPECT_EQ(CCatmullRom::SubdivNum(1e300), 100000); // a damaged length asks for no more
}

TEST(CatmullRom, ClampedAndPredictedNeighbours) {
    EXPECT_DOUBLE_EQ(CCatmullRom::Interp(0, 0, 10, 10, 0.5), 5);
    EXPECT_DOUBLE_EQ(CCatmullRom::Interp(0, 1, 2, 3, 0.25), 1.25); // evenly spaced stays linear
    const CPointList points{{0, 0}, {10, 0}, {20, 10}};
    double x, y, px, py;
    CCatmullRom::GetPosClamp(points, 1, 0, &x, &y);
    EXPECT_EQ(V(x, y), points[1]);
    CCatmullRom::GetPosClamp(points, 1, 1, &x, &y);
    EXPECT_EQ(V(x, y), points[2]);
    // Past the last point the clamped neighbour repeats it, the predicted one continues the bend.
    CCatmullRom::GetPosClamp(points, 1, 0.5, &x, &y);
    CCatmullRom::GetPosPredict(points, 1, 0.5, &px, &py);
    // Index 3 is one past the last point.
    const V clampNext = points[2], predictNext = PredictPoint(points, 3);
    const V expectedClamp = CCatmullRom::Interp(points[0], points[1], points[2], clampNext, 0.5);
    const V expectedPredict = CCatmullRom::Interp(points[0], points[1], points[2], predictNext, 0.5);
    EXPECT_EQ(V(x, y), expectedClamp);
    EXPECT_EQ(V(px, py), expectedPredict);
    EXPECT_NE(expectedClamp, expectedPredict);
}

} // namespace
} // namespace kiln
