// The gap-closing search: difference masks closed by the gap size, the two-phase fill that
// stops at the closed gaps and colours the small ones, and the difference masks of layers.
#include "core/commands/manga_bucket.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

constexpr int kW = 200, kH = 160;

// Sizes the mask and empties it.
void Empty(CImageTile8& mask, int w = kW, int h = kH) {
    mask.Resize(w, h);
}
void Line(CImageTile8& mask, const NRECT& r) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) mask.PixelSet(x, y, Bpp8(255));
}
int At(const CImageTile8& mask, int x, int y) {
    return mask.PixelGet(x, y).v;
}
int FilledIn(const CImageTile8& mask, const NRECT& r) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) n += At(mask, x, y) != 0;
    return n;
}

// A wall of line art across row 80 with an opening of the width at x 100.
void Wall(CImageTile8& d, int opening) {
    Empty(d);
    Line(d, NRECT(0, 80, 100, 1));
    Line(d, NRECT(100 + opening, 80, kW - 100 - opening, 1));
}

TEST(GapClosingTest, LineEndsJoinAcrossTwiceTheGapSize) {
    for (int gap : {2, 4, 8, 15}) {
        SCOPED_TRACE(gap);
        CImageTile8 d, m;
        Wall(d, 2 * gap);
        Empty(m);
        ASSERT_TRUE(CMangaBucket::Leak1(50, 20, nullptr, d, m, gap));
        EXPECT_EQ(FilledIn(m, NRECT(0, 90, kW, kH - 90)), 0) << "2g empty pixels are closed";
        EXPECT_GT(FilledIn(m, NRECT(0, 0, kW, 80)), 150 * 79);
        EXPECT_EQ(d.AllocatedRect(), NRECT()) << "the difference mask is consumed";
        Wall(d, 2 * gap + 1);
        Empty(m);
        ASSERT_TRUE(CMangaBucket::Leak1(50, 20, nullptr, d, m, gap));
        EXPECT_GT(FilledIn(m, NRECT(0, 90, kW, kH - 90)), 0) << "2g + 1 are not";
    }
}

TEST(GapClosingTest, ARegionFillsUpToItsLinesAndIntoTheOpeningOnly) {
    // A box outline (40, 30)-(140, 110) whose right side has an opening of 6 pixels at y 60.
    CImageTile8 d, m;
    Empty(d);
    Empty(m);
    Line(d, NRECT(40, 30, 101, 1));
    Line(d, NRECT(40, 110, 101, 1));
    Line(d, NRECT(40, 30, 1, 81));
    Line(d, NRECT(140, 30, 1, 30));
    Line(d, NRECT(140, 66, 1, 45));
    ASSERT_TRUE(CMangaBucket::Leak1(90, 70, nullptr, d, m, 4));
    // Up to the lines on every side.
    for (const auto& [x, y] : {std::pair{41, 70}, {139, 40}, {90, 31}, {90, 109}, {139, 100}})
        EXPECT_EQ(At(m, x, y), 255) << x << "," << y;
    EXPECT_EQ(FilledIn(m, NRECT(41, 31, 99, 79)), 99 * 79) << "every pixel inside";
    // Into the opening, on the line's own column, and not beyond it.
    for (int y = 60; y < 66; ++y) EXPECT_EQ(At(m, 140, y), 255) << y;
    EXPECT_EQ(FilledIn(m, NRECT(141, 0, kW - 141, kH)), 0);
    EXPECT_EQ(FilledIn(m, NRECT(0, 0, 40, kH)), 0);
    // The lines themselves stay as they are.
    EXPECT_EQ(At(m, 40, 70), 0);
    // The difference mask was consumed.
    EXPECT_EQ(d.AllocatedRect(), NRECT());
}

TEST(GapClosingTest, SmallGapsAreColouredByTheSecondPhase) {
    // Built by hand: phase 1 fills above the wall and stops at the bridge pixels, phase 2 colours
    // them; below the wall lies outside the closed region.
    CImageTile8 d, b, l, m;
    Wall(d, 4);
    Empty(b);
    Empty(l);
    Empty(m);
    Line(b, NRECT(100, 80, 4, 1));
    Line(l, NRECT(0, 0, kW, 81));
    ASSERT_TRUE(FillBucketLeak(d, b, l, m, 50, 20, Bpp8(255), nullptr));
    EXPECT_EQ(FilledIn(m, NRECT(100, 80, 4, 1)), 4);
    EXPECT_EQ(FilledIn(m, NRECT(0, 81, kW, kH - 81)), 0);
    EXPECT_EQ(FilledIn(m, NRECT(0, 0, kW, 80)), kW * 80);
    // Without the bridge marks the opening is filled only where L lets phase 1 go.
    Empty(b);
    Empty(m);
    ASSERT_TRUE(FillBucketLeak(d, b, l, m, 50, 20, Bpp8(255), nullptr));
    EXPECT_EQ(FilledIn(m, NRECT(100, 80, 4, 1)), 4);
    // Through Leak1, a gap of 4 with gap size 2 ends coloured and closed.
    Wall(d, 4);
    Empty(m);
    ASSERT_TRUE(CMangaBucket::Leak1(50, 20, nullptr, d, m, 2));
    EXPECT_EQ(FilledIn(m, NRECT(100, 80, 4, 1)), 4);
    EXPECT_EQ(FilledIn(m, NRECT(0, 82, kW, kH - 82)), 0);
}

TEST(GapClosingTest, ALimitKeepsBothPhasesInside) {
    const NRECT limit(60, 10, 42, 71);
    CImageTile8 d, m;
    Wall(d, 4);
    Empty(m);
    ASSERT_TRUE(CMangaBucket::Leak1(70, 20, &limit, d, m, 2));
    EXPECT_EQ(m.AllocatedRectDetail(), limit);
    EXPECT_EQ(At(m, 101, 80), 255) << "bridge pixels inside the limit";
    EXPECT_EQ(At(m, 102, 80), 0);
}

TEST(GapClosingTest, WhatLeak1Refuses) {
    CImageTile8 d, m;
    Wall(d, 4);
    Empty(m);
    EXPECT_FALSE(CMangaBucket::Leak1(50, 20, nullptr, d, m, 0));
    EXPECT_FALSE(CMangaBucket::Leak1(kW, 20, nullptr, d, m, 2));
    EXPECT_EQ(m.AllocatedRect(), NRECT());
}

TEST(GapClosingTest, AFlatSourceCellMatchesLikeItsPaintedPixels) {
    // Seed colour in cell 0; cell 1 holds a colour within the tolerance, painted or flat; cell 2
    // a colour beyond it.
    const TBpp32 seed = Bpp32(0xFF808080), near = Bpp32(0xFF828282), far = Bpp32(0xFF000000);
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat);
        CImageTile32 source;
        source.Resize(384, 128);
        source.SetFlat(0, 0, seed);
        source.PixelSet(0, 0, Bpp32(0xFF818181));
        if (flat) {
            source.SetFlat(1, 0, near);
        } else {
            for (int y = 0; y < 128; ++y)
                for (int x = 128; x < 256; ++x) source.PixelSet(x, y, near);
        }
        source.SetFlat(2, 0, far);
        CImageTile8 d;
        Empty(d, 384, 128);
        ASSERT_TRUE(CMangaBucket::LayerDif32(&source, d, 5, 5, 4));
        EXPECT_EQ(At(d, 200, 50), 0);
        EXPECT_EQ(At(d, 300, 50), 255);
        EXPECT_EQ(At(d, 0, 0), 0);
        // Tolerance 1 wants the seed colour exactly.
        Empty(d, 384, 128);
        ASSERT_TRUE(CMangaBucket::LayerDif32(&source, d, 5, 5, 1));
        EXPECT_EQ(At(d, 200, 50), 255);
        EXPECT_EQ(At(d, 0, 0), 255);
    }
    // 8-bit values within the tolerance, 1-bit the same bit.
    CImageTile8 grey;
    grey.Resize(256, 128);
    grey.SetFlat(1, 0, Bpp8(12));
    CImageTile8 d;
    Empty(d, 256, 128);
    ASSERT_TRUE(CMangaBucket::LayerDif8(&grey, d, 5, 5, 12));
    EXPECT_EQ(At(d, 200, 5), 0);
    ASSERT_TRUE(CMangaBucket::LayerDif8(&grey, d, 5, 5, 11));
    EXPECT_EQ(At(d, 200, 5), 255);
    CImageTile1 ink;
    ink.Resize(256, 128);
    ink.SetFlat(1, 0, TBpp1{1});
    ASSERT_TRUE(CMangaBucket::LayerDif1(&ink, d, 5, 5));
    EXPECT_EQ(At(d, 200, 5), 255);
    EXPECT_EQ(At(d, 20, 5), 0);
}

} // namespace
} // namespace kiln
