// The circle runs on small images with a stepped clock, and the benchmark's own disc fills
// against the core's.
#include "app/devtools/circle_runs.h"

#include "core/base/tick.h"
#include "core/image/fill_circle.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Runs the circle benchmark on a 64-pixel image under a fake clock and compares its printed lines,
// then calls its disc fills directly and reads the pixels back. The fast fills are checked against
// spans worked out by hand, the antialiased 8-bit one against the core's on an identical second
// image. The clock's counter is a global, reset by the one test that installs it. That test must
// also take the clock out again, because the tick source is shared by the whole program.
uint32_t g_circleNow = 0;
// Adds before returning, so two readings in a row differ by exactly 4. A pass that reads the clock
// once at its start and once at its end therefore prints 4 ms.
uint32_t SteppedCircleTick() {
    return g_circleNow += 4;
}

TEST(CircleRuns, CircleButtonPrintsEveryPassInOrder) {
    g_circleNow = 0;
    NSetTickSource(SteppedCircleTick);
    const std::vector<std::string> lines = RunCircleBench({64, 8.0, 3, 16.0, 4.0});
    // Restored before the first assertion, so a failing ASSERT, which leaves the test at once,
    // cannot leave the stepped clock installed.
    NSetTickSource(nullptr);
    // An empty label stands for a blank separator line, which must carry no time; the other labels
    // are completed with "4 ms".
    const std::vector<std::string> labels = {
        "AB Tbl 8: ",
        "AB Tbl 32: ",
        "",
        "Circle 64 (NA): ",
        "Circle 64 (AA): ",
        "Circle 64 (AB): ",
        "Circle 64 (AB/MT): ",
        "Circle 64 (FastTest): ",
        "",
        "Circle 16 (NA): ",
        "Circle 16 (AA): ",
        "Circle 16 (AB): ",
        "Circle 16 (AA/MT): ",
        "",
        "Circle 32 (NA): ",
        "Circle 32 (AA): ",
        "Circle 32 (AB): ",
        "Circle 32 (AB/MT): ",
        "Circle 32 (FastTest): ",
        "",
        "Circle 8 (NA): ",
        "Circle 8 (AA): ",
        "Circle 8 (MT): ",
        "Circle 8 (Test): ",
        "Circle 8 (Abo): ",
        "Circle 8 (Test/Abo): ",
        "Circle 8 (Test Fade): ",
        "Circle 8 (FastTest Abo): ",
        "Circle 8 (FastTest): ",
        "",
        "Circle 1: ",
        "Circle 1 (Fast): ",
        "Circle 1 (MT): ",
    };
    // The sizes must agree before the loop, which indexes both lists by the labels' count.
    ASSERT_EQ(lines.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(lines[i], labels[i].empty() ? "" : labels[i] + "4 ms") << i;
}

TEST(CircleRuns, FastTestRefusesRadiiOutsideItsRangeAndDrawsNothing) {
    struct TCase {
        double radius;
        bool draws;
    };
    // The upper limit is inclusive: 2000.0 draws and 2000.5 is refused. Zero and negative radii
    // are refused as well.
    const TCase cases[] = {{2000.0, true}, {2000.5, false}, {0.0, false}, {-1.0, false}};
    CCircleInfo<TBpp64> info;
    info.color = Bpp64(65535, 0, 0, 0);
    for (const TCase& c : cases) {
        CImageTile64 image;
        ASSERT_TRUE(image.Resize(64, 64));
        EXPECT_EQ(FillCircle64Fast_Test(&image, 10.0, 10.0, c.radius, &info), c.draws) << c.radius;
        // (10, 10) is the disc's centre, so any disc that is drawn covers it. The comparison
        // yields a bool: it must be true for accepted radii and false for refused ones, whose
        // image stays empty.
        EXPECT_EQ(image.PixelGet(10, 10) == info.color, c.draws) << c.radius;
    }
}

// Radius 10 about (20, 20): row 20 spans 10 .. 30, row 11 (s = sqrt 19) 15 .. 24, row 10 none.
// The 32-bit form draws the record's colour at full opacity whatever the record's opacity.
TEST(CircleRuns, FastTestDrawsOneSpanPerIntegerRow) {
    constexpr TBpp32 kBlack = Bpp32(0xFF000000u);
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(64, 64));
    CCircleInfo<TBpp32> info;
    info.color = kBlack;
    info.opacity = 10;
    ASSERT_TRUE(FillCircle32Fast_Test(&image, 20.0, 20.0, 10.0, &info));
    struct TCase {
        int x, y;
        bool drawn;
    };
    // Row 11 is 9 rows from the centre: sqrt(100 - 81) is about 4.36, giving 15.64 .. 24.36, cut
    // to 15 .. 24 with both ends drawn. Row 29 mirrors it. Rows 10 and 30 have a half-width of
    // zero and stay empty.
    const TCase cases[] = {{9, 20, false},  {10, 20, true},  {30, 20, true}, {31, 20, false},
                           {20, 10, false}, {14, 11, false}, {15, 11, true}, {24, 11, true},
                           {25, 11, false}, {20, 30, false}, {20, 29, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(image.PixelGet(c.x, c.y), c.drawn ? kBlack : Bpp32(0)) << c.x << ", " << c.y;
}

// A disc centred at x = -10.5 with radius 10 ends at -0.5 on its middle row.
TEST(CircleRuns, FastTestSkipsARowEndingJustLeftOfTheImageWhereTheCoreDrawsColumnZero) {
    CCircleInfo<TBpp8> info;
    info.color = Bpp8(255);
    CImageTile8 bench, core;
    ASSERT_TRUE(bench.Resize(64, 64));
    ASSERT_TRUE(core.Resize(64, 64));
    // Both calls answer true although this one paints nothing, so the result tells that the radius
    // was accepted, not that pixels changed. The test pins the difference between the two fills;
    // making one call the other would fail here.
    EXPECT_TRUE(FillCircle8Fast_Test(&bench, -10.5, 20.0, 10.0, &info));
    EXPECT_TRUE(FillCircle8Fast(&core, -10.5, 20.0, 10.0, &info));
    EXPECT_EQ(bench.PixelGet(0, 20).v, 0);
    EXPECT_EQ(bench.AllocatedRect(), NRECT{}) << "no row of it reaches the image";
    EXPECT_EQ(core.PixelGet(0, 20).v, 255);
}

TEST(CircleRuns, FastTestAboveKeepsHigherPixelsAndRaisesTheOthers) {
    struct TCase {
        bool above;
        uint8_t opacity;
        uint8_t before;
        int low, high; // the pixel's value afterwards lies in [low, high]
    };
    // At opacity 128 the colour 200 counts as 200 * 128 / 255, about 100: a pixel of 120 is kept
    // and one of 50 rises to about 100, with one step allowed for rounding. At full opacity 250 is
    // kept and 100 becomes 200. Without the above switch even 250 is lowered to 200.
    const TCase cases[] = {
        {true, 255, 250, 250, 250}, {true, 255, 100, 200, 200},  {true, 128, 120, 120, 120},
        {true, 128, 50, 99, 101},   {false, 255, 250, 200, 200},
    };
    for (const TCase& c : cases) {
        CImageTile8 image;
        ASSERT_TRUE(image.Resize(64, 64));
        image.Fill(Bpp8(c.before));
        CCircleInfo<TBpp8> info;
        info.color = Bpp8(200);
        info.opacity = c.opacity;
        info.maxMode = c.above;
        ASSERT_TRUE(FillCircle8Fast_Test(&image, 20.0, 20.0, 10.0, &info));
        const int v = image.PixelGet(20, 20).v;
        EXPECT_GE(v, c.low) << int(c.before) << " above " << c.above;
        EXPECT_LE(v, c.high) << int(c.before) << " above " << c.above;
        EXPECT_EQ(image.PixelGet(40, 40).v, c.before) << "outside the disc";
    }
}

TEST(CircleRuns, WrittenOutDabMatchesTheCoreDabPixelForPixel) {
    struct TCase {
        double x, y, radius;
        bool antialias, fade, above;
        uint8_t opacity;
    };
    // The cases cover a fractional centre with and without antialiasing, fading, the above switch,
    // a small disc over the lower left corner, a centre left of the image, and a radius that
    // covers the whole image. With above on at opacity 32, the line of 90 drawn beneath is the
    // higher value.
    const TCase cases[] = {
        {150.3, 140.7, 100.5, true, false, false, 255},  {150.3, 140.7, 100.5, false, false, false, 255},
        {150.3, 140.7, 100.5, true, true, false, 255},   {150.3, 140.7, 100.5, true, false, true, 32},
        {1.2, 298.6, 2.5, true, false, false, 200},      {-3.0, 10.0, 7.25, true, true, false, 255},
        {150.0, 150.0, 2000.5, true, false, false, 255},
    };
    for (const TCase& c : cases) {
        CImageTile8 mine, theirs;
        ASSERT_TRUE(mine.Resize(300, 300));
        ASSERT_TRUE(theirs.Resize(300, 300));
        // Something under the dab, so the above switch has pixels to keep.
        for (CImageTile8* image : {&mine, &theirs}) image->DrawXLine(0, 299, 141, Bpp8(90), 255);
        CCircleInfo<TBpp8> info;
        info.color = Bpp8(255);
        info.antialias = c.antialias;
        info.fade = c.fade;
        info.maxMode = c.above;
        info.opacity = c.opacity;
        EXPECT_EQ(FillCircleAA8_Test(&mine, nullptr, 0, 0, c.x, c.y, c.radius, &info),
                  FillCircleAA8(&theirs, nullptr, 0, 0, c.x, c.y, c.radius, &info));
        // Differences are counted first, so a mismatch gives one failure per case instead of up to
        // 90,000.
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) differing += mine.PixelGet(x, y) != theirs.PixelGet(x, y);
        EXPECT_EQ(differing, 0) << c.x << ", " << c.y << " r " << c.radius;
    }
}

} // namespace
} // namespace kiln
