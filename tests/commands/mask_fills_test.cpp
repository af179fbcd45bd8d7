// The mask fills that end the shape fills, the bucket and the effect lines: one colour through
// a coverage mask into each depth, limited by the selection, and the masked copies.
#include "commands/command_fixture.h"
#include "core/control/manga_after.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// A page-sized coverage mask full inside the rectangle.
void Cover(CImageTile8& mask, const CMangaEngine& page, const NRECT& r) {
    mask.Resize(page.width, page.height);
    // The bounds are half open: NRECT(10, 10, 20, 20) covers 10 to 29 both ways. The rectangle is
    // not clipped here, so a caller passes one that lies on the page.
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) mask.PixelSet(x, y, Bpp8(255));
}

TEST(MaskFillTest, ColourZeroErasesEvenWhereAlphaIsProtected) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(0, 0, 100, 100), 0xFF102030);
    // Protection is switched on after the paint, so it starts from an opaque 100 by 100 block with
    // transparent pixels around it.
    layer->prop.protectAlpha = true;
    CImageTile8 mask;
    Cover(mask, f.page, NRECT(10, 10, 20, 20));
    // The changed rectangle is the mask's painted cell.
    EXPECT_EQ(CMangaAfter::Fill32_(TBpp32{}, mask, &f.page, &f.undo, "Fill"), NRECT(0, 0, 128, 128));
    // (15, 15) lies under the mask. (5, 5) shares its cell but not the mask, so the returned
    // rectangle may be wider than the pixels that changed.
    EXPECT_EQ(layer->img32.PixelGet(15, 15).a, 0);
    EXPECT_EQ(layer->img32.PixelGet(5, 5).Word(), 0xFF102030u);
    // With protect and a colour the alpha stays: transparent pixels stay transparent.
    Cover(mask, f.page, NRECT(90, 90, 20, 20));
    // The mask now straddles the block's corner at 100: (95, 95) is opaque and takes the red,
    // (105, 105) is covered too but has no alpha to keep.
    CMangaAfter::Fill32_(Bpp32(0xFFFF0000), mask, &f.page, &f.undo, "Fill");
    EXPECT_EQ(layer->img32.PixelGet(95, 95).Word(), 0xFFFF0000u);
    EXPECT_EQ(layer->img32.PixelGet(105, 105).a, 0);
}

TEST(MaskFillTest, EightBitLayersTakeDensityAndOneBitLayersInkByLuma) {
    CommandFixture f;
    CMangaLayer* grey = f.Add(Layer8bpp);
    CImageTile8 mask;
    Cover(mask, f.page, NRECT(10, 10, 20, 20));
    CMangaAfter::Fill8_(Bpp32(0xFF808080), mask, &f.page, &f.undo, "Fill");
    // Density runs against brightness: grey 128 gives 255 - 128 = 127.
    EXPECT_EQ(grey->img8.PixelGet(15, 15).v, 127);
    CMangaAfter::Fill8_(TBpp32{}, mask, &f.page, &f.undo, "Fill");
    EXPECT_EQ(grey->img8.PixelGet(15, 15).v, 0) << "colour 0 takes the coverage away";

    // The fills are given the page and no layer. Adding this one makes it the target, so the grey
    // layer is no longer painted.
    CMangaLayer* ink = f.Add(Layer1bpp);
    struct Case {
        uint32_t colour;
        int bit;
    };
    // The order matters: white and colour 0 each follow a black fill, so a 0 bit shows ink taken
    // away and not merely ink that was never set.
    for (const Case& c : {Case{0xFF000000, 1}, Case{0xFFFFFFFF, 0}, Case{0xFF000000, 1}, Case{0, 0}}) {
        CMangaAfter::Fill1_(Bpp32(c.colour), mask, &f.page, &f.undo, "Fill");
        EXPECT_EQ(ink->img1.PixelGet(15, 15).v, c.bit) << std::hex << c.colour;
    }
}

TEST(MaskFillTest, ScreenedFillsSetDotsForColourZero) {
    CommandFixture f;
    CMangaLayer* ink = f.Add(Layer1bpp);
    CImageTile8 mask;
    mask.Resize(f.page.width, f.page.height);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) mask.PixelSet(x, y, Bpp8(128));
    // Colour 0 sets dots here, while the same colour through Fill1_ clears the bits.
    CMangaAfter::Fill1HT_(TBpp32{}, mask, 60, 600, &f.page, &f.undo, "Tone");
    int dots = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) dots += ink->img1.PixelGet(x, y).v;
    // Half grey: about half of the pixels are dots.
    EXPECT_GT(dots, 64 * 64 / 4);
    // The block has 4096 pixels, so the count must lie between 1024 and 3072. The margin is wide
    // because the exact number depends on how the dots fall on the block.
    EXPECT_LT(dots, 64 * 64 * 3 / 4);
    EXPECT_EQ(ink->img1.PixelGet(100, 100).v, 0);
}

TEST(MaskFillTest, ASelectionLimitsThePaintAndTheRecord) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    f.Select(NRECT(20, 20, 30, 30));
    CImageTile8 mask;
    Cover(mask, f.page, NRECT(0, 0, 100, 100));
    // The mask's cell and the selection's cell intersect.
    EXPECT_EQ(CMangaAfter::Fill32_(Bpp32(0xFF0000FF), mask, &f.page, &f.undo, "Fill"), NRECT(0, 0, 128, 128));
    // The returned rectangle is a whole cell, but the pixels end exactly at the selection, which
    // lies inside the mask.
    EXPECT_EQ(layer->img32.AllocatedRectDetail(), NRECT(20, 20, 30, 30));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill");
    EXPECT_EQ(f.undo.NextUndo()->m_type, UndoRect32);
}

TEST(MaskFillTest, AnEmptyMaskPaintsAndRecordsNothing) {
    CommandFixture f;
    f.Add(Layer32bpp);
    CImageTile8 mask;
    mask.Resize(f.page.width, f.page.height);
    EXPECT_TRUE(CMangaAfter::Fill32_(Bpp32(0xFF0000FF), mask, &f.page, &f.undo, "Fill").IsNull());
    // This also relies on the fixture's Add leaving no undo step of its own.
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(MaskFillTest, RunningOutOfMemoryHalfWayTakesTheFillBackWithItsRecord) {
    using TFill = NRECT (*)(TBpp32, CImageTile8&, CMangaEngine*, CMangaUndo*, const std::string&);
    // The three fills share one signature, so a function pointer lets the same steps run for each
    // depth.
    struct Case {
        TLayerType type;
        TFill fill;
    };
    for (const Case& c : {Case{Layer32bpp, &CMangaAfter::Fill32_}, Case{Layer8bpp, &CMangaAfter::Fill8_},
                          Case{Layer1bpp, &CMangaAfter::Fill1_}}) {
        SCOPED_TRACE(c.type);
        // Four cells to paint, one of them holding pixels already: a tile given up on half way
        // would leave the cells before it painted.
        const auto setUp = [&c](CommandFixture& f, CImageTile8& mask) {
            CMangaLayer* layer = f.Add(c.type);
            // The 32-bit case alone starts with pixels; the other two depths fill an empty layer.
            if (c.type == Layer32bpp) CommandFixture::Paint32(layer, NRECT(130, 10, 20, 20), 0xFF102030);
            Cover(mask, f.page, NRECT(10, 10, 300, 140));
        };
        test::TPageDump filled;
        {
            // A run without a failure gives the page that a complete fill must produce. Its scope
            // ends before any allocation is made to fail.
            CommandFixture f;
            CImageTile8 mask;
            setUp(f, mask);
            ASSERT_FALSE(c.fill(Bpp32(0xFF000000), mask, &f.page, &f.undo, "Fill").IsNull());
            filled = f.Dump();
        }
        bool recorded = false;
        // Each round moves the failure to a later allocation, until one run keeps its record. The
        // cap of 100 stops the loop if that never happens.
        for (int at = 0; !recorded && at < 100; ++at) {
            CommandFixture f;
            CImageTile8 mask;
            setUp(f, mask);
            const test::TPageDump before = f.Dump();
            // Armed after the setup and the first dump, and disarmed before the next dump, so that
            // the failure can strike nothing but the fill.
            NImageMallocFailNext(1, at);
            const NRECT changed = c.fill(Bpp32(0xFF000000), mask, &f.page, &f.undo, "Fill");
            NImageMallocFailNext(0);
            recorded = f.undo.CanUndo();
            EXPECT_EQ(recorded, !changed.IsNull()) << "allocation " << at;
            // There are two legal results, the whole fill with a record or the untouched page
            // without one; a page in between fails here.
            EXPECT_EQ(test::FirstDifference(f.Dump(), recorded ? filled : before), "") << "allocation " << at;
        }
        // Without this check the test would pass even if every round had been taken back.
        EXPECT_TRUE(recorded);
    }
}

TEST(MaskCopyTest, TheMaskBlendsSourceIntoTarget) {
    CImageTile8 source, target, mask;
    source.Resize(4, 1);
    target.Resize(4, 1);
    mask.Resize(4, 1);
    const uint8_t m[] = {128, 0, 255, 10};
    for (int x = 0; x < 4; ++x) {
        source.PixelSet(x, 0, Bpp8(255));
        target.PixelSet(x, 0, Bpp8(x == 1 ? 77 : 0));
        mask.PixelSet(x, 0, Bpp8(m[x]));
    }
    // Source 255 over target 0 gives the mask value itself, so 128 and 10 come out unchanged. Mask
    // 0 keeps the target's 77 and mask 255 copies the source.
    CMangaAfter::ApplyWithMask8(NRECT(0, 0, 4, 1), source, target, mask, 0, 0);
    EXPECT_EQ(target.PixelGet(0, 0).v, 128);
    EXPECT_EQ(target.PixelGet(1, 0).v, 77);
    EXPECT_EQ(target.PixelGet(2, 0).v, 255);
    EXPECT_EQ(target.PixelGet(3, 0).v, 10);

    CImageTile1 bits, out;
    bits.Resize(4, 1);
    out.Resize(4, 1);
    for (int x = 0; x < 4; ++x) bits.PixelSet(x, 0, TBpp1{1});
    // One bit cannot hold a blend, so the coverage decides whether the bit is copied: 128 is
    // enough, 10 is not.
    CMangaAfter::ApplyWithMask1(NRECT(0, 0, 4, 1), bits, out, mask, 0, 0);
    EXPECT_EQ(out.PixelGet(0, 0).v, 1);
    EXPECT_EQ(out.PixelGet(1, 0).v, 0);
    EXPECT_EQ(out.PixelGet(3, 0).v, 0);
}

} // namespace
} // namespace kiln
