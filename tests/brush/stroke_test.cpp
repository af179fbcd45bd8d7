#include "core/base/random.h"
#include "core/brush/stroke.h"
#include "core/geometry/vector2.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kiln {
namespace {

TStrokePoint Sample(double x, double y, double pressure = 0.5, uint64_t tick = 0) {
    TStrokePoint p;
    InitStrokePoint(p, x, y, pressure, 0.25, tick);
    return p;
}

// A stroke of n points one pixel apart along x, each sampled at tick 1000.
CStroke Line(int n, double pressure = 0.5) {
    CStroke s;
    for (int i = 0; i < n; ++i) s.points.push_back(Sample(i, 0, pressure, 1000));
    return s;
}

std::vector<double> Pressures(const CStroke& s) {
    std::vector<double> out;
    for (const TStrokePoint& p : s.points) out.push_back(p.pressure);
    return out;
}

TEST(Stroke, FirstSampleIsRepeatedSevenTimesOnlyOnRequest) {
    CStroke tap, plain;
    TStrokePoint p = Sample(3, 4);
    EXPECT_TRUE(tap.Add(p, 1.0, false, true));
    EXPECT_EQ(tap.Count(), 7);
    for (const TStrokePoint& q : tap.points) EXPECT_EQ(q.x, 3);
    EXPECT_TRUE(plain.Add(p, 1.0, false, false));
    EXPECT_EQ(plain.Count(), 1);
}

TEST(Stroke, MovingAverageWindowHoldsCorrectionPlusOne) {
    CStroke s;
    s.correction = 3;
    std::vector<double> xs;
    for (double x : {0.0, 8.0, 16.0, 24.0}) {
        TStrokePoint p = Sample(x, 0, x / 32);
        p.altitude = -0.5;
        ASSERT_TRUE(s.Add(p, 1.0, false, false));
        xs.push_back(p.x);
        EXPECT_EQ(s.lastInput.x, x) << "the raw sample is kept";
    }
    // Over 3 copies, then 3 copies and the second, then the newest 4.
    EXPECT_EQ(xs, (std::vector<double>{0, 2, 6, 12}));
    EXPECT_DOUBLE_EQ(s.points[3].pressure, 12.0 / 32);
    EXPECT_EQ(s.points[3].altitude, -0.5) << "fields other than x, y and pressure are not averaged";
}

// A negative length (the brush's "use the global setting") must not empty the window and
// average over nothing.
TEST(Stroke, NegativeCorrectionLeavesSamplesAsTheyCame) {
    CStroke s;
    s.correction = -1;
    for (double x : {5.0, 9.0}) {
        TStrokePoint p = Sample(x, 1);
        ASSERT_TRUE(s.Add(p, 1.0, false, false));
        EXPECT_EQ(p.x, x);
    }
}

// A brush file can carry any length: the window is bounded instead of exhausting memory.
TEST(Stroke, HugeCorrectionIsBounded) {
    CStroke s;
    s.correction = std::numeric_limits<int32_t>::max();
    TStrokePoint first = Sample(0, 0), second = Sample(1001, 0);
    ASSERT_TRUE(s.Add(first, 1.0, false, false));
    ASSERT_TRUE(s.Add(second, 1.0, false, false));
    EXPECT_DOUBLE_EQ(second.x, 1.0) << "1000 copies of the first sample and the second";
}

TEST(Stroke, RepeatedPositionIsDroppedUnlessDuplicatesAreKept) {
    for (bool keep : {false, true}) {
        CStroke s;
        s.keepDuplicates = keep;
        TStrokePoint a = Sample(2, 2), b = Sample(2, 2, 0.9);
        s.Add(a, 1.0, false, false);
        EXPECT_EQ(s.Add(b, 1.0, false, false), keep);
        EXPECT_EQ(s.Count(), keep ? 2 : 1);
    }
}

TEST(Stroke, QuickCloseSampleIsDroppedFromTheEighthPointOn) {
    CFakeTick clock(0);
    struct Case {
        int points;
        bool force;
        uint64_t lastTick; // the newest point's time; the clock reads 20 ms later
        bool kept;
    } cases[] = {
        {8, false, 1000, false},
        {8, true, 1000, true},
        {7, false, 1000, true},
        {8, false, 0xfffffff0, false}, // the 32-bit tick wraps between the two samples
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, force " << c.force);
        CStroke s = Line(c.points);
        s.points.back().tick = c.lastTick;
        clock.Set(uint32_t(c.lastTick + 20));
        // One pixel away at zoom 2: two window pixels, below the 5 of minDistance.
        TStrokePoint p = Sample(c.points - 1, 1);
        EXPECT_EQ(s.Add(p, 2.0, c.force, false), c.kept);
        EXPECT_EQ(s.Count(), c.points + (c.kept ? 1 : 0));
    }
    // Far enough, or late enough, and the sample stays.
    CStroke s = Line(8);
    clock.Set(1020);
    TStrokePoint far = Sample(7, 3, 0.5, 1020);
    EXPECT_TRUE(s.Add(far, 2.0, false, false));
    clock.Set(1000 + 20 + 50);
    TStrokePoint late = Sample(7, 3.5);
    EXPECT_TRUE(s.Add(late, 2.0, false, false));
}

// A sample that is not a number would poison the average and give the dab loop an endless or
// undefined step: it is refused and leaves the stroke as it was.
TEST(Stroke, NonFiniteSampleIsRefusedWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    CStroke s;
    s.correction = 2;
    TStrokePoint first = Sample(1, 1);
    ASSERT_TRUE(s.Add(first, 1.0, false, false));
    for (TStrokePoint bad : {Sample(nan, 1), Sample(1, inf), Sample(4, 4, nan), Sample(-inf, 0)}) {
        EXPECT_FALSE(s.Add(bad, 1.0, true, false));
        EXPECT_EQ(s.Count(), 1);
        EXPECT_EQ(s.lastInput.x, 1);
    }
    TStrokePoint next = Sample(4, 1);
    ASSERT_TRUE(s.Add(next, 1.0, true, false));
    EXPECT_DOUBLE_EQ(next.x, 2.0) << "the window still holds only finite samples";
}

TEST(Stroke, InterpolationMeetsTheSegmentEndsInBothForms) {
    CStroke s;
    const double samples[][3] = {{0, 0, 0.1}, {10, 0, 0.3}, {20, 10, 0.5}, {25, 30, 0.9}};
    for (const auto& q : samples) s.points.push_back(Sample(q[0], q[1], q[2]));
    using Form = bool (CStroke::*)(int, double, double*, double*, double*, double*) const;
    for (Form form : {&CStroke::GetInterpolateLinear, &CStroke::GetInterpolateBezier,
                      &CStroke::GetInterpolateCatmullRom}) {
        double x, y, p, len;
        EXPECT_TRUE((s.*form)(1, 0.0, &x, &y, &p, &len));
        EXPECT_DOUBLE_EQ(x, 10);
        EXPECT_DOUBLE_EQ(y, 0);
        EXPECT_DOUBLE_EQ(p, 0.3);
        EXPECT_DOUBLE_EQ(len, std::sqrt(200.0));
        EXPECT_TRUE((s.*form)(1, 1.0, &x, &y, &p, &len));
        EXPECT_DOUBLE_EQ(x, 20);
        EXPECT_DOUBLE_EQ(y, 10);
        EXPECT_DOUBLE_EQ(p, 0.5);
        for (double t : {0.0, 1.0}) {
            EXPECT_TRUE((s.*form)(3, t, &x, &y, &p, &len));
            EXPECT_EQ(std::tuple(x, y, len), std::tuple(25.0, 30.0, 0.0))
                << "the last index repeats the last point";
        }
    }
    // The curve leaves the straight line between the ends, bending with its neighbours.
    double lx, ly, bx, by, p, len;
    s.GetInterpolateLinear(1, 0.5, &lx, &ly, &p, &len);
    s.GetInterpolateBezier(1, 0.5, &bx, &by, &p, &len);
    EXPECT_DOUBLE_EQ(p, 0.4);
    EXPECT_NE(std::tuple(lx, ly), std::tuple(bx, by));
    s.bezier = false;
    double x, y;
    s.GetInterpolate(1, 0.5, &x, &y, &p, &len);
    EXPECT_EQ(std::tuple(x, y), std::tuple(lx, ly));
}

TEST(Stroke, EmptyStrokeAnswersWithoutReadingPoints) {
    CStroke s;
    double x = -1, y, p, len;
    EXPECT_FALSE(s.GetInterpolate(0, 0.5, &x, &y, &p, &len));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(s.GetClampPosP(3), nullptr);
    EXPECT_EQ(s.GetClampPos(3).x, 0);
    s.SetAverage3(0);
    s.SetAverage3();
    s.SetIriNukiRand();
    EXPECT_EQ(s.GetPredictPos(5).x, 0);
}

TEST(Stroke, ThreePointAverage) {
    CStroke s;
    for (double x : {0.0, 3.0, 9.0}) s.points.push_back(Sample(x, 0));
    CStroke whole = s;
    whole.SetAverage3();
    EXPECT_EQ(whole.points[0].x, 1); // the ends average with themselves twice
    EXPECT_EQ(whole.points[1].x, 4);
    EXPECT_EQ(whole.points[2].x, 7);
    // Point by point, an averaged point feeds its neighbour's average.
    s.SetAverage3(0);
    s.SetAverage3(1);
    EXPECT_EQ(s.points[1].x, (1.0 + 3 + 9) / 3);
    EXPECT_EQ(s.GetAverage3(2).x, (s.points[1].x + 9 + 9) / 3);
    EXPECT_EQ(s.GetAverage3(99).x, 9) << "all three indexes clamp to the last point";
    CStroke one = Line(1, 0.7);
    one.SetAverage3();
    EXPECT_EQ(Pressures(one), std::vector<double>{0.7});
}

TEST(Stroke, TaperRisesAndFallsOverFortyPercent) {
    CStroke s = Line(10, 0.8);
    s.SetIriNuki();
    const std::vector<double> expected{0, .2, .4, .6, .8, .8, .8, .6, .4, 0};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(s.points[i].pressure, expected[i], 1e-12) << i;
    CStroke four = Line(4, 0.8);
    four.SetIriNuki();
    EXPECT_EQ(Pressures(four), std::vector<double>(4, 0.8));
}

TEST(Stroke, RandomTaperKeepsTheEndsLight) {
    NSrand(7);
    CStroke s = Line(30);
    s.SetIriNukiRand();
    for (int i = 0; i < 30; ++i) {
        const bool end = i < 2 || i >= 28;
        EXPECT_GE(s.points[i].pressure, end ? 0.2 : 0.3) << i;
        EXPECT_LE(s.points[i].pressure, end ? 0.5 : 1.0) << i;
    }
}

TEST(Stroke, PredictionFollowsTheCurvature) {
    CStroke straight;
    const double samples[][2] = {{0, 0.2}, {1, 0.5}, {2, 0.8}};
    for (const auto& q : samples) straight.points.push_back(Sample(q[0], 0, q[1], uint64_t(10 * q[0])));
    const TStrokePoint ahead = straight.GetPredictPos(4);
    EXPECT_DOUBLE_EQ(ahead.x, 2.8);
    EXPECT_DOUBLE_EQ(ahead.y, 0);
    EXPECT_EQ(ahead.pressure, 1.0) << "0.8 + 2 x 0.3 clamped";
    EXPECT_EQ(ahead.tick, 40u);
    EXPECT_DOUBLE_EQ(straight.GetPredictPos(-1).x, -0.4);
    EXPECT_EQ(straight.GetPredictPos(1).x, 1);

    // A right turn keeps turning: from heading +x then +y, the next step heads -x.
    CStroke turning;
    for (const auto& q : {CVector2<double>{0, 0}, {1, 0}, {1, 1}}) turning.points.push_back(Sample(q.x, q.y));
    const TStrokePoint next = turning.GetPredictPos(3);
    EXPECT_NEAR(next.x, 0.6, 1e-12);
    EXPECT_NEAR(next.y, 1.0, 1e-12);
    CStroke two = Line(2);
    EXPECT_EQ(two.GetPredictPos(9).x, 1);
    EXPECT_EQ(two.GetPredictPos(-9).x, 0);
}

TEST(Stroke, CutNearPointKeepsEndsAndFarPoints) {
    CStroke s;
    for (double x : {0.0, 1.0, 2.5, 3.0, 6.0, 6.5}) s.points.push_back(Sample(x, 0));
    s.CutNearPoint(2.0);
    std::vector<double> xs;
    for (const TStrokePoint& p : s.points) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{0, 2.5, 6, 6.5}));
}

TEST(Stroke, ClearKeepsSettingsAndCopyTakesPointsAndSettings) {
    CStroke s;
    s.correction = 4;
    s.bezier = false;
    TStrokePoint p = Sample(1, 2);
    s.Add(p, 1.0, false, true);
    s.paintedRect.Set(0, 0, 5, 5);
    CStroke copy;
    copy.Copy(&s);
    EXPECT_EQ(copy.Count(), 7);
    EXPECT_EQ(copy.correction, 4);
    EXPECT_FALSE(copy.bezier);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.paintedRect.IsNull());
    EXPECT_EQ(s.correction, 4);
    EXPECT_EQ(s.lastInput.x, 1);
    // The cleared window starts afresh: the next first sample is averaged with itself only.
    TStrokePoint q = Sample(9, 9);
    s.Add(q, 1.0, false, false);
    EXPECT_EQ(q.x, 9);
}

TEST(StrokePoint, ForceClampsEveryRange) {
    TStrokePoint p{1, 2, 1.5, -0.5, -3, 2, 7};
    ForceStrokePoint(p);
    EXPECT_EQ(p.pressure, 1);
    EXPECT_EQ(p.twist, 0);
    EXPECT_EQ(p.altitude, -1);
    EXPECT_EQ(p.azimuth, 1);
    TStrokePoint sum = p;
    AddStrokePoint(sum, p);
    EXPECT_EQ(sum.tick, 14u);
    EXPECT_EQ(sum.x, 2);
}

} // namespace
// The cells the end of a stroke visits: every cell within the margin of a drawn rectangle, each
// once, in rows, none left of or above the page; none at all once paintedRect grew without
// AddPainted, as then a drawn cell could be missing.
TEST(Stroke, PaintedCellsCoverWhatWasDrawnWithItsMargin) {
    CStroke s;
    s.AddPainted(NRECT(120, 10, 20, 20));  // across the first column boundary
    s.AddPainted(NRECT(125, 12, 4, 4));    // again in the same cells
    s.AddPainted(NRECT(-30, 300, 10, 10)); // left of the page, margin included
    s.AddPainted(NRECT(250, 250, 3, 3));   // its margin reaches the cells right of and below it
    const std::vector<NRECT> expected = {NRECT(0, 0, 128, 128),     NRECT(128, 0, 128, 128),
                                         NRECT(128, 128, 128, 128), NRECT(256, 128, 128, 128),
                                         NRECT(128, 256, 128, 128), NRECT(256, 256, 128, 128)};
    EXPECT_EQ(s.PaintedCells(8), expected);
    s.paintedRect.Add(NRECT(600, 600, 1, 1));
    EXPECT_TRUE(s.PaintedCells(8).empty());
    s.Clear();
    EXPECT_TRUE(s.PaintedCells(8).empty());
}

} // namespace kiln
