// The circular dabs: what each kind writes, into which buffer, with which fill.
#include "brush/brush_target.h"
#include "core/image/fill_circle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

template <class Tile> auto MaxValue(const Tile& image) {
    // The channel type comes from the pixel itself, so one helper serves 8-bit and 16-bit coverage
    // and std::max gets two arguments of the same type.
    decltype(image.PixelGet(0, 0).v) top = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) top = std::max(top, image.PixelGet(x, y).v);
    return top;
}

// Only the size of a bounds the loops, so both images must be resized alike before the call.
bool SamePixels(const CImageTile8& a, const CImageTile8& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelGet(x, y).v != b.PixelGet(x, y).v) return false;
    return true;
}

// A zig-zag whose dabs overlap many times.
std::vector<CVector2<double>> ZigZag() {
    std::vector<CVector2<double>> points;
    for (int k = 0; k < 12; ++k) points.push_back({20.0 + 5 * k, k % 2 ? 30.0 : 40.0});
    // The last point, (75, 30), comes twice, so the stroke ends at rest there.
    points.push_back(points.back());
    return points;
}

TEST(MangaBrushPen, PenCoverageNeverPassesItsOpacity) {
    CBrushTarget t(32, 100, 80);
    t.brush.opacity = 128 / 255.0;
    t.Draw(ZigZag());
    // Equality checks both sides: overlapping dabs do not add up past 128, and the stroke does
    // reach it.
    EXPECT_EQ(MaxValue(t.density.density8), 128);
}

TEST(MangaBrushPen, AirbrushCoverageBuildsUpTowardFull) {
    CBrushTarget t(32, 100, 80);
    t.Kind(BrushAir);
    t.brush.opacity = 128 / 255.0;
    t.Draw({{50, 40}});
    const int single = t.density.density16.PixelGet(50, 40).v;
    // Half coverage on the 16-bit scale is about 32768; the tolerance of 256 is one 8-bit level.
    EXPECT_NEAR(single, 128 * 256, 256);
    std::vector<CVector2<double>> back;
    // The points alternate between x 50 and 53, so the dabs keep covering the pixel that is read.
    for (int k = 0; k < 30; ++k) back.push_back({50.0 + (k & 1) * 3.0, 40.0});
    t.Draw(back);
    EXPECT_GT(t.density.density16.PixelGet(50, 40).v, 65000);
}

// The pixel at (33, 30) lies under several dabs. A hard eraser keeps the level of one dab, 0.5 *
// 255 = 127.5 cut to 127, while a soft one adds to what is there and passes 150.
TEST(MangaBrushPen, SoftEraserBlendsWhereAHardOneKeepsItsLevel) {
    for (bool soft : {false, true}) {
        CBrushTarget t(32, 100, 80);
        t.Kind(BrushErase);
        t.brush.softEdge = soft;
        t.brush.opacity = 0.5;
        t.Draw({{30, 30}, {33, 30}, {36, 30}, {36, 30}});
        const int v = t.density.density8.PixelGet(33, 30).v;
        if (soft)
            EXPECT_GT(v, 150);
        else
            EXPECT_EQ(v, 127);
    }
}

TEST(MangaBrushPen, HardPenAboveTenPixelsUsesTheFastFillUnlessMasked) {
    struct Case {
        double width;
        bool mask;
        // Width 20 is the boundary case: its radius is exactly 10, which is not above ten, so it
        // takes the sampled fill.
        bool fast;
    } cases[] = {{24, false, true}, {24, true, false}, {20, false, false}};
    for (const Case& c : cases) {
        CBrushTarget t(32, 80, 80);
        t.info.antiAlias = false;
        t.info.width = c.width;
        t.useMask = c.mask;
        // A full mask takes away no coverage, so its presence alone decides which fill runs.
        t.mask.Fill(TBpp8{255});
        t.Draw({{40.3, 40.6}});

        CCircleInfo<TBpp8> info;
        info.color = TBpp8{255};
        info.maxMode = true;
        info.antialias = false;
        info.subSamples = 11; // a first dab has not moved
        CImageTile8 fast, sampled;
        fast.Resize(80, 80);
        sampled.Resize(80, 80);
        FillCircle8Fast(&fast, 40.3, 40.6, c.width / 2, &info);
        FillCircleAA8(&sampled, nullptr, 0, 0, 40.3, 40.6, c.width / 2, &info);
        // If both fills gave equal pixels, the comparison below would pass whichever one the brush
        // had used.
        ASSERT_FALSE(SamePixels(fast, sampled)) << "the two fills must differ for this test";
        EXPECT_TRUE(SamePixels(t.density.density8, c.fast ? fast : sampled)) << c.width << " " << c.mask;
    }
}

TEST(MangaBrushPen, EdgeInnerCircles) {
    // In pixels: an edge wider than the radius leaves no inner circle.
    CBrushTarget px(32, 64, 64);
    px.Kind(BrushEdge2);
    px.brush.property.values[0] = 5;
    // Radius 3 less an edge of 5 is negative, so only the outer circle is drawn.
    px.info.width = 6;
    px.Draw({{30, 30}});
    EXPECT_EQ(px.density.edgeA.PixelGet(30, 30).v, 255);
    // An empty allocated rectangle is stricter than reading zeros: the inner buffer was never
    // written at all.
    EXPECT_EQ(px.density.edgeB.AllocatedRect(), NRECT());

    // In percent: a quarter of radius 20 leaves an inner circle of 15.
    CBrushTarget pc(32, 64, 64);
    pc.Kind(BrushEdge);
    pc.brush.property.values[0] = 25;
    pc.info.width = 40;
    pc.Draw({{30, 30}});
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    info.maxMode = true;
    info.subSamples = 11;
    CImageTile8 inner;
    inner.Resize(64, 64);
    FillCircleAA8(&inner, nullptr, 0, 0, 30, 30, 15, &info);
    EXPECT_TRUE(SamePixels(pc.density.edgeB, inner));
}

// Dark colours set the bit and light ones clear it; for the dot pen 0x20 sets and 0x80 already
// clears. Erasing clears even with a dark colour.
TEST(MangaBrushPen, OneBitDabsSetOrClearBits) {
    struct Case {
        TBrushType type;
        TBpp32 color;
        bool erase;
        uint8_t bit;
    } cases[] = {
        {BrushPen, Bpp32(0xff202020u), false, 1},      {BrushPen, Bpp32(0xff202020u), true, 0},
        {BrushPen, Bpp32(0xffe0e0e0u), false, 0},      {BrushErase, Bpp32(0xff202020u), false, 0},
        {BrushDotPen, Bpp32(0xff202020u), false, 1},   {BrushDotPen, Bpp32(0xff808080u), false, 0},
        {BrushDotErase, Bpp32(0xff202020u), false, 0}, {BrushAir, Bpp32(0xff202020u), false, 1},
    };
    for (const Case& c : cases) {
        // Both backgrounds are needed: on one alone, a dab that wrote nothing could pass for one
        // that wrote the expected bit.
        for (uint8_t background : {0, 1}) {
            CBrushTarget t(1, 64, 64);
            t.layer1.Fill(TBpp1{background});
            t.Sync();
            t.Kind(c.type);
            t.info.color = c.color;
            t.renderer.SetErase(c.erase);
            t.Draw({{20, 20}, {40, 20}, {40, 20}});
            EXPECT_EQ(t.layer1.PixelGet(30, 20).v, c.bit) << c.type << " " << int(background);
            EXPECT_EQ(t.layer1.PixelGet(30, 40).v, background) << c.type;
        }
    }
}

TEST(MangaBrushPen, DotPenDrawsWholeSegmentsAndRepaintsTheirEnds) {
    CBrushTarget t(32, 64, 64, 128, 128);
    t.Kind(BrushDotPen);
    t.brush.dotSize = 2;
    t.renderer.SetMaskOffset(10, 5);
    NRECT out = t.Draw({{10.5, 10}, {30, 10}, {30, 10}});
    // The rectangle is in layer pixels, without the offset, and reaches past both ends of the
    // segment: columns 7 to 33, rows 7 to 13.
    EXPECT_EQ(out, NRECT(7, 7, 27, 7));
    // Coverage lies in page pixels: with offset (10, 5), page (30, 15) is layer (20, 10), in
    // mid-segment. Page row 17 is layer row 12, just below the line.
    EXPECT_EQ(t.density.density8.PixelGet(30, 15).v, 255);
    EXPECT_EQ(t.density.density8.PixelGet(30, 17).v, 0);
    EXPECT_EQ(t.layer32.PixelGet(20, 11), Bpp32(0xff000000u));
}

TEST(MangaBrushPen, PressureOpacityReachesTheCoverage) {
    CBrushTarget t(32, 64, 64);
    t.brush.opacity = 0.5;
    t.brush.pressTrans = true;
    t.Draw({{30, 30}}, 0.5);
    // Pressure multiplies the opacity: 0.5 * 0.5 * 255 = 63.75, cut to 63.
    EXPECT_EQ(t.density.density8.PixelGet(30, 30).v, 63);
}

} // namespace
} // namespace kiln
