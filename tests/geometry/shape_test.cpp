#include "core/geometry/point_list.h"
#include "core/geometry/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

using V = CVector2<double>;
using Points = std::vector<V>;

void ExpectNear(const V& actual, const V& expected, double eps = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, eps) << "x " << actual.x;
}

void ExpectNear(const Points& actual, const Points& expected, double eps = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(actual[i], expected[i], eps);
    }
}

TEST(ShapeTest, RectanglesAndTheirTurn) {
    CShape s;
    s.Rect(10, 20, 8, 4, 0);
    ExpectNear(s.vertex, {{6, 18}, {14, 18}, {14, 22}, {6, 22}});
    s.Rect(10, 20, 8, 4, std::numbers::pi / 2); // a quarter turn clockwise on screen
    ExpectNear(s.vertex, {{12, 16}, {12, 24}, {8, 24}, {8, 16}});
    s.Rect8(0, 0, 4, 2, 0);
    ExpectNear(s.vertex, {{-2, -1}, {0, -1}, {2, -1}, {2, 0}, {2, 1}, {0, 1}, {-2, 1}, {-2, 0}});
}

TEST(ShapeTest, RoundRectVerticesLieOnTheRoundedOutline) {
    CShape s;
    s.RoundRect(50, 40, 100, 60, 0, 1.0); // r = 30, u = 16
    ASSERT_EQ(s.vertex.size(), 68u);
    ExpectNear(s.vertex[0], {30, 10});
    ExpectNear(s.vertex[1], {70, 10});
    ExpectNear(s.vertex[17], {100, 40}); // the top-right arc ends at the right edge...
    ExpectNear(s.vertex[18], {100, 40}); // ...where the straight right edge has length 0
    // Every arc point is r from its corner's centre.
    const V centres[4] = {{70, 40}, {70, 40}, {30, 40}, {30, 40}};
    for (int arc = 0; arc < 4; ++arc)
        for (int k = 0; k < 15; ++k) {
            const V p = s.vertex[2 + arc * 17 + k];
            EXPECT_NEAR((p - centres[arc]).Length(), 30, 1e-9) << arc << " " << k;
        }
    EXPECT_EQ(ClockWise(s.vertex), -1);

    // A large corner: the arcs get one point per 8 pixels, at most 256.
    Points big;
    CShape::SetRoundRect(big, 0, 0, 4000, 4000, 1.0);
    EXPECT_EQ(big.size(), 4u * 256 + 4);
    // Ratio 0 collapses every arc onto its corner.
    s.RoundRect(0, 0, 10, 10, 0, 0);
    ASSERT_EQ(s.vertex.size(), 68u);
    for (int k = 2; k < 17; ++k) ExpectNear(s.vertex[k], {5, -5});
}

TEST(ShapeTest, EllipseVertexCountsAndStart) {
    CShape s;
    s.Ellipse(3, 4, 10, 10, 0);
    EXPECT_EQ(s.vertex.size(), 32u);
    ExpectNear(s.vertex[0], {8, 4});
    ExpectNear(s.vertex[8], {3, 9}); // a quarter on: below the centre, clockwise on screen
    s.Ellipse(0, 0, 2000, 100, 0);
    EXPECT_EQ(s.vertex.size(), 512u);
    s.Ellipse(0, 0, 400, 100, 0); // 200 x 2 pi / 8 = 157.08
    EXPECT_EQ(s.vertex.size(), 157u);
    s.Ellipse(0, 0, 20, 10, std::numbers::pi / 2);
    ExpectNear(s.vertex[0], {0, 10});
    s.Ellipse(1, 1, 100.0); // circle form: 78.5 -> 78
    EXPECT_EQ(s.vertex.size(), 78u);
    ExpectNear(s.vertex[0], {101, 1});
}

TEST(ShapeTest, RegularPolygonsAppend) {
    CShape s;
    s.NAngle(0, 0, 2, 10, 0);
    EXPECT_TRUE(s.vertex.empty());
    s.NAngle(0, 0, 4, 10, 0);
    ExpectNear(s.vertex, {{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    s.NAngle(100, 0, 3, 10, std::numbers::pi);
    ASSERT_EQ(s.vertex.size(), 7u);
    ExpectNear(s.vertex[4], {100, 10}); // turned half way round: the first vertex below
}

TEST(ShapeTest, ThickSegments) {
    CShape s;
    s.NLine(0, 0, 1, 10, 0, 2);
    ExpectNear(s.vertex, {{0, 1}, {0, -1}, {10, -2}, {10, 2}});
    s.NLineCap(0, 0, 1, 10, 0, 2);
    ExpectNear(s.vertex, {{-1, 1}, {-1, -1}, {12, -2}, {12, 2}});
    s.NLineTri(0, 0, 0, 10, 3);
    ExpectNear(s.vertex, {{-3, 0}, {3, 0}, {0, 10}});
    s.NLineDia(0, 0, 10, 0, 2, 0.3);
    ExpectNear(s.vertex, {{0, 0}, {3, 2}, {10, 0}, {3, -2}});
    s.NLine(5, 5, 1, 5, 5, 1); // zero length: the direction stays zero
    ExpectNear(s.vertex, {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
}

TEST(ShapeTest, HexagonBandIsShiftedInsideTheSegment) {
    struct Case {
        double centre, length, v, u;
    };
    const Case cases[] = {
        {0.5, 0.4, 0.3, 0.7},
        {0.1, 0.4, 0.0, 0.4},
        {0.9, 0.4, 0.6, 1.0},
        {0.5, 1.4, -0.4, 1.0}, // longer than the segment: v is not clamped again
    };
    for (const Case& c : cases) {
        CShape s;
        s.NLineHexa(0, 0, 10, 0, 1, c.centre, c.length);
        ExpectNear(s.vertex, {{0, 0}, {10 * c.v, 1}, {10 * c.u, 1}, {10, 0}, {10 * c.u, -1}, {10 * c.v, -1}});
    }
}

TEST(ShapeTest, ThickPolylines) {
    CShape s;
    s.NLine(Points{{0, 0}}, 4);
    EXPECT_TRUE(s.vertex.empty());
    // Collinear points: the shifted edges are parallel, so the middle vertices fall back onto
    // the long sides.
    s.NLine(Points{{0, 0}, {5, 0}, {10, 0}}, 4);
    ExpectNear(s.vertex, {{0, 2}, {5, 2}, {10, 2}, {10, -2}, {5, -2}, {0, -2}});
    // A right-angle bend gets mitred corners.
    s.NLine(Points{{0, 0}, {10, 0}, {10, 10}}, 2);
    ExpectNear(s.vertex, {{0, 1}, {9, 1}, {9, 10}, {11, 10}, {11, -1}, {0, -1}});
}

TEST(ShapeTest, PolygonFrame) {
    CShape s;
    s.NFrame(Points{{0, 0}, {10, 0}, {0, 0}}, 2);
    EXPECT_TRUE(s.vertex.empty());
    s.NFrame(Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2);
    ExpectNear(s.vertex,
               {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}});
}

TEST(ShapeTest, GearAlternatesTipsAndNotches) {
    CShape s;
    s.Gear(0, 0, 10, 0.5, 0);
    EXPECT_TRUE(s.vertex.empty());
    s.Gear(3, 4, 10, 0.5, 5);
    ASSERT_EQ(s.vertex.size(), 10u);
    ExpectNear(s.vertex[0], {3, -6});
    const double a = -std::numbers::pi / 2 + std::numbers::pi / 5; // 36 degrees clockwise from the top
    ExpectNear(s.vertex[1], {3 + 5 * std::cos(a), 4 + 5 * std::sin(a)});
    const double b = -std::numbers::pi / 2 + 2 * std::numbers::pi / 5;
    ExpectNear(s.vertex[2], {3 + 10 * std::cos(b), 4 + 10 * std::sin(b)});
}

TEST(ShapeTest, CloseVertexRepeatsTheFirst) {
    CShape s;
    s.CloseVertex();
    EXPECT_TRUE(s.vertex.empty());
    s.Rect(0, 0, 2, 2, 0);
    s.CloseVertex();
    ASSERT_EQ(s.vertex.size(), 5u);
    EXPECT_EQ(s.vertex[4], s.vertex[0]);
}

TEST(ShapeTest, BandInsideIsTheSameForBothWindings) {
    const Points cw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Points ccw(cw.rbegin(), cw.rend());
    for (const Points* square : {&cw, &ccw}) {
        CShape2 band;
        band.Frame(*square, 2, true);
        ASSERT_EQ(band.contours.size(), 2u);
        ExpectNear(band.contours[1], *square);
        const Points& inner = band.contours[0];
        ASSERT_EQ(inner.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const V& p = inner[i];
            EXPECT_NEAR(std::fabs(p.x - 5), 3, 1e-9) << i; // a square of side 6 about (5, 5)
            EXPECT_NEAR(std::fabs(p.y - 5), 3, 1e-9) << i;
            // each inner vertex stays next to its own corner
            EXPECT_NEAR((p - (*square)[i]).Length(), std::sqrt(8.0), 1e-9) << i;
        }
    }
}

TEST(ShapeTest, BandCentredOnTheOutline) {
    CShape2 band;
    band.Frame(Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, false);
    ExpectNear(band.contours[0], {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    ExpectNear(band.contours[1], {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    band.Frame(Points{}, 2, true);
    ASSERT_EQ(band.contours.size(), 2u);
    EXPECT_TRUE(band.contours[0].empty() && band.contours[1].empty());
}

} // namespace
} // namespace kiln
