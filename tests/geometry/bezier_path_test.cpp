// Bezier paths: commands and their flattening, step counts, the point-list builders with their
// corners, normals across segment joins, nearest-point queries and the transforms.
#include "core/geometry/bezier_path.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kiln {
namespace {

using P = CVector2<double>;

// A curved segment from (0, 0) to (100, 0) whose 5-chord length is exactly 100: both controls
// on the chord at 1/3 and 2/3, but not on the ends, so it is not linear.
CBezierPath StraightCurve() {
    CBezierPath path;
    path.AddC(100.0 / 3, 0, 200.0 / 3, 0, 100, 0);
    return path;
}

TEST(BezierPathTest, MoveAndLineFlatten) {
    CBezierPath path;
    path.AddM(10, 20);
    path.AddL(30, 20);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_TRUE(path.ManyParts());
    CPointList flat;
    path.ExportVertex(flat);
    EXPECT_EQ(flat, (CPointList{{10, 20}, {10, 20}, {30, 20}}));
    std::vector<CPointList> contours;
    path.ExportVertex(contours);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_TRUE(contours[0].empty());
    EXPECT_EQ(contours[1], (CPointList{{10, 20}, {30, 20}}));
}

TEST(BezierPathTest, CommandsPlaceTheirControls) {
    CBezierPath path(1, 2);
    path.AddV(5, 6, 7, 8);
    path.AddY(9, 10, 11, 12);
    path.AddC(13, 14, 15, 16, 17, 18);
    const CBezier* x = path.X(0);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ((std::array{x->p0, x->c1, x->c2, x->p3}), (std::array{1.0, 1.0, 5.0, 7.0}));
    EXPECT_EQ((std::array{path.Y(1)->p0, path.Y(1)->c1, path.Y(1)->c2, path.Y(1)->p3}),
              (std::array{8.0, 10.0, 12.0, 12.0}));
    EXPECT_EQ(path.X(2)->p0, 11.0);
    EXPECT_FALSE(path.ManyParts());
    EXPECT_EQ(path.X(-1), nullptr);
    EXPECT_EQ(path.Y(3), nullptr);
    double px, py;
    EXPECT_FALSE(path.GetPos(-1, 0.5, &px, &py));
    EXPECT_FALSE(path.GetPos(3, 0.5, &px, &py));
    EXPECT_TRUE(path.GetPos(2, 1.0, &px, &py));
    EXPECT_EQ(P(px, py), P(17, 18));
    EXPECT_EQ(path.PathRect(), NRECT(1, 2, 17, 17));
}

TEST(BezierPathTest, CurveFlattensByLengthAndQuality) {
    CBezierPath path = StraightCurve();
    EXPECT_NEAR(path.Length(0, 5), 100.0, 1e-9);
    CPointList flat;
    path.ExportVertex(flat);
    ASSERT_EQ(flat.size(), 11u); // the start and 10 steps
    EXPECT_EQ(flat.back(), P(100, 0));
    EXPECT_NEAR(flat[1].x, 10.0, 1e-9);

    path.SetSubdivQuality(1);
    flat.clear();
    path.ExportVertex(flat);
    EXPECT_EQ(flat.size(), 31u);
    // A copy starts at quality 0 again.
    const CBezierPath copy(path);
    EXPECT_EQ(copy.SubdivNum(0), 10);
}

TEST(BezierPathTest, StepCounts) {
    struct Case {
        double length;
        int plain, outline;
    } cases[] = {{100, 10, 10}, {45, 4, 4}, {39, 5, 3},  {35, 5, 3}, {29, 5, 5},
                 {16, 5, 3},    {14, 5, 7}, {4.5, 5, 7}, {3, 5, 1}};
    for (const Case& c : cases) {
        CBezierPath path;
        path.AddC(c.length / 3, 0, 2 * c.length / 3, 0, c.length, 0);
        EXPECT_EQ(path.SubdivNum(0), c.plain) << c.length;
        EXPECT_EQ(path.SubdivNum(0, 7), c.outline) << c.length;
    }
    // Absurd coordinates give a capped, finite flattening.
    CBezierPath huge;
    huge.AddC(1e300, 0, 2e300, 0, 3e300, 1);
    EXPECT_LE(huge.SubdivNum(0), 100000);
}

TEST(BezierPathTest, ShapeThroughItsPoints) {
    CBezierPath path;
    path.AddL(5, 5);
    path.CreateShape({{0, 0}, {10, 0}}, 1.0);
    EXPECT_EQ(path.Count(), 1); // under three points: unchanged

    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    path.CreateShape(square, 1.0);
    ASSERT_EQ(path.Count(), 4);
    EXPECT_EQ(path.MoveFlags(), std::vector<bool>(4, false));
    for (int i = 0; i < 4; i++) {
        double x, y;
        path.GetPos(i, 0.0, &x, &y);
        EXPECT_EQ(P(x, y), square[size_t(i)]);
        path.GetPos(i, 1.0, &x, &y);
        EXPECT_EQ(P(x, y), square[size_t((i + 1) % 4)]);
        EXPECT_FALSE(path.X(i)->IsLinear() && path.Y(i)->IsLinear());
    }
    // The first handle points along the diagonal from the last corner to the next one.
    EXPECT_NEAR(path.X(0)->c1, 0.7 * 50 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(path.Y(0)->c1, -0.7 * 50 / std::sqrt(2.0), 1e-9);
}

TEST(BezierPathTest, StrokeOfTwoPointsIsStraight) {
    CBezierPath path;
    path.CreateStroke({{0, 0}, {50, 20}}, 1.0);
    ASSERT_EQ(path.Count(), 1);
    CPointList flat;
    path.ExportVertex(flat);
    EXPECT_EQ(flat, (CPointList{{0, 0}, {50, 20}}));
}

TEST(BezierPathTest, StrokeCornersSharpenAndFlag) {
    CBezierPath path;
    std::vector<bool> corners;
    // A right angle: sharp (over 45 degrees) but not a flagged corner (under 110).
    path.CreateStroke2({{0, 0}, {100, 0}, {100, 100}}, 1.0, corners);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(corners, std::vector<bool>(3, false));
    EXPECT_EQ(path.X(0)->c2, 100.0); // no handle into the corner
    EXPECT_EQ(path.Y(0)->c2, 0.0);
    EXPECT_EQ(path.X(1)->c1, 100.0); // nor out of it
    EXPECT_EQ(path.Y(1)->c1, 0.0);
    // A U-turn is flagged (the invented neighbours past the ends turn back as well, so the
    // ends are flagged too).
    path.CreateStroke2({{0, 0}, {100, 0}, {0, 0}}, 1.0, corners);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_TRUE(corners[1]);
    // A gentle bend keeps its handles.
    path.CreateStroke2({{0, 0}, {100, 0}, {200, 20}, {300, 60}}, 1.0, corners);
    EXPECT_EQ(corners, std::vector<bool>(4, false));
    EXPECT_NE(path.Y(1)->c1, 0.0);
}

TEST(BezierPathTest, VerticalContinuesOnTheNextSegment) {
    CBezierPath path;
    path.AddL(100, 0);
    path.AddL(100, 100);
    double x, y;
    ASSERT_TRUE(path.Vertical(0, 0.5, 3.0, &x, &y));
    EXPECT_NEAR(x, 50.0, 1e-9);
    EXPECT_NEAR(y, 3.0, 1e-9); // the normal of a rightward line points down the page
    ASSERT_TRUE(path.Vertical(0, 1.0, 3.0, &x, &y));
    EXPECT_NEAR(x, 97.0, 1e-9); // the second segment's normal at its start
    EXPECT_NEAR(y, 0.0, 1e-9);
    // The end of the last segment, where a straight segment's curve turns back just beyond
    // t = 1: the normal still points to the same side as along the rest of it.
    ASSERT_TRUE(path.Vertical(1, 1.0, 3.0, &x, &y));
    EXPECT_NEAR(x, 97.0, 1e-9);
    EXPECT_NEAR(y, 100.0, 1e-9);
    EXPECT_FALSE(path.Vertical(2, 0.0, 3.0, &x, &y));
    EXPECT_FALSE(path.Vertical(-1, 0.0, 3.0, &x, &y));
}

TEST(BezierPathTest, NearestPoints) {
    CBezierPath path;
    int segment = -1;
    double t = -1;
    EXPECT_EQ(NearestPos(&path, 5, 5, &segment, &t), 0.0);
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(t, 0.0);

    path.AddL(100, 0);
    path.AddL(100, 100);
    EXPECT_NEAR(NearestPos(&path, 110, 50, &segment, &t), 10.0, 1e-9);
    EXPECT_EQ(segment, 1);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(NearestPos(&path, 30.2, -4, &segment, &t), 4.0, 0.01);
    EXPECT_EQ(segment, 0);

    CBezierPath curve; // a tone curve: x only grows
    curve.AddL(50, 80);
    curve.AddL(100, 100);
    EXPECT_NEAR(NearestPosX(&curve, 75, 0, &segment, &t), 0.0, 0.4);
    EXPECT_EQ(segment, 1);
    EXPECT_NEAR(t, 0.5, 0.01);
}

TEST(BezierPathTest, Transforms) {
    CBezierPath path;
    path.AddM(0, 0);
    path.AddL(10, 0);
    path.Move(5, 7);
    EXPECT_EQ(path.X(1)->p3, 15.0);
    EXPECT_EQ(path.Y(1)->c1, 7.0);
    path.Mul(2, -1);
    EXPECT_EQ(path.X(1)->p3, 30.0);
    EXPECT_EQ(path.Y(1)->p3, -7.0);
    path.MoveCenter(); // x values 10 x 4, 10, 10, 30, 30: mean 15
    EXPECT_EQ(path.X(0)->p0, -5.0);
    EXPECT_EQ(path.Y(0)->p0, 0.0);
    path.Rotate(std::acos(-1.0) / 2);
    EXPECT_NEAR(path.X(1)->p3, 0.0, 1e-9);
    EXPECT_NEAR(path.Y(1)->p3, 15.0, 1e-9);
}

TEST(BezierTest, LengthAndCatmullRomSegment) {
    CBezierPos pos{0, 0, 30, 30, 0, 40, 40, 40};
    EXPECT_EQ(BezierLength(&pos, 0), 0.0);
    EXPECT_NEAR(BezierLength(&pos, 1), 50.0, 1e-12);
    const P p0{0, 0}, p1{10, 0}, p2{20, 0}, p3{30, 0};
    CBezier x, y;
    PointsToBezier(&p0, &p1, &p2, &p3, &x, &y, 1.0 / 6);
    EXPECT_NEAR(x.c1, 10 + 20.0 / 6, 1e-12);
    EXPECT_NEAR(x.c2, 20 - 20.0 / 6, 1e-12);
    double lo, hi;
    x.GetRange(&lo, &hi);
    EXPECT_EQ(lo, 10.0);
    EXPECT_EQ(hi, 20.0);
}

} // namespace
} // namespace kiln
