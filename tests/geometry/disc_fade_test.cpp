/*
 * Checks the helpers behind soft round shapes: the disc test and its edge lists, the table of
 * fading levels, and a piecewise linear map between positions and values. The disc functions work
 * row by row from the half width sqrt(r² - dy²). The fade table samples Gauss by squared distance,
 * so a lookup needs no square root. The mapper stores positions as fractions and scales them by
 * the length passed to each call.
 */
#include "core/geometry/circle_misc.h"
#include "core/geometry/distance_table.h"
#include "core/geometry/linear_mapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kiln {
namespace {

TEST(CircleMiscTest, DiscTestLeavesTheTopAndBottomRowsEmpty) {
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) EXPECT_FALSE(CCircleMisc::IsInsideCircle(0, 0, 0, x, y));
    for (int x = 6; x <= 10; ++x) {
        EXPECT_EQ(CCircleMisc::IsInsideCircle(8, 4, 1, x, 4), x >= 7 && x <= 9) << x;
        EXPECT_FALSE(CCircleMisc::IsInsideCircle(8, 4, 1, x, 3));
        EXPECT_FALSE(CCircleMisc::IsInsideCircle(8, 4, 1, x, 5));
    }
    // r = 5, row 3 away from the centre: h = 4.
    EXPECT_TRUE(CCircleMisc::IsInsideCircle(0, 0, 5, -4, 3));
    // The half width is inclusive, so -4 above is inside while 5 here is not.
    EXPECT_FALSE(CCircleMisc::IsInsideCircle(0, 0, 5, 5, 3));
    EXPECT_FALSE(CCircleMisc::IsInsideCircle(0, 0, 5, 0, 6));
}

TEST(CircleMiscTest, EdgesAppendTwoPointsPerRow) {
    // The point already present must survive: edges are appended, so a caller reusing a vector has
    // to clear it first.
    std::vector<IPOINT> edge{{99, 99}};
    CCircleMisc::GetCircleEdge(edge, 2);
    // Rows run from top to bottom, left point before right. At row -1 the half width sqrt(3) =
    // 1.73 is cut to 1. Unlike the disc test, the list keeps the top and bottom rows, each as the
    // same point twice.
    const std::vector<IPOINT> expected{{99, 99}, {0, -2}, {0, -2}, {-1, -1}, {1, -1}, {-2, 0},
                                       {2, 0},   {-1, 1}, {1, 1},  {0, 2},   {0, 2}};
    EXPECT_EQ(edge, expected);

    std::vector<CVector2<double>> aa;
    CCircleMisc::GetCircleEdgeAA(aa, 2);
    // Five rows of two points; here the half width keeps its fraction.
    ASSERT_EQ(aa.size(), 10u);
    EXPECT_DOUBLE_EQ(aa[2].x, -std::sqrt(3.0));
    EXPECT_EQ(aa[3], CVector2<double>(std::sqrt(3.0), -1));
    EXPECT_EQ(aa[0], CVector2<double>(0, -2));
}

using FadeTable = std::unique_ptr<int, decltype(&std::free)>;

// The table is released with free, so the pointer carries that deleter instead of the default
// delete.
FadeTable MakeFade(double radius, int maxValue, double exponent) {
    return FadeTable(CDistanceTable::CreateFadeTable(radius, maxValue, exponent), &std::free);
}

TEST(DistanceTableTest, GaussFallsToAboutOnePermilleAtTheRadius) {
    EXPECT_EQ(CDistanceTable::Gauss(0, 1), 1.0);
    EXPECT_NEAR(CDistanceTable::Gauss(1, 1), 0.00106, 0.00001);
    // The curve is exp(-(3.7 d / r)² / 2), so only the ratio of distance to radius matters.
    EXPECT_NEAR(CDistanceTable::Gauss(0.5, 1), std::exp(-0.25 * 3.7 * 3.7 / 2), 1e-15);
    EXPECT_DOUBLE_EQ(CDistanceTable::Gauss(0.5, 2), CDistanceTable::Gauss(0.25, 1));
}

TEST(DistanceTableTest, FadeTableOfRadiusOne) {
    // 24 entries, one per quarter of the squared radius; entry 4 is the level at the radius.
    const int expected255[24] = {255, 46, 8, 1};
    // Entry i stands for the distance sqrt(i) / 2. Entry 1 is exp(-0.25 x 6.845) = 0.180639, which
    // gives 180639 here and 46 of 255 above. Levels are truncated, and the entries not listed are
    // 0.
    const int expectedMillion[24] = {1000000, 180639, 32630, 5894, 1064, 192, 34, 6, 1};
    FadeTable a = MakeFade(1.0, 255, 1.0);
    FadeTable b = MakeFade(1.0, 1000000, 1.0);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(a.get()[i], expected255[i]) << i;
        EXPECT_EQ(b.get()[i], expectedMillion[i]) << i;
    }
    EXPECT_EQ(b.get()[4], static_cast<int>(0.0010647662366679 * 1000000));
}

TEST(DistanceTableTest, ExponentHoldsTheLevelLongerAndIsClamped) {
    FadeTable cubic = MakeFade(1.0, 255, 3.0);
    // The distance ratio is raised to the exponent before the curve is applied. Entry 1 has ratio
    // 0.5, cubed 0.125, so exp(-6.845 / 64) x 255 = 229 instead of 46.
    const int expected[5] = {255, 229, 108, 14, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cubic.get()[i], expected[i]) << i;

    // Exponents below 1 count as 1.
    FadeTable low = MakeFade(1.0, 255, 0.2), plain = MakeFade(1.0, 255, 1.0);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(low.get()[i], plain.get()[i]);
}

TEST(DistanceTableTest, SmallAndNegativeRadii) {
    // Below half a pixel the divisor stays 1: entry 1 is the level at the radius.
    FadeTable tiny = MakeFade(0.1, 1000000, 1.0);
    EXPECT_EQ(tiny.get()[0], 1000000);
    EXPECT_EQ(tiny.get()[1], 1064);
    EXPECT_EQ(tiny.get()[19], 0); // trunc(5.1 x 4) = 20 entries
    // No negative allocation: a table too small to hold an entry still comes back freeable.
    FadeTable negative = MakeFade(-7.0, 255, 1.0);
    ASSERT_NE(negative.get(), nullptr);
    EXPECT_EQ(negative.get()[0], 0);
}

TEST(LinearMapperTest, ValueLookup) {
    CLinearMapper map;
    EXPECT_EQ(map.GetValue(37, 100), 37); // empty: x unchanged
    map.Add(0.5, 8);
    // A single node gives its value everywhere, on both sides of its position.
    for (double x : {-10.0, 0.0, 50.0, 400.0}) EXPECT_EQ(map.GetValue(x, 100), 8);

    map.Clear();
    map.Add(0, 0);
    map.Add(0.5, 50);
    map.Add(1, 100);
    EXPECT_EQ(map.GetValue(25, 100), 25);
    EXPECT_EQ(map.GetValue(75, 100), 75);
    map.Clear();
    map.Add(0.2, 10);
    map.Add(0.6, 30);
    map.Add(1, 110);
    EXPECT_EQ(map.GetValue(10, 100), 10); // below the first position
    // 40 / 100 = 0.4 lies halfway between the nodes at 0.2 and 0.6, so the answer is halfway
    // between 10 and 30.
    EXPECT_EQ(map.GetValue(40, 100), 20);
    EXPECT_DOUBLE_EQ(map.GetValue(80, 100), 70);
    EXPECT_EQ(map.GetValue(150, 100), 110);
}

TEST(LinearMapperTest, PositionLookup) {
    CLinearMapper map;
    EXPECT_EQ(map.GetPos(12, 200), 12);
    map.Add(0, 0);
    map.Add(0.5, 50);
    map.Add(1, 100);
    // The inverse lookup: value 50 sits at position 0.5, and 0.5 x 200 = 100. Values outside the
    // nodes stop at the end positions.
    EXPECT_EQ(map.GetPos(50, 200), 100);
    EXPECT_EQ(map.GetPos(25, 200), 50);
    EXPECT_EQ(map.GetPos(100, 200), 200);
    EXPECT_EQ(map.GetPos(-5, 200), 0);
    EXPECT_EQ(map.GetValue(0, 0), 0); // 0 / 0 answers the first value
}

} // namespace
} // namespace kiln
