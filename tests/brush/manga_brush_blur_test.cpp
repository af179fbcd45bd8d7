// The kinds that move pixels already on the layer: blur, finger and clone stamp.
#include "brush/brush_target.h"
#include "core/brush/brush_gauss_blur.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// Stands in for the filters' blur: records each call and paints its range opaque blue, so the
// test sees where the blurred copy came from and how it was mixed in.
std::vector<std::pair<NRECT, double>> g_blurCalls;
void FakeBlur(const NRECT& range, CImageTile32* image, double sigma) {
    g_blurCalls.push_back({range, sigma});
    for (int y = range.y; y < range.Bottom(); ++y)
        for (int x = range.x; x < range.Right(); ++x) image->PixelSet(x, y, Bpp32(0xff0000ffu));
}

// Scope guard for the blur hook, which is shared by the whole process. A test declares one first,
// so it begins with an empty call list, and the hook is cleared even when an ASSERT returns early.
struct FakeBlurInstalled {
    FakeBlurInstalled() {
        g_blurCalls.clear();
        SetBrushGaussBlur(&FakeBlur, nullptr);
    }
    ~FakeBlurInstalled() { SetBrushGaussBlur(nullptr, nullptr); }
};

// The amount slides sigma from 1.0 at 0 to 32 / 6 at 100, so 50 lands halfway, at about 3.17. The
// extents agree with 3 * sigma + 2 cut to an int: 5, 18, and 11.5 cut to 11.
TEST(MangaBrushBlur, SigmaAndExtentFollowTheAmount) {
    CMangaBrush renderer;
    CBrushInfo brush;
    struct Case {
        int amount;
        double sigma;
        int extent;
    };
    for (const Case& c :
         {Case{0, 1.0, 5}, Case{100, 32.0 / 6.0, 18}, Case{50, 1.0 + (32.0 / 6.0 - 1.0) / 2, 11}}) {
        brush.property.values[0] = c.amount;
        double sigma = 0;
        int extent = 0;
        // Both start as true, so the check below holds only if BltParam itself writes false to
        // each of them.
        bool paint = true, erase = true;
        renderer.BltParam(&brush, 32.0, sigma, extent, paint, erase);
        EXPECT_DOUBLE_EQ(sigma, c.sigma) << c.amount;
        EXPECT_EQ(extent, c.extent) << c.amount;
        EXPECT_FALSE(paint || erase);
    }
}

// Pixel (1, 1) is transparent in the pre-stroke copy and half covered; pixel (2, 1) is opaque red
// there and fully covered. With alpha protected each keeps the copy's alpha, 0 and 255, and only
// the colour moves.
TEST(MangaBrushBlur, BlendMixesByCoverageFromThePreStrokeCopy) {
    for (bool protect : {false, true}) {
        CBrushTarget t(32, 8, 8);
        t.renderer.SetProtectAlpha(protect);
        t.Bind();
        CImageTile32 blurred;
        blurred.Resize(8, 8);
        blurred.PixelSet(1, 1, TBpp32{30, 20, 10, 200});
        blurred.PixelSet(2, 1, Bpp32(0x640000ffu));
        // Red goes into the copy alone, not the layer, so the protected result's alpha of 255 can
        // only have come from the copy.
        t.saved32.PixelSet(2, 1, Bpp32(0xffff0000u));
        t.density.density8.PixelSet(1, 1, TBpp8{128});
        t.density.density8.PixelSet(2, 1, TBpp8{255});
        t.renderer.Blend(NRECT(0, 0, 8, 8), &t.layer32, blurred, t.saved32, t.density.density8);
        // A transparent pixel has no colour to keep: it takes the blurred colour whole.
        const TBpp32 clear = t.layer32.PixelGet(1, 1);
        // Alpha is set to 0 on both sides to compare the colour alone; the next check covers
        // alpha.
        EXPECT_EQ((TBpp32{clear.b, clear.g, clear.r, 0}), (TBpp32{30, 20, 10, 0}));
        // Unprotected, the blurred alpha of 200 under coverage 128 gives 200 * 128 / 255, about
        // 100.
        EXPECT_EQ(clear.a, protect ? 0 : 100);
        EXPECT_EQ(t.layer32.PixelGet(2, 1), protect ? Bpp32(0xff0000ffu) : Bpp32(0x640000ffu));
    }
    CBrushTarget t(8, 8, 8);
    t.Bind();
    CImageTile8 blurred;
    blurred.Resize(8, 8);
    blurred.PixelSet(3, 3, TBpp8{200});
    t.saved8.PixelSet(3, 3, TBpp8{100});
    t.density.density8.PixelSet(3, 3, TBpp8{51});
    t.renderer.Blend(NRECT(0, 0, 8, 8), &t.layer8, blurred, t.saved8, t.density.density8);
    // A fifth of the way from the copy to the blurred value: 100 + (200 - 100) * 51 / 255 = 120.
    EXPECT_EQ(t.layer8.PixelGet(3, 3).v, 120);
}

TEST(MangaBrushBlur, StrokeBlursOnlyWhatIsNewAndOnlyUnderItsCoverage) {
    FakeBlurInstalled blur;
    CBrushTarget t(32, 100, 100);
    t.density.ResizeGauss(100, 100);
    t.Kind(BrushBlur);
    t.brush.property.values[0] = 0; // sigma = 16 / 32, extent 3
    t.info.width = 32;
    NRECT r = t.Draw({{50, 50}});
    ASSERT_EQ(g_blurCalls.size(), 1u);
    NRECT grown = r;
    // The blur is asked for a range wider than the blended rectangle by the extent on each side,
    // here 3.
    grown.Extend(3, 3);
    EXPECT_EQ(g_blurCalls[0].first, grown);
    EXPECT_DOUBLE_EQ(g_blurCalls[0].second, 0.5);
    // Over a transparent pre-stroke layer the blurred colour shows at the coverage's level.
    const TBpp32 centre = t.layer32.PixelGet(50, 50);
    EXPECT_EQ((TBpp32{centre.b, centre.g, centre.r, 0}), (TBpp32{255, 0, 0, 0}));
    // The fake blur is opaque, so 255 * coverage / 255 leaves exactly the coverage as alpha.
    EXPECT_EQ(centre.a, t.density.density8.PixelGet(50, 50).v);
    EXPECT_GT(centre.a, 200);
    EXPECT_EQ(t.layer32.PixelGet(50, 90), Bpp32(0)) << "no coverage, no change";

    // The same rectangle again blurs nothing and blends nothing.
    t.layer32.PixelSet(50, 50, Bpp32(0xffffffffu));
    // The white pixel is a marker: a second blend would start from the transparent pre-stroke copy
    // and overwrite it.
    const NRECT last = t.renderer.LastRect();
    t.renderer.UpdateBlt32(&t.brush, &t.info, &last);
    EXPECT_EQ(g_blurCalls.size(), 1u);
    EXPECT_EQ(t.layer32.PixelGet(50, 50), Bpp32(0xffffffffu));
}

// A red left half and a white right half; the finger pulls red into the white.
CBrushTarget& RedWhite(CBrushTarget& t) {
    for (int y = 0; y < t.layer32.Height(); ++y)
        for (int x = 0; x < t.layer32.Width(); ++x)
            t.layer32.PixelSet(x, y, x < 100 ? Bpp32(0xffff0000u) : Bpp32(0xffffffffu));
    // Sync must follow the fill, so that the pre-stroke copy holds the red and white halves too.
    t.Sync();
    t.Kind(BrushFinger);
    t.info.width = 12;
    return t;
}

TEST(MangaBrushFinger, SmudgesFromCellsLoadedBeforeTheFirstDab) {
    CBrushTarget t(32, 200, 64);
    RedWhite(t).Draw({{90, 30}, {110, 30}, {120, 30}, {120, 30}});
    // The start cell was loaded from the layer before the first smudge: red, not transparent.
    EXPECT_EQ(t.layer32.PixelGet(90, 30), Bpp32(0xffff0000u));
    // Red and white both have r at 255, so only a drop in g tells carried red from the white that
    // was there.
    const TBpp32 carried = t.layer32.PixelGet(110, 30);
    EXPECT_EQ(carried.a, 255);
    EXPECT_GT(carried.r, 250);
    EXPECT_LT(carried.g, 200) << "red carried into the white";
    // 25 rows below a stroke of radius 6, so it stays untouched.
    EXPECT_EQ(t.layer32.PixelGet(110, 55), Bpp32(0xffffffffu));
    EXPECT_EQ(t.layer32.PixelGet(10, 10), Bpp32(0xffff0000u));
}

TEST(MangaBrushFinger, FullOpacitySmudgesAtTwoHundredFifty) {
    // Each call paints a fresh target, so the rows differ by opacity alone. Columns 80 to 129 take
    // in the colour border at 100 and the whole stroke.
    auto smudge = [](double opacity) {
        CBrushTarget t(32, 200, 64);
        t.brush.opacity = opacity;
        RedWhite(t).Draw({{90, 30}, {110, 30}, {120, 30}, {120, 30}});
        std::vector<TBpp32> row;
        for (int x = 80; x < 130; ++x) row.push_back(t.layer32.PixelGet(x, 30));
        return row;
    };
    const std::vector<TBpp32> full = smudge(1.0);
    EXPECT_EQ(full, smudge(0.99)) << "255 and 252 both smudge at 250";
    // 0.9 gives about 229, below the limit of 250, so the smudge is weaker.
    EXPECT_NE(full, smudge(0.9));
}

// Column 60 reads from 160, which would wrap to 160 - 128 = 32. Columns 25 to 40 are painted so
// that a wrap shows: the 32-bit layer must not find that paint, the 8-bit one must.
TEST(MangaBrushStamp, SourceBeyondTheEdgeIsTransparentOn32BitAndWrapsOn8Bit) {
    // Paint in columns 25..40, and 105..115 on the 32-bit layer; the source lies 100 to the right.
    auto stamp32 = [](double x, double y) {
        CBrushTarget t(32, 128, 64);
        for (int row = 0; row < 64; ++row)
            for (int col = 0; col < 128; ++col)
                if ((col >= 25 && col <= 40) || (col >= 105 && col <= 115))
                    t.layer32.PixelSet(col, row, Bpp32(0xffff0000u));
        t.Sync();
        t.Kind(BrushStampSource);
        t.brush.stampOffsetX = 100;
        t.info.width = 6;
        t.Draw({{x, y}});
        return t.layer32.PixelGet(int(x), int(y));
    };
    EXPECT_EQ(stamp32(10, 20), Bpp32(0xffff0000u)) << "copied from (110, 20)";
    EXPECT_EQ(stamp32(60, 40).a, 0) << "(160, 40) lies beyond the copy";

    CBrushTarget t8(8, 128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 25; x <= 40; ++x) t8.layer8.PixelSet(x, y, TBpp8{200});
    t8.Sync();
    t8.Kind(BrushStampSource);
    t8.brush.stampOffsetX = 100;
    t8.info.width = 6;
    t8.Draw({{60, 40}});
    EXPECT_EQ(t8.layer8.PixelGet(60, 40).v, 200) << "(160, 40) wraps to (32, 40)";
    EXPECT_EQ(t8.layer8.PixelGet(60, 10).v, 0);
}

// The dab spans about columns 14 to 26 and the selection ends at 19, so one dab tests both sides
// of its edge.
TEST(MangaBrushStamp, OneBitStampChangesOnlySelectedPixels) {
    CBrushTarget t(1, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 40; x < 64; ++x) t.layer1.PixelSet(x, y, TBpp1{1});
    t.Sync();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 20; ++x) t.mask.PixelSet(x, y, TBpp8{255});
    t.useMask = true;
    t.Kind(BrushStampSource);
    t.brush.stampOffsetX = 30;
    t.info.width = 12;
    t.Draw({{20, 30}});
    EXPECT_EQ(t.layer1.PixelGet(16, 30).v, 1) << "selected: copied from (46, 30)";
    // Its source, (52, 30), is set as well, so only the mask can keep this pixel at 0.
    EXPECT_EQ(t.layer1.PixelGet(22, 30).v, 0) << "outside the selection";
    EXPECT_EQ(t.layer1.PixelGet(50, 30).v, 1);
}

} // namespace
} // namespace kiln
