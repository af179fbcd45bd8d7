/*
 * Checks how straight lines are clipped, drawn plainly and drawn with soft edges, then how a line
 * buffer adds up coverage and how bucket seeds are stored. The clip table fixes what a line's ends
 * become, and some of its lines return in the drawing tests, where an accepted line may still
 * paint nothing. Those tests clear an image to the default pixel, draw, and compare the set of
 * pixels that changed.
 */
#include "core/image/bucket_seed.h"
#include "core/image/clip_line.h"
#include "core/image/draw_line.h"
#include "core/image/draw_line_buffer.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kiln {
namespace {

struct ClipCase {
    double x1, y1, x2, y2;
    bool accepted, swapped, xMajor;
    double ex1, ey1, ex2, ey2;
};

TEST(ClipLine, CasesAgainstFiveByFive) {
    const NRECT rect(0, 0, 5, 5);
    // The clip counts 5 as inside although a five-pixel side ends at 4, so an accepted end may lie
    // one past the last pixel. In the last case y runs 13 while x runs 1: going from y = -4 to 0
    // uses 4 of the 13 steps, giving x = 1 + 4/13, and stopping at 5 leaves 4 unused, giving x = 2
    // - 4/13.
    const ClipCase cases[] = {
        {-10, 5, 10, 5, true, false, true, 0, 5, 5, 5},               // cut at both x edges
        {10, 2, 1, 2, true, true, true, 1, 2, 5, 2},                  // ends exchanged, then cut at the right
        {0, 0, 3, 3, true, false, false, 0, 0, 3, 3},                 // equal extents are y-major
        {3.4, 2.6, 3.4, 2.6, true, false, false, 3.4, 2.6, 3.4, 2.6}, // a point is y-major
        {-5, 2, -1, 3, false, false, true, -5, 2, -1, 3},             // both ends left: rejected unchanged
        {-5, 2, 2, -5, true, true, false, -3, 0, -5, 2}, // passes the reject test, no pixel inside
        {1, -4, 2, 9, true, false, false, 1 + 4 / 13.0, 0, 2 - 4 / 13.0, 5}, // cut at top and bottom
    };
    for (const ClipCase& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // Both start at the opposite of what the first case expects, so a flag the call fails to
        // set shows up there.
        bool swapped = true, xMajor = false;
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        EXPECT_EQ(ClipLine(x1, y1, x2, y2, &rect, &swapped, &xMajor), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(swapped, c.swapped);
            EXPECT_EQ(xMajor, c.xMajor);
        }
        // Compared for rejected lines as well, which must keep the ends they came with.
        EXPECT_DOUBLE_EQ(x1, c.ex1);
        EXPECT_DOUBLE_EQ(y1, c.ey1);
        EXPECT_DOUBLE_EQ(x2, c.ex2);
        EXPECT_DOUBLE_EQ(y2, c.ey2);
    }
}

// The set of pixels that differ from the cleared image.
template <class Image> std::set<std::pair<int, int>> Touched(const Image& img) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!(img.PixelGet(x, y) == typename Image::PixelType{})) out.insert({x, y});
    return out;
}

using TouchedPixels = std::set<std::pair<int, int>>;

TEST(DrawLine, CountFromTruncatedEndsFromRoundedStart) {
    CImage32 img(8, 8);
    img.Fill(TBpp32{});
    // The truncated ends give 2 - 0 + 1 = 3 pixels and the start 0.6 rounds to 1, so the run is 1
    // to 3 and passes the rounded end.
    EXPECT_TRUE(DrawLine(&img, 0.6, 2, 2.2, 2, kRed, 255));
    EXPECT_EQ(Touched(img), (TouchedPixels{{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(img.PixelGet(1, 2), kRed);
}

TEST(DrawLine, PointsMinorRoundingAndClipping) {
    CImage32 img(10, 10);
    img.Fill(TBpp32{});
    EXPECT_TRUE(DrawLine(&img, 3.4, 7.6, 3.4, 7.6, kRed, 255));
    EXPECT_EQ(Touched(img), (TouchedPixels{{3, 8}}));

    img.Fill(TBpp32{});
    EXPECT_TRUE(DrawLine(&img, 0, -0.7, 6, 0.2, kRed, 255)); // trunc(-0.2) = 0: row 0
    EXPECT_EQ(Touched(img), (TouchedPixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));

    CImage32 small(5, 5);
    small.Fill(TBpp32{});
    EXPECT_TRUE(DrawLine(&small, -10, 5, 10, 5, kRed, 255)); // row 5 lies outside
    EXPECT_TRUE(DrawLine(&small, -5, 2, 2, -5, kRed, 255));  // clipped, but nothing inside
    // The result tells whether the line passed the reject test, not whether it painted: both calls
    // above return true and leave the image empty.
    EXPECT_FALSE(DrawLine(&small, -5, 2, -1, 3, kRed, 255));
    EXPECT_TRUE(Touched(small).empty());

    // Huge and non-finite coordinates stay safe.
    EXPECT_TRUE(DrawLine(&small, -1e300, 1e300, 1e300, -1e300, kRed, 255));
    DrawLine(&small, std::nan(""), 1, 2, 3, kRed, 255);
}

TEST(DrawLine, DiagonalAndOpacity) {
    CImage32 img(6, 6);
    img.Fill(TBpp32{});
    EXPECT_TRUE(DrawLine(&img, 5, 5, 0, 0, kRed, 128));
    EXPECT_EQ(Touched(img), (TouchedPixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(img.PixelGet(2, 2).a, (129 * 255) >> 8); // a transparent pixel takes the colour at the opacity
}

TEST(DrawLineAA, StraddlesTheMinorCoordinateWithARamp) {
    CImage8 img(12, 6);
    img.Fill(TBpp8{0});
    // Half-way between rows 2 and 3, opacity from 0 to 255 over 11 steps.
    EXPECT_TRUE(DrawLineAA(&img, 0, 2.5, 0, 10, 2.5, 255, TBpp8{255}));
    EXPECT_EQ(img.PixelGet(0, 2).v, 0);
    EXPECT_EQ(img.PixelGet(10, 2).v, 127); // 255 x 127 / 255
    // The two rows split the opacity, 127 + 128 = 255, so rounding loses nothing.
    EXPECT_EQ(img.PixelGet(10, 3).v, 128);
    for (int x = 1; x < 10; ++x) EXPECT_LE(img.PixelGet(x, 2).v, img.PixelGet(x + 1, 2).v);
    EXPECT_EQ(img.PixelGet(11, 2).v, 0);
    EXPECT_EQ(img.PixelGet(5, 1).v, 0);
    EXPECT_EQ(img.PixelGet(5, 4).v, 0);
}

TEST(DrawLineAA, ReversedEndsCarryTheirOpacitiesAndWholeRowsAreCrisp) {
    CImage32 a(8, 8), b(8, 8);
    a.Fill(TBpp32{});
    b.Fill(TBpp32{});
    EXPECT_TRUE(DrawLineAA(&a, 1, 2, 40, 6, 5, 250, kRed));
    // Each opacity belongs to the point before it: 40 stays with (1, 2) and 250 with (6, 5).
    // Exchanging the ends alone would turn the ramp round.
    EXPECT_TRUE(DrawLineAA(&b, 6, 5, 250, 1, 2, 40, kRed));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(a.PixelGet(x, y), b.PixelGet(x, y)) << x << "," << y;

    CImage32 view(8, 8);
    view.Fill(TBpp32{});
    EXPECT_TRUE(DrawLineAA(&view, 2, 1, 255, 2, 6, 255, kRed)); // vertical at whole x: one column
    EXPECT_EQ(Touched(view), (TouchedPixels{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}));
    EXPECT_FALSE(DrawLineAA(&view, -3, -3, 255, -1, -9, 255, kRed));
}

TEST(DrawLineBuffer, CoverageAndInitialize) {
    CDrawLineBuffer buffer;
    EXPECT_FALSE(buffer.IsCoveredX());
    EXPECT_EQ(buffer.x0, -99999);
    EXPECT_EQ(buffer.coverageNeed, 1);
    buffer.coverageX[7] = 1;
    EXPECT_TRUE(buffer.IsCoveredX());
    EXPECT_FALSE(buffer.IsCoveredY());
    // Read as signed bytes, each 200 would be -56; unsigned they reach 400, and a total equal to
    // coverageNeed is enough.
    buffer.coverageY[0] = 200;
    buffer.coverageY[19] = 200; // cells add as unsigned bytes
    buffer.coverageNeed = 400;
    EXPECT_TRUE(buffer.IsCoveredY());
    buffer.x1 = 5;
    // Resets the coordinates and the coverage but keeps coverageNeed. As the need is still 400,
    // the old cells would go on counting as covered if they were not cleared.
    buffer.Initialize();
    EXPECT_EQ(buffer.coverageNeed, 400);
    EXPECT_EQ(buffer.x1, -99999);
    EXPECT_FALSE(buffer.IsCoveredY());
    buffer.coverageX[3] = 1;
    buffer.ClearCoverageX();
    EXPECT_FALSE(buffer.IsCoveredX());
}

// The two vectors are parallel: entry i of leaks belongs to entry i of seeds, so a push has to add
// to both.
TEST(BucketSeeds, FlagsStayPairedWithSeeds) {
    std::vector<IPOINT> seeds;
    std::vector<bool> leaks;
    EXPECT_TRUE(BucketPushSeedLeak(seeds, 1, 2, leaks, false));
    EXPECT_TRUE(BucketPushSeedLeak(seeds, 3, 4, leaks, true));
    EXPECT_EQ(seeds, (std::vector<IPOINT>{{1, 2}, {3, 4}}));
    EXPECT_EQ(leaks, (std::vector<bool>{false, true}));
    std::vector<IPOINT> plain;
    EXPECT_TRUE(BucketPushSeed(plain, -1, 7));
    EXPECT_EQ(plain, (std::vector<IPOINT>{{-1, 7}}));
}

} // namespace
} // namespace kiln
