// The gradient fills on tiled images: the worked levels through the serial and the parallel
// form, the parallel form against the serial one pixel for pixel, tile allocation, alpha
// protection, the dithered 1-bit form and the gradient-map fill.
#include "core/geometry/draw_grad.h"
#include "core/geometry/draw_grad_map.h"
#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

const CImageTile8* const kNoTileMask = nullptr;

using test::TileCount;

using DrawGrad8 = bool (*)(CImageTile8&, const CImageTile8*, const NRECT*, int, int, const CGradParam*, TBpp8,
                           TBpp8, TGradationColor, TProgressCallback);

// The gradient spans 256 pixels from x = 10, so the level before wrapping is x - 10. Clamp holds
// the ends (3 gives 0, 399 gives 255), repeat starts over (266 gives 0, 9 gives 255) and mirror
// runs back: 310 is 300 pixels along, and 511 - 300 = 211.
TEST(DrawGradTiledTest, RampLevelsThroughBothForms) {
    // The casts pick the 8-bit version of each form, so both run through one pointer type against
    // the same table.
    for (DrawGrad8 draw : {static_cast<DrawGrad8>(DrawGrad), static_cast<DrawGrad8>(DrawGradTile)}) {
        struct Case {
            TGradationWrap wrap;
            int x, value;
        } cases[] = {{GradClamp, 138, 128},  {GradClamp, 265, 255}, {GradClamp, 399, 255},
                     {GradClamp, 3, 0},      {GradRepeat, 266, 0},  {GradRepeat, 9, 255},
                     {GradMirror, 266, 255}, {GradMirror, 310, 211}};
        for (const Case& c : cases) {
            CImageTile8 img;
            ASSERT_TRUE(img.Resize(400, 3));
            CGradParam p;
            p.Set(10, 0, 266, 0, GradLinear, c.wrap);
            const NRECT all(0, 0, 400, 3);
            ASSERT_TRUE(
                draw(img, kNoTileMask, &all, 0, 0, &p, TBpp8{0}, TBpp8{255}, GradForeToBack, nullptr));
            EXPECT_EQ(img.PixelGet(c.x, 2).v, c.value) << "wrap " << c.wrap << " x " << c.x;
        }
    }
}

TEST(DrawGradTiledTest, ParallelEqualsSerialInsideTheRectangle) {
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(400, 400));
    // 5 and 256 share no factor, so 256 neighbouring pixels of a row take 256 different mask
    // values, and the comparison meets partial coverage as well as both extremes.
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 400; x++) mask.PixelSet(x, y, TBpp8{uint8_t((x * 5 + y * 11) % 256)});
    const NRECT rect(20, 30, 250, 200);
    for (TGradationType type : {GradLinear, GradCircle})
        for (TGradationWrap wrap : {GradClamp, GradRepeat, GradMirror}) {
            CGradParam p;
            // The points are about 144 pixels apart and the rectangle reaches beyond both ends of
            // the linear gradient: its corner (270, 30) lies before the start, (20, 230) past the
            // end. Without that the three wraps would not be told apart.
            p.Set(140, 90, 60, 210, type, wrap);
            CImageTile32 serial, parallel;
            ASSERT_TRUE(serial.Resize(300, 300));
            ASSERT_TRUE(parallel.Resize(300, 300));
            serial.Fill(Bpp32(0x80204060));
            parallel.Fill(Bpp32(0x80204060));
            const TBpp32 a = Bpp32(0xff00ff00), b = Bpp32(0xc0ff0000);
            ASSERT_TRUE(DrawGrad(serial, &mask, &rect, 7, 9, &p, a, b, GradForeToBack, nullptr));
            ASSERT_TRUE(DrawGradTile(parallel, &mask, &rect, 7, 9, &p, a, b, GradForeToBack, nullptr));
            // Pixels outside the rectangle are left out because the parallel form paints whole
            // tiles, so the two results may differ there.
            for (int y = rect.y; y < rect.Bottom(); y++)
                for (int x = rect.x; x < rect.Right(); x++)
                    ASSERT_EQ(parallel.PixelGet(x, y), serial.PixelGet(x, y))
                        << "type " << type << " wrap " << wrap << " at " << x << "," << y;
        }
}

TEST(DrawGradTiledTest, TileAllocation) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 300));
    img.Fill(TBpp8{255});
    CGradParam p;
    p.Set(0, 0, 100, 0, GradLinear, GradClamp);
    const NRECT all(0, 0, 300, 300);
    // The serial form leaves a cell flat that already reads as the colour.
    ASSERT_TRUE(DrawGrad(img, kNoTileMask, &all, 0, 0, &p, TBpp8{255}, TBpp8{255}, GradForeToBack, nullptr));
    EXPECT_EQ(TileCount(img), 0);
    // The parallel form allocates every cell the rectangle touches, and only those.
    const NRECT corner(130, 0, 10, 10);
    ASSERT_TRUE(
        DrawGradTile(img, kNoTileMask, &corner, 0, 0, &p, TBpp8{0}, TBpp8{255}, GradForeToBack, nullptr));
    EXPECT_EQ(TileCount(img), 1);
    EXPECT_EQ(img.PixelGet(250, 100).v, 255); // the whole tile is painted
    EXPECT_EQ(img.PixelGet(129, 100).v, 255); // the neighbour cell is not
    // Refused, and nothing allocated, when the points are under a pixel apart.
    p.Set(0, 0, 0.5, 0.5, GradLinear, GradClamp);
    // Drops the tile left by the previous draw; otherwise the count after the refused call would
    // not be 0.
    img.Clear();
    EXPECT_FALSE(
        DrawGradTile(img, kNoTileMask, &all, 0, 0, &p, TBpp8{0}, TBpp8{255}, GradForeToBack, nullptr));
    EXPECT_EQ(TileCount(img), 0);
}

TEST(DrawGradTiledTest, AlphaProtectionKeepsToTheContent) {
    for (bool parallel : {false, true}) {
        CImageTile32 img;
        ASSERT_TRUE(img.Resize(512, 512));
        // One opaque black pixel gives the image its single tile. A protected draw has nothing to
        // change in the empty cells, so the count must still be 1 after a gradient over the whole
        // image.
        img.PixelSet(130, 130, Bpp32(0xff000000));
        CGradParam p;
        p.Set(0, 0, 512, 0, GradLinear, GradClamp);
        p.protectAlpha = true;
        const NRECT all(0, 0, 512, 512);
        const TBpp32 a = Bpp32(0xffffffff), b = Bpp32(0xffffffff);
        ASSERT_TRUE(parallel ? DrawGradTile(img, kNoTileMask, &all, 0, 0, &p, a, b, GradForeToBack, nullptr)
                             : DrawGrad(img, kNoTileMask, &all, 0, 0, &p, a, b, GradForeToBack, nullptr));
        EXPECT_EQ(TileCount(img), 1) << parallel;
        EXPECT_EQ(img.PixelGet(130, 130), Bpp32(0xffffffff)) << parallel;
        EXPECT_EQ(img.PixelGet(131, 130).a, 0) << parallel; // transparent pixels stay transparent
    }
}

TEST(DrawGradTiledTest, SixteenBitTiles) {
    CImageTile64 img;
    ASSERT_TRUE(img.Resize(300, 1));
    CGradParam p;
    p.Set(0, 0, 256, 0, GradLinear, GradClamp);
    const NRECT all(0, 0, 300, 1);
    ASSERT_TRUE(DrawGradTile(img, kNoTileMask, &all, 0, 0, &p, Bpp64(0xffff000000000000),
                             Bpp64(0xffffffffffffffff), GradForeToBack, nullptr));
    // Pixel 128 is halfway along 256, and half of 65536 is 32768. An 8-bit level of 128 widened to
    // 16 bits would give 128 x 257 = 32896, so this value shows that the level is computed on the
    // 16-bit scale.
    EXPECT_EQ(img.PixelGet(128, 0), Bpp64(65535, 32768, 32768, 32768));
    EXPECT_EQ(img.PixelGet(299, 0), Bpp64(0xffffffffffffffff));
}

// An ordered threshold: set where the level exceeds a fixed pattern value.
class CThresholdDither : public CDitherSource {
public:
    // For the coordinates used here the pattern value lies in 0 .. 254, so level 0 never sets a
    // pixel and level 255 always does. At (3, 0) it is 111, and level 3 stays blank; at (200, 0)
    // it is 7400 % 255 = 5, and level 200 sets the pixel.
    bool Exists(int x, int y, int value) const override { return value > (x * 37 + y * 101) % 255; }
};

TEST(DrawGrad1Test, DitheredLevelsAreDeterministic) {
    const CThresholdDither dither;
    CGradParam p;
    p.Set(0, 0, 256, 0, GradLinear, GradClamp);
    const NRECT all(0, 0, 300, 40);
    CImageTile1 first, second;
    ASSERT_TRUE(first.Resize(300, 40));
    ASSERT_TRUE(second.Resize(300, 40));
    ASSERT_TRUE(DrawGrad1(first, kNoTileMask, &all, 0, 0, &p, 0, 255, GradForeToBack, &dither, nullptr));
    ASSERT_TRUE(DrawGrad1(second, kNoTileMask, &all, 0, 0, &p, 0, 255, GradForeToBack, &dither, nullptr));
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 300; x++) {
            // The level equals x up to 255; the clamp holds it there for the last 44 columns.
            const int level = std::min(x, 255);
            ASSERT_EQ(first.PixelGet(x, y).v, dither.Exists(x, y, level) ? 1 : 0) << x << "," << y;
            ASSERT_EQ(second.PixelGet(x, y), first.PixelGet(x, y));
        }
    // Without a dither source a level cannot be turned into ink, so a null one is refused.
    EXPECT_FALSE(DrawGrad1(first, kNoTileMask, &all, 0, 0, &p, 0, 255, GradForeToBack, nullptr, nullptr));
}

TEST(DrawGrad1Test, FadesOnlyAddInkAndTheMaskGates) {
    const CThresholdDither dither;
    CImageTile1 img;
    ASSERT_TRUE(img.Resize(256, 8));
    img.Fill(TBpp1{1}); // all ink, flat
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(256, 8));
    mask.Fill(TBpp8{255});
    CGradParam p;
    p.Set(0, 0, 256, 0, GradLinear, GradClamp);
    const NRECT all(0, 0, 256, 8);
    // A fade can set pixels but not clear them, so on a fully inked flat image nothing changes and
    // no tile is needed.
    ASSERT_TRUE(DrawGrad1(img, &mask, &all, 0, 0, &p, 255, 0, GradForeToTransparent, &dither, nullptr));
    EXPECT_EQ(TileCount(img), 0); // nothing to add
    // Mode 0 replaces, but only where the mask is at least 128.
    mask.Fill(TBpp8{127});
    // Both colours are 0, a level that never exceeds the pattern, so ink is removed wherever the
    // mask lets the draw through. 127 and 128 sit on either side of that gate.
    ASSERT_TRUE(DrawGrad1(img, &mask, &all, 0, 0, &p, 0, 0, GradForeToBack, &dither, nullptr));
    EXPECT_EQ(img.PixelGet(100, 3).v, 1);
    mask.Fill(TBpp8{128});
    ASSERT_TRUE(DrawGrad1(img, &mask, &all, 0, 0, &p, 0, 0, GradForeToBack, &dither, nullptr));
    EXPECT_EQ(img.PixelGet(100, 3).v, 0);
}

TEST(DrawGradMapTest, TableEntriesAndRefusal) {
    CGradMap<TBpp64> map;
    ASSERT_TRUE(map.MakeLinear({Bpp64(0xffff000000000000), Bpp64(0xffffffffffffffff)}));
    CImageTile64 img;
    ASSERT_TRUE(img.Resize(300, 2));
    CGradParam p;
    p.Set(0, 0, 100, 0, GradLinear, GradRepeat);
    const NRECT all(0, 0, 300, 2);
    ASSERT_TRUE(DrawGradMapTile(img, kNoTileMask, &all, 0, 0, &p, &map, nullptr));
    // Pixel 101 is one pixel into the second period of 100, roughly 65536 / 100 entries into the
    // table. Under mirror the same position counts back from the top: 65535 - 654 = 64881.
    EXPECT_EQ(img.PixelGet(101, 1), map.Table()[654]);
    p.wrap = GradMirror;
    ASSERT_TRUE(DrawGradMapTile(img, kNoTileMask, &all, 0, 0, &p, &map, nullptr));
    EXPECT_EQ(img.PixelGet(101, 1), map.Table()[64881]);

    CImageTile64 empty;
    ASSERT_TRUE(empty.Resize(300, 2));
    p.Set(0.2, 0, 0.9, 0, GradLinear, GradClamp);
    EXPECT_FALSE(DrawGradMapTile(empty, kNoTileMask, &all, 0, 0, &p, &map, nullptr));
    EXPECT_EQ(TileCount(empty), 0);
}

} // namespace
} // namespace kiln
