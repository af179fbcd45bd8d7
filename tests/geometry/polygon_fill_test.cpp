#include "core/geometry/polygon_fill.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace kiln {
namespace {

using Points = std::vector<CVector2<double>>;

CImage32 Cleared(int w, int h) {
    CImage32 img(w, h);
    img.Fill(TBpp32{});
    return img;
}

std::set<std::pair<int, int>> Touched(const CImage32& img) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.PixelGet(x, y).a) out.insert({x, y});
    return out;
}

std::set<std::pair<int, int>> Block(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

Points Pentagram(double cx, double cy, double r) {
    Points p;
    for (int i = 0; i < 5; ++i) {
        const double a = -1.5707963267948966 + i * 2 * 2.0 * 3.141592653589793 / 5;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

TEST(PolygonInfo, FactorIsClamped) {
    CPolygonInfo info;
    EXPECT_EQ(info.OSAA_Mag(), 1);
    info.SetOSAA_Mag(0);
    EXPECT_EQ(info.OSAA_Mag(), 1);
    info.SetOSAA_Mag(9);
    EXPECT_EQ(info.OSAA_Mag(), 4);
    EXPECT_TRUE(info.rect.IsNull());
}

TEST(FillPolygon, SquareCoversColumnsAndRowsTenToNineteen) {
    CImage32 img = Cleared(32, 32);
    CPolygonInfo info;
    const Points square{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    EXPECT_TRUE(FillPolygon(&img, square, kBlack, 255, &info));
    EXPECT_EQ(Touched(img), Block(10, 10, 19, 19));
    EXPECT_EQ(info.rect, NRECT(10, 10, 11, 10)); // the column at each span's right end is included

    CImage32 nz = Cleared(32, 32);
    EXPECT_TRUE(FillPolygonNZ(&nz, square, kBlack, 255, &info));
    EXPECT_EQ(Touched(nz), Block(10, 10, 19, 19));
}

TEST(FillPolygon, DegenerateAndOutsideInput) {
    CImage32 img = Cleared(16, 16);
    CPolygonInfo info;
    EXPECT_FALSE(FillPolygon(&img, Points{{1, 1}, {5, 5}}, kBlack, 255, &info));
    EXPECT_FALSE(FillPolygon(&img, Points{}, kBlack, 255, &info));
    EXPECT_FALSE(FillPolygon(&img, Points{{1, 20}, {5, 20}, {3, 30}}, kBlack, 255, &info)); // below
    EXPECT_TRUE(FillPolygon(&img, Points{{20, 1}, {30, 1}, {25, 9}}, kBlack, 255, &info));  // right
    EXPECT_TRUE(Touched(img).empty());
    // Reaching past every side is clipped; negative vertices are fine.
    EXPECT_TRUE(FillPolygon(&img, Points{{-5, -5}, {40, -5}, {40, 40}, {-5, 40}}, kBlack, 255, &info));
    EXPECT_EQ(Touched(img), Block(0, 0, 15, 15));
}

TEST(FillPolygon, PentagramHoleDependsOnTheRule) {
    const Points star = Pentagram(50, 50, 40);
    CPolygonInfo info;
    CImage32 eo = Cleared(100, 100), nz = Cleared(100, 100);
    EXPECT_TRUE(FillPolygon(&eo, star, kBlack, 255, &info));
    EXPECT_TRUE(FillPolygonNZ(&nz, star, kBlack, 255, &info));
    EXPECT_EQ(eo.PixelGet(50, 52).a, 0); // centre of the inner pentagon
    EXPECT_EQ(nz.PixelGet(50, 52).a, 255);
    EXPECT_EQ(eo.PixelGet(50, 20).a, 255); // the top point
    EXPECT_EQ(nz.PixelGet(50, 20).a, 255);
}

TEST(FillPolygon, TooManyCrossingsStopsAndKeepsTheRowsAbove) {
    // A comb: a solid top band over rows 0..9, then 130 teeth, so rows below 10 meet 260 edges.
    Points comb{{0, 0}, {300, 0}};
    for (int t = 129; t >= 0; --t) {
        const double x = t * 2.0 + 1;
        comb.push_back({x + 1, 10});
        comb.push_back({x + 1, 30});
        comb.push_back({x, 30});
        comb.push_back({x, 10});
    }
    comb.push_back({0, 10});
    CImage32 img = Cleared(300, 40);
    CPolygonInfo info;
    EXPECT_FALSE(FillPolygon(&img, comb, kBlack, 255, &info));
    EXPECT_EQ(img.PixelGet(100, 5).a, 255);
    EXPECT_EQ(img.PixelGet(101, 20).a, 0);
    EXPECT_EQ(info.rect.Bottom(), 10);
}

TEST(FillPolygon, AntiAliasedSpanEnds) {
    // Span from 10.5 to 20.5 on rows 2..5: the left end pixel gets 255 - 127, the right 127.
    CImage32 img = Cleared(32, 8);
    CPolygonInfo info;
    info.antiAlias = true;
    EXPECT_TRUE(FillPolygon(&img, Points{{10.5, 2}, {20.5, 2}, {20.5, 6}, {10.5, 6}}, kBlack, 255, &info));
    EXPECT_EQ(img.PixelGet(10, 3).a, 128);
    EXPECT_EQ(img.PixelGet(15, 3).a, 255);
    EXPECT_EQ(img.PixelGet(20, 3).a, 127);
    EXPECT_EQ(img.PixelGet(9, 3).a, 0);
    EXPECT_EQ(img.PixelGet(21, 3).a, 0);
}

TEST(FillPolygon, OversamplingCoverage) {
    CPolygonInfo info;
    info.overSample = true;
    info.SetOSAA_Mag(4); // 16 sub-rows
    CImage32 img = Cleared(16, 16);
    EXPECT_TRUE(FillPolygon(&img, Points{{2, 2}, {12, 2}, {12, 12}, {2, 12}}, kBlack, 200, &info));
    EXPECT_EQ(img.PixelGet(5, 5).a, (201 * 255) >> 8); // fully covered: exactly the opacity
    // A horizontal edge at y = 10.5 covers two of the four sub-rows of row 10.
    CPolygonInfo half;
    half.overSample = true;
    CImage32 h = Cleared(16, 16);
    EXPECT_TRUE(FillPolygon(&h, Points{{2, 4.5}, {12, 4.5}, {12, 10.5}, {2, 10.5}}, kBlack, 255, &half));
    EXPECT_EQ(h.PixelGet(5, 10).a, (128 * 255) >> 8); // coverage 510 / 4 = 127
    EXPECT_EQ(h.PixelGet(5, 7).a, 255);
}

TEST(FillPolygon, ContourListMakesARing) {
    const Points outer{{2, 2}, {18, 2}, {18, 18}, {2, 18}}, inner{{6, 6}, {14, 6}, {14, 14}, {6, 14}};
    CImage32 img = Cleared(20, 20);
    CPolygonInfo info;
    EXPECT_TRUE(FillPolygon(&img, std::vector<Points>{outer, {{0, 0}}, inner}, kBlack, 255, &info));
    EXPECT_EQ(img.PixelGet(3, 3).a, 255);
    EXPECT_EQ(img.PixelGet(10, 10).a, 0);
    EXPECT_EQ(img.PixelGet(16, 10).a, 255);
}

TEST(FillPolygon, ContourListPassesOverShortAndOffImageContours) {
    const Points square{{5, 5}, {11, 5}, {11, 11}, {5, 11}};
    struct Case {
        const char* name;
        std::vector<Points> contours;
        std::set<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {"a two-point contour alone", {{{2, 2}, {15, 15}}}, {}},
        {"first contour wholly above", {{{0, -50}, {20, -50}, {10, -10}}, square}, Block(5, 5, 10, 10)},
        {"first contour wholly below", {{{0, 40}, {20, 40}, {10, 60}}, square}, Block(5, 5, 10, 10)},
        {"a two-point contour first", {{{0, 0}, {19, 19}}, square}, Block(5, 5, 10, 10)},
    };
    for (const Case& c : cases) {
        CImage32 img = Cleared(20, 20);
        CPolygonInfo info;
        FillPolygon(&img, c.contours, kBlack, 255, &info);
        EXPECT_EQ(Touched(img), c.want) << c.name;
    }
}

TEST(FillPolygonNZ, OverlappingLoopsCompositeOnce) {
    // Two overlapping rectangles of the same direction in one outline, at half opacity.
    const Points twice{{2, 2}, {10, 2}, {10, 8}, {2, 8}, {2, 2}, {6, 2}, {14, 2}, {14, 8}, {6, 8}, {6, 2}};
    CImage32 img = Cleared(16, 10);
    CPolygonInfo info;
    EXPECT_TRUE(FillPolygonNZ(&img, twice, kBlack, 128, &info));
    EXPECT_EQ(img.PixelGet(8, 4).a, img.PixelGet(3, 4).a);
}

// A vertex that is not a finite number (a script or a damaged document can supply one) is
// refused before any row is scanned, in every mode.
TEST(FillPolygon, NonFiniteVerticesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const CVector2<double> bad[] = {{nan, 5}, {5, nan}, {inf, 5}, {5, -inf}};
    for (const CVector2<double>& v : bad)
        for (bool smooth : {false, true}) {
            CImage32 img = Cleared(16, 16);
            CPolygonInfo info;
            info.antiAlias = info.overSample = smooth;
            const Points triangle{{2, 2}, v, {12, 12}};
            EXPECT_FALSE(FillPolygon(&img, triangle, kBlack, 255, &info)) << v.x << " " << v.y;
            EXPECT_FALSE(FillPolygonNZ(&img, triangle, kBlack, 255, &info));
            EXPECT_FALSE(FillPolygon(&img, std::vector<Points>{triangle}, kBlack, 255, &info));
            EXPECT_TRUE(Touched(img).empty());
            EXPECT_TRUE(info.rect.IsNull());
        }
}

// A tiled target 0 pixels wide takes nothing, in the anti-aliased and oversampled paths too
// (the oversampled one once wrote the byte before its coverage row).
TEST(FillPolygon, ZeroWideTiledTargetWritesNothing) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(0, 32));
    for (bool smooth : {false, true}) {
        CPolygonInfo info;
        info.antiAlias = info.overSample = smooth;
        EXPECT_FALSE(FillPolygon(&img, Points{{-4, 2}, {6, 2}, {6, 20}}, Bpp8(255), 255, &info));
        EXPECT_TRUE(info.rect.IsNull());
    }
    EXPECT_FALSE(img.DrawXLineAA(-3.5, 4.5, 1, Bpp8(255), 255));
}

// The coverage buffer is kept from fill to fill: what one fill leaves must not show in the next.
// A span from 3.6 to 3.7 rounds to pixel 4, one column past its composited extent.
TEST(FillPolygon, KeptBuffersCarryNothingIntoTheNextFill) {
    const Points sliver{{3.6, 2}, {3.7, 2}, {3.7, 9}, {3.6, 9}}, square{{1, 1}, {9, 1}, {9, 9}, {1, 9}};
    auto fillSquare = [&] {
        CImage32 img = Cleared(12, 12);
        CPolygonInfo info;
        info.overSample = true;
        EXPECT_TRUE(FillPolygon(&img, square, kBlack, 100, &info));
        std::vector<uint32_t> words;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) words.push_back(img.PixelGet(x, y).Word());
        return words;
    };
    std::vector<uint32_t> fresh;
    std::thread([&] { fresh = fillSquare(); }).join(); // a thread whose buffers are new
    CImage32 first = Cleared(12, 12);
    CPolygonInfo info;
    info.overSample = true;
    EXPECT_TRUE(FillPolygon(&first, sliver, kBlack, 255, &info));
    EXPECT_EQ(fillSquare(), fresh);
}

// A vertex far outside int (a damaged document's vector object can carry one) clips in the
// oversampled path as in the others: the part on the target is painted, and the next fill on
// the same thread paints only its own pixels.
TEST(FillPolygon, OversampledVerticesFarOutsideIntPaintTheirClippedPart) {
    for (const double far : {-3e9, 3e9}) {
        for (const bool antiAlias : {false, true}) {
            CImage32 img = Cleared(16, 16);
            CPolygonInfo info;
            info.overSample = true;
            info.antiAlias = antiAlias;
            // A band from the far vertex across the whole target, rows 4 to 9.
            const double near = far < 0 ? 20 : -4;
            const Points band{{far, 4}, {near, 4}, {near, 10}, {far, 10}};
            EXPECT_TRUE(FillPolygon(&img, band, kBlack, 255, &info)) << far;
            EXPECT_EQ(Touched(img), Block(0, 4, 15, 9)) << far << " " << antiAlias;

            CImage32 small = Cleared(16, 16);
            CPolygonInfo smallInfo;
            smallInfo.overSample = true;
            smallInfo.antiAlias = antiAlias;
            EXPECT_TRUE(FillPolygon(&small, Points{{2, 2}, {5, 2}, {5, 5}, {2, 5}}, kBlack, 255, &smallInfo));
            EXPECT_EQ(Touched(small), Block(2, 2, 4, 4)) << far << " " << antiAlias;
        }
    }
}

} // namespace
} // namespace kiln
