/*
 * Checks line geometry (crossings, perpendicular foot, the range between the ends, a distance
 * rate) and helpers that work on lists of points, with results simple enough to verify by hand.
 * Directions are meant as on screen, with y growing downwards. Output arguments are preset in
 * several tests to see whether a call that finds nothing writes to them. Out-of-range indices and
 * empty lists have defined results, which are pinned here too.
 */
#include "core/geometry/line.h"
#include "core/geometry/point_list.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using V = CVector2<double>;

TEST(LineTest, CrossingOfDiagonalAndAxisLines) {
    struct Case {
        CLine a, b;
        V expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 10, 10, 0}, {5, 5}}, // two diagonals
        {{0, 3, 10, 3}, {4, -1, 4, 9}, {4, 3}},   // horizontal and vertical: the corner exactly
        {{4, -1, 4, 9}, {0, 3, 10, 3}, {4, 3}},   // vertical and horizontal
        {{0, 3, 10, 3}, {0, 0, 2, 4}, {1.5, 3}},  // horizontal and diagonal
        {{2, 0, 2, 5}, {0, 0, 4, 2}, {2, 1}},     // vertical and diagonal
        {{0, 0, 4, 2}, {0, 7, 1, 7}, {14, 7}},    // diagonal and horizontal
        {{0, 0, 4, 2}, {-6, 0, -6, 1}, {-6, -3}}, // diagonal and vertical
        {{1, 1, 1, 1}, {5, 0, 5, 9}, {5, 1}},     // a point meets a vertical line on its row
    };
    for (const Case& c : cases) {
        V out(-99, -99), outNew(-99, -99);
        // Both routines must agree exactly, while the comparison with the expected point allows
        // for rounding. Lines have no ends here: the crossing (14, 7) lies far beyond the end
        // point (4, 2).
        ASSERT_TRUE(c.a.GetCrossPoint(c.b, out));
        ASSERT_TRUE(c.a.GetCrossPointNew(c.b, outNew));
        EXPECT_DOUBLE_EQ(out.x, c.expected.x);
        EXPECT_DOUBLE_EQ(out.y, c.expected.y);
        EXPECT_EQ(out, outNew);
    }
}

TEST(LineTest, ParallelLinesDoNotCrossAndLeaveTheOutputAlone) {
    const std::pair<CLine, CLine> cases[] = {
        {{0, 0, 2, 1}, {0, 5, 4, 7}},  // parallel diagonals
        {{1, 0, 1, 5}, {3, 2, 3, 9}},  // two verticals
        {{0, 1, 5, 1}, {-2, 4, 7, 4}}, // two horizontals
    };
    for (const auto& [a, b] : cases) {
        V out(-99, -99);
        EXPECT_FALSE(a.GetCrossPoint(b, out));
        EXPECT_FALSE(a.GetCrossPointNew(b, out));
        EXPECT_EQ(out, V(-99, -99));
    }
}

TEST(LineTest, PerpendicularFoot) {
    double d, fx, fy;
    // A line of no length answers with distance 0 and its own point as the foot wherever the other
    // point lies, so 0 does not prove that the point is on it.
    CLine(3, 4, 3, 4).ToVirticalPoint({10, -7}, d, fx, fy);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(fx, 3);
    EXPECT_EQ(fy, 4);

    CLine(2, 0, 2, 9).ToVirticalPoint({-3, 5}, d, fx, fy);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(fx, 2);
    EXPECT_EQ(fy, 5);

    CLine(0, 6, 9, 6).ToVirticalPoint({4, 1}, d, fx, fy);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(fx, 4);
    EXPECT_EQ(fy, 6);

    CLine(0, 0, 10, 10).ToVirticalPoint({0, 10}, d, fx, fy);
    EXPECT_NEAR(d, std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(fx, 5, 1e-12);
    EXPECT_NEAR(fy, 5, 1e-12);
}

TEST(LineTest, InRangeHoldsTheStripBetweenTheEndPerpendiculars) {
    const CLine line(0, 0, 10, 0);
    EXPECT_TRUE(line.InRange({0, 0}));
    EXPECT_TRUE(line.InRange({10, 0}));
    EXPECT_TRUE(line.InRange({0, 7}));
    EXPECT_TRUE(line.InRange({10, -3}));
    EXPECT_TRUE(line.InRange({5, 100}));
    EXPECT_FALSE(line.InRange({-0.001, 0}));
    EXPECT_FALSE(line.InRange({10.001, 4}));
}

// Between the ends the rate is the squared distance from the start over the squared length: x = 4
// on a line of 8 gives 16 / 64 = 0.25, not 0.5. Points past an end get 0 or 1, and a line of no
// length gives 0.
TEST(LineTest, PointRateIsARatioOfSquares) {
    const CLine line(0, 0, 8, 0);
    EXPECT_DOUBLE_EQ(line.ToThePointRate({4, 0}), 0.25);
    EXPECT_DOUBLE_EQ(line.ToThePointRate({2, 0}), 0.0625);
    EXPECT_DOUBLE_EQ(line.ToThePointRate({9, 0}), 1.0);
    EXPECT_DOUBLE_EQ(line.ToThePointRate({-1, 0}), 0.0);
    EXPECT_DOUBLE_EQ(line.ToThePointRate({4, 5}), 1.0); // outside the circle, nearer neither end
    EXPECT_DOUBLE_EQ(CLine(1, 1, 1, 1).ToThePointRate({4, 0}), 0.0);
}

TEST(PointListTest, CrossingsWithAxisLines) {
    V out;
    CrossY({0, 0}, {4, 2}, 1, out);
    EXPECT_EQ(out, V(2, 1));
    CrossX({0, 0}, {4, 2}, 6, out);
    EXPECT_EQ(out, V(6, 3));
}

TEST(PointListTest, RotateTurnsClockwiseOnScreen) {
    CPointList pts{{11, 5}, {10, 5}};
    Rotate(pts, 10, 5, std::numbers::pi / 2);
    EXPECT_NEAR(pts[0].x, 10, 1e-12);
    EXPECT_NEAR(pts[0].y, 6, 1e-12); // right of the centre goes below it
    EXPECT_EQ(pts[1], V(10, 5));
    CPointList empty;
    Rotate(empty, 0, 0, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(PointListTest, ClockWiseIsAVoteOfTurns) {
    CPointList square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Right and then down is a clockwise path on screen and gives -1; fewer than three points or a
    // straight run casts no vote and gives 0.
    EXPECT_EQ(ClockWise(square), -1);
    CPointList reversed(square.rbegin(), square.rend());
    EXPECT_EQ(ClockWise(reversed), 1);
    EXPECT_EQ(ClockWise(CPointList{{0, 0}, {1, 0}}), 0);
    EXPECT_EQ(ClockWise(CPointList{{0, 0}, {1, 0}, {2, 0}}), 0);
}

TEST(PointListTest, PredictPointExtrapolatesBothEnds) {
    const CPointList line{{0, 0}, {4, 0}, {8, 0}};
    EXPECT_EQ(PredictPoint(line, 1), V(4, 0));
    // Outside the list the point lies one unit beyond the end, not one edge length of 4, and index
    // 50 gives the same point as 3.
    const V past = PredictPoint(line, 3);
    EXPECT_NEAR(past.x, 9, 1e-12);
    EXPECT_NEAR(past.y, 0, 1e-12);
    EXPECT_EQ(PredictPoint(line, 50), past);
    const V before = PredictPoint(line, -1);
    EXPECT_NEAR(before.x, -1, 1e-12);
    EXPECT_NEAR(before.y, 0, 1e-12);

    // A right-angle turn is taken once more past the end: down, then left.
    const CPointList bend{{0, 0}, {4, 0}, {4, 4}};
    const V turned = PredictPoint(bend, 3);
    EXPECT_NEAR(turned.x, 3, 1e-12);
    EXPECT_NEAR(turned.y, 4, 1e-12);

    const CPointList two{{1, 2}, {3, 4}};
    // Two points hold no turn to continue, so an outside index falls back to the nearer end.
    EXPECT_EQ(PredictPoint(two, 2), V(3, 4));
    EXPECT_EQ(PredictPoint(two, -1), V(1, 2));
    EXPECT_EQ(PredictPoint(CPointList{}, 0), V(0, 0));
}

TEST(PointListTest, ClampPoint) {
    const CPointList pts{{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(ClampPoint(pts, -5), V(1, 1));
    EXPECT_EQ(ClampPoint(pts, 1), V(2, 2));
    EXPECT_EQ(ClampPoint(pts, 3), V(3, 3));
    EXPECT_EQ(ClampPoint(CPointList{}, 0), V(0, 0));
}

TEST(PointListTest, NearestVertexPrefersTheLaterOnTies) {
    const CPointList pts{{0, 0}, {10, 0}, {0, 10}};
    int index = -1;
    EXPECT_DOUBLE_EQ(NearestVertex(pts, 10, 10, index), 10);
    EXPECT_EQ(index, 2);
    EXPECT_DOUBLE_EQ(NearestVertex(pts, 1, 1, index), std::sqrt(2.0));
    EXPECT_EQ(index, 0);
    // Distance 0 also means a hit on a vertex, so the caller has to tell an empty list apart
    // itself.
    EXPECT_EQ(NearestVertex(CPointList{}, 1, 1, index), 0);
    EXPECT_EQ(index, 0);
}

TEST(PointListTest, NearestPosFindsTheEdgeByPerpendicular) {
    const CPointList open{{0, 0}, {10, 0}, {10, 10}};
    int edge = 7;
    double fx = -1, fy = -1;
    // Only edges whose strip between the end perpendiculars holds the point compete: x = 12 is
    // past the end of edge 0, so edge 1 wins.
    EXPECT_DOUBLE_EQ(NearestPos(open, false, 12, 5, edge, fx, fy), 2);
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(fx, 10);
    EXPECT_EQ(fy, 5);

    // Beyond both ends of every edge: nothing found, the foot left alone.
    fx = fy = -1;
    // A return of 0 with edge -1 means that no edge was found; the distance alone would read as a
    // point lying on an edge.
    EXPECT_EQ(NearestPos(open, false, 20, -5, edge, fx, fy), 0);
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(fx, -1);

    // The closing edge of a polygon counts only when closed.
    EXPECT_DOUBLE_EQ(NearestPos(open, true, 4, 5, edge, fx, fy), std::sqrt(0.5));
    // The closing edge runs from (10, 10) to (0, 0) and takes the index of its start vertex. The
    // point (4, 5) is |4 - 5| / sqrt(2) = sqrt(0.5) away from it, nearer than edge 0 at 5.
    EXPECT_EQ(edge, 2);
    EXPECT_DOUBLE_EQ(NearestPos(open, false, 4, 5, edge, fx, fy), 5);
    EXPECT_EQ(edge, 0);
}

} // namespace
} // namespace kiln
