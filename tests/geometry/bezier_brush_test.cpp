// Stroke outlines of Bezier brushes: side point counts and distances under per-vertex
// pressures and a pressure profile, the minimum ratio, clamping, refused pressure lists and
// segments outside the view, and the small pressure helpers.
#include "core/geometry/bezier_brush.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

// Distance of a point from the x axis, the centre line of the paths below.
double OffY(const CVector2<double>& p) {
    return std::fabs(p.y);
}

TEST(BezierBrushTest, ParallelSidesUnderFullPressure) {
    CBezierBrush brush;
    brush.AddL(50, 0);
    brush.AddL(100, 0);
    const int m0 = brush.SubdivNum(0, 3), m1 = brush.SubdivNum(1, 3);
    CPointList out;
    const int n = brush.ExportBrushPressure(&out, 5.0, 0.0, {1, 1, 1});
    ASSERT_EQ(n, 2 * (m0 + m1 + 1));
    ASSERT_EQ(int(out.size()), n);
    const int side = m0 + m1 + 1;
    for (int k = 0; k < n; k++) {
        EXPECT_NEAR(OffY(out[size_t(k)]), 5.0, 1e-9) << k;
        // Forward along one side (above the line), back along the other (below it).
        EXPECT_EQ(out[size_t(k)].y < 0, k < side) << k;
    }
    EXPECT_NEAR(out.front().x, 0.0, 1e-9);
    EXPECT_NEAR(out[size_t(side - 1)].x, 100.0, 1e-9);
    EXPECT_NEAR(out[size_t(side)].x, 100.0, 1e-9);
    EXPECT_NEAR(out.back().x, 0.0, 1e-9);
}

TEST(BezierBrushTest, MinimumRatioAndClamping) {
    CBezierBrush brush;
    brush.AddL(10, 0);
    CPointList out;
    ASSERT_GT(brush.ExportBrushPressure(&out, 4.0, 0.25, {0, 0}), 0);
    for (const auto& p : out) EXPECT_NEAR(OffY(p), 1.0, 1e-9);
    ASSERT_GT(brush.ExportBrushPressure(&out, 4.0, 0.25, {-3, 7}), 0);
    for (const auto& p : out) {
        EXPECT_GE(OffY(p), 1.0 - 1e-9);
        EXPECT_LE(OffY(p), 4.0 + 1e-9);
    }
}

TEST(BezierBrushTest, WrongPressureCountOrEmptyPathAnswersZero) {
    CBezierBrush brush;
    CPointList out{{1, 2}};
    EXPECT_EQ(brush.ExportBrushPressure(&out, 4.0, 0.0, {1}), 0);
    EXPECT_EQ(brush.ExportBrushPressure(&out, 4.0, 1.0, 1.0, 1.0), 0);
    brush.AddL(10, 0);
    brush.AddL(20, 0);
    EXPECT_EQ(brush.ExportBrushPressure(&out, 4.0, 0.0, {1, 1}), 0);
    EXPECT_EQ(brush.ExportBrushPressure(&out, 4.0, 0.0, {1, 1, 1, 1}), 0);
    EXPECT_EQ(out, (CPointList{{1, 2}}));
}

TEST(BezierBrushTest, SegmentOutsideTheViewTakesOneStep) {
    CBezierBrush brush(-100, -50);
    brush.AddL(-50, -50); // wholly above and left of the view
    brush.AddL(100, 100);
    const NRECT view(0, 0, 200, 200);
    brush.SetViewRect(&view);
    const int m1 = brush.SubdivNum(1, 3);
    CPointList out;
    const int n = brush.ExportBrushPressure(&out, 2.0, 0.0, {1, 1, 1});
    // First side: the outside segment's start, then the inside segment; second side: the
    // inside segment back, then the outside segment's two ends.
    ASSERT_EQ(n, 2 * (m1 + 2));
    EXPECT_NEAR(out[0].x, -100.0, 1e-9);
    EXPECT_NEAR(out[0].y, -52.0, 1e-9);
    EXPECT_NEAR(out.back().x, -100.0, 1e-9);
    EXPECT_NEAR(out.back().y, -48.0, 1e-9);
}

TEST(BezierBrushTest, PressureProfile) {
    CBezierBrush brush;
    brush.AddL(100, 0);
    CPointList out;
    const int n = brush.ExportBrushPressure(&out, 10.0, 0.0, 1.0, 0.0);
    const int side = brush.SubdivNum(0) + 1;
    ASSERT_EQ(n, 2 * side);
    EXPECT_NEAR(OffY(out.front()), 0.0, 1e-9);
    EXPECT_NEAR(OffY(out[size_t(side / 2)]), 10.0, 1e-9); // half way
    EXPECT_NEAR(OffY(out[size_t(side - 1)]), 0.0, 1e-9);
}

TEST(BezierBrushTest, PressureHelpers) {
    EXPECT_DOUBLE_EQ(CBezierBrush::Pressure(0, 0.5, 1, 1.0, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(CBezierBrush::Pressure(3, 0.0, 2, 1.0, 0.0), 1.0); // clamped
    EXPECT_DOUBLE_EQ(CBezierBrush::PressureM(1, 0.0, 2, 0.2, 0.9, 0.4), 0.9);
    EXPECT_DOUBLE_EQ(CBezierBrush::PressureM(0, 0.5, 2, 0.2, 0.9, 0.4), 0.55);
    EXPECT_DOUBLE_EQ(CBezierBrush::PressureM(1, 1.0, 2, 0.2, 0.9, 0.4), 0.4);
    EXPECT_DOUBLE_EQ(CBezierBrush::Pressure2(0.25, 0.0, 2.0), 0.5);
    EXPECT_DOUBLE_EQ(CBezierBrush::Pressure2(0.75, 0.0, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(CBezierBrush::BrushWidth(10.0, 0.0, 0.3), 3.0);
    EXPECT_DOUBLE_EQ(CBezierBrush::BrushWidth(10.0, 0.5, 0.3), 6.5);
}

} // namespace
} // namespace kiln
