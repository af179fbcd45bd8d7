/*
 * Draws round dabs into tiled images of 1, 8, 16, 32 and 64 bits and checks the pixels, the return
 * values and the number of tiles allocated. Serial drawing is the reference: banded drawing and
 * the dispatcher must reproduce its pixels, while other expectations are worked out by hand from
 * the dab rules. A CCircleInfo carries the settings and is often altered between draws within one
 * test, so a setting stays in force until it is assigned again. The fade builder, dither table and
 * multithreading switch are shared by all drawing and outlast a call, so they are put back after
 * use. Tiles are 128 pixels square, which the tile counts rest on.
 */
#include "core/image/fill_circle.h"

#include "core/base/parallel.h"
#include "core/image/dab_services.h"
#include "core/image/opaque_colours.h"
#include "image/linear_fade.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiln {
namespace {

using test::SamePixels;
using test::TileCount;

// Installs a fade table builder before each test, since soft dabs (info.fade) read their levels
// from the table it builds.
class FillCircleTest : public ::testing::Test {
protected:
    void SetUp() override { SetDabFadeTableBuilder(&test::LinearFade); }
    void TearDown() override {
        SetDabFadeTableBuilder(nullptr);
        // The dither test installs a table held in a vector local to its body, so the setting must
        // not outlive that test.
        SetDabDitherTable(nullptr);
    }
};

TEST_F(FillCircleTest, RadiusLimits) {
    CImageTile8 img;
    img.Resize(300, 300);
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    // NaN compares false with every number, so a check written only as r <= 0 or r > 2000 would
    // let it through; it must be refused like the others.
    for (double r : {2000.5, 0.0, -1.0, std::nan("")}) {
        EXPECT_FALSE(FillCircleAA8_Auto(&img, nullptr, 0, 0, 150, 150, r, &info)) << r;
        EXPECT_FALSE(FillCircleAA8(&img, nullptr, 0, 0, 150, 150, r, &info)) << r;
        EXPECT_FALSE(FillCircleAA8_MT(&img, nullptr, 0, 0, 150, 150, r, &info)) << r;
    }
    // Refusal has to come before any tile is created, so the image is still empty after all the
    // failed calls.
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_FALSE(FillCircleAA8(&img, nullptr, 0, 0, -20, 150, 10, &info)) << "box misses the image";
    // The upper limit is inclusive. The corners are only about 212 from the centre, so a dab of
    // radius 2000 fills the image to both ends.
    EXPECT_TRUE(FillCircleAA8_Auto(&img, nullptr, 0, 0, 150, 150, 2000.0, &info));
    EXPECT_EQ(img.PixelGet(0, 0).v, 255);
    EXPECT_EQ(img.PixelGet(299, 299).v, 255);
}

// Two overlapping dabs of radius r drawn by the single-thread form, by the banded form on the
// worker pool over several processor counts, and by the dispatcher with the multithreading
// switch on and off: the same pixels every time, and the dispatcher creates the same tiles
// either way.
template <class Tile>
void ExpectEveryPathAgrees(const CCircleInfo<typename Tile::PixelType>& info, CImageTile8* mask, double r,
                           int side = 500) {
    // Sizes the image and draws both dabs; the && skips the second if the first is refused. For
    // side 500 the image is 500 x 400 and the centres are (250.3, 190.6) and (263.9, 181.4),
    // fractional so that the rims fall between pixels.
    auto draw = [&](Tile& img, auto fill) {
        img.Resize(side, side * 4 / 5);
        return fill(side / 2 + 0.3, side * 2 / 5 - 9.4) && fill(side / 2 + 13.9, side * 2 / 5 - 18.6);
    };
    Tile serial;
    ASSERT_TRUE(draw(
        serial, [&](double x, double y) { return FillCircleSerial(&serial, mask, 7, -3, x, y, r, &info); }));
    // The processor count changes how the rows are split into bands, so the seams fall in
    // different places; 1 is the case without a split.
    for (int processors : {8, 4, 3, 1}) {
        Tile banded;
        ASSERT_TRUE(draw(banded, [&](double x, double y) {
            return FillCircleBanded(&banded, mask, 7, -3, x, y, r, &info, processors);
        }));
        EXPECT_TRUE(SamePixels(serial, banded)) << r << " over " << processors;
    }
    int tiles[2] = {};
    for (bool threads : {false, true}) {
        NSetMultiThread(threads);
        Tile dispatched;
        ASSERT_TRUE(draw(dispatched, [&](double x, double y) {
            return FillCircleAuto(&dispatched, mask, 7, -3, x, y, r, &info);
        }));
        EXPECT_TRUE(SamePixels(serial, dispatched)) << r << (threads ? " on the pool" : " on one thread");
        tiles[threads] = TileCount(dispatched);
    }
    NSetMultiThread(true);
    // Only the dispatcher is held to equal tile counts. FillCircleBanded called directly may
    // create more tiles, depending on the processor count, as the tile test below shows.
    EXPECT_EQ(tiles[0], tiles[1]) << r;
}

// Every pixel format and the dab kinds the brushes draw, about the radius from which tiles are
// created as for bands, and dabs large enough for the dispatcher to hand them to the pool.
TEST_F(FillCircleTest, SerialAndBandedPathsAgree) {
    CImageTile8 mask;
    mask.Resize(600, 600);
    // Flat cells of 200 below, tiles of varying values above.
    mask.Fill(TBpp8{200});
    // Runs after Fill, which would overwrite it. Only every third row and fifth column changes, so
    // 200 stays in between, and the cast wraps the sum: x = 35, y = 12 gives 257, stored as 1.
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 600; x += 5) mask.PixelSet(x, y, TBpp8{uint8_t(x * 7 + y)});
    CCircleInfo<TBpp8> pen; // coverage raised only, a rim sampled finer across than along
    pen.color = TBpp8{255};
    pen.maxMode = true;
    pen.subSamples = 25;
    CCircleInfo<TBpp32> soft;
    soft.color = TBpp32{30, 60, 90, 200};
    soft.fade = true;
    soft.subSamples = 4;
    CCircleInfo<TBpp32> hard;
    hard.color = TBpp32{200, 10, 90, 180};
    hard.opacity = 150;
    CCircleInfo<TBpp16> air;
    air.color = TBpp16{65535};
    air.opacity = 30000;
    air.densityUnion = true;
    air.fade = true;
    CCircleInfo<TBpp64> deep;
    deep.color = TBpp64{1000, 2000, 3000, 40000};
    // A fade yields levels between none and full, which one bit cannot hold, so dither decides
    // each pixel.
    CCircleInfo<TBpp1> dots;
    dots.color = TBpp1{1};
    dots.fade = true;
    dots.dither = true;
    for (double r : {20.4, 60.7, 99.9, 100.0, 133.3}) {
        for (int across : {0, 1}) {
            // Of the 25 x 25 sub-samples a step of 5 on one axis leaves 5 x 25 = 125 to test;
            // swapping the axes covers both orientations.
            pen.subStepX = across ? 5 : 1;
            pen.subStepY = across ? 1 : 5;
            ExpectEveryPathAgrees<CImageTile8>(pen, nullptr, r);
        }
        ExpectEveryPathAgrees<CImageTile32>(soft, &mask, r);
        ExpectEveryPathAgrees<CImageTile32>(soft, nullptr, r);
        ExpectEveryPathAgrees<CImageTile32>(hard, nullptr, r);
        ExpectEveryPathAgrees<CImageTile16>(air, nullptr, r);
        ExpectEveryPathAgrees<CImageTile64>(deep, &mask, r);
        ExpectEveryPathAgrees<CImageTile1>(dots, nullptr, r);
    }
    // With the mask offset of 7 the second dab reaches mask column 363.9 + 300.2 + 7, about 671,
    // beyond the mask's width of 600, and its upper rows are cut by the image's top edge.
    ExpectEveryPathAgrees<CImageTile32>(soft, &mask, 300.2, 700);
    ExpectEveryPathAgrees<CImageTile8>(pen, nullptr, 530.5, 1300);
}

TEST_F(FillCircleTest, TilesUnderTheBoxAreCreatedEvenWhereNothingChanges) {
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    CImageTile8 img;
    img.Resize(1024, 1024);
    // Box 0..201 square: cells 0..1 both ways; the corner cells lie outside the circle.
    FillCircleAA8(&img, nullptr, 0, 0, 100.5, 100.5, 100.0, &info);
    EXPECT_EQ(TileCount(img), 4);
    // The box's far corner is about 142 from the centre, outside the radius of 100: its tile
    // exists although this pixel was not drawn.
    EXPECT_EQ(img.PixelGet(201, 201).v, 0);
    // Banded over 8: 250 rows from row 3 round up to 256, reaching row 258 of cell row 2, which
    // only the creation before the run can have touched (no band draws below row 252).
    img.Clear();
    FillCircleBanded(&img, nullptr, 0, 0, 124.5, 127.0, 124.0, &info, 8);
    EXPECT_NE(img.Tile(0, 2), nullptr);
    // Columns 0..1 by cell rows 0..2 make 6 tiles.
    EXPECT_EQ(TileCount(img), 6);
    // Without this the 6 tiles of the last draw would still be counted.
    img.Clear();
    FillCircleBanded(&img, nullptr, 0, 0, 124.5, 127.0, 124.0, &info, 4); // rounds to 252 rows
    // Four bands of 63 rows make 252, from row 3 to row 254, which stays within cell row 1: 2 x 2
    // tiles.
    EXPECT_EQ(TileCount(img), 4);
}

TEST_F(FillCircleTest, MaskGatesAndScales) {
    CImageTile8 mask, img;
    mask.Resize(64, 64);
    img.Resize(64, 64);
    mask.PixelSet(20, 20, TBpp8{128});
    mask.PixelSet(21, 20, TBpp8{255});
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    // Mask offset (10, 10): image pixel (10, 10) reads mask pixel (20, 20).
    FillCircleAA8(&img, &mask, 10, 10, 11, 11, 8, &info);
    // A full level through mask value 128 is ((255 + 1) * 128) >> 8 = 128.
    EXPECT_EQ(img.PixelGet(10, 10).v, 128);
    EXPECT_EQ(img.PixelGet(11, 10).v, 255);
    EXPECT_EQ(img.PixelGet(12, 10).v, 0) << "mask 0 leaves the pixel";
    // A mask offset that moves the dab past the mask's edge reads 0 there.
    img.Clear();
    mask.Fill(TBpp8{255});
    FillCircleAA8(&img, &mask, 40, 0, 20, 20, 8, &info);
    // Image column 23 reads mask column 63, the last one; column 24 would read column 64.
    EXPECT_EQ(img.PixelGet(23, 20).v, 255);
    EXPECT_EQ(img.PixelGet(24, 20).v, 0);

    CImageTile1 bits;
    bits.Resize(64, 64);
    mask.Clear();
    // One bit cannot store a scaled level, so the mask opens or closes a whole pixel: 127 keeps
    // the ink out and 128 lets it in.
    mask.PixelSet(20, 20, TBpp8{127});
    mask.PixelSet(21, 20, TBpp8{128});
    CCircleInfo<TBpp1> ink;
    ink.color = TBpp1{1};
    FillCircle1(&bits, &mask, 10, 10, 11, 11, 8, &ink);
    EXPECT_EQ(bits.PixelGet(10, 10).v, 0);
    EXPECT_EQ(bits.PixelGet(11, 10).v, 1);
}

// Centre 127.5/255 or 128.5/255 of a pixel right of x = 5: the rim pixel x = 8 of row 5 has
// that many of its 255 sub-samples (one row of them) inside radius 3.
TEST_F(FillCircleTest, AntialiasOffFillsFromHalfCoverage) {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    info.subSamples = 255;
    // A vertical step as large as the grid leaves one row of 255 samples, so the coverage, inside
    // * 255 / 255, is simply the number inside.
    info.subStepY = 255;
    info.antialias = false;
    for (int k : {127, 128}) {
        CImageTile32 img;
        img.Resize(20, 20);
        // The added half keeps the centre's position in sub-samples away from a whole number,
        // where floating-point error could shift the count by one.
        FillCircleAA32(&img, nullptr, 0, 0, 5 + (k + 0.5) / 255, 5, 3.0, &info);
        EXPECT_EQ(img.PixelGet(8, 5).a, k < 128 ? 0 : 255) << k;
    }
}

TEST_F(FillCircleTest, CornerTestsAboveRadius3) {
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    // With a single sample a partial pixel can only come out empty or full.
    info.subSamples = 1;
    CImageTile8 img;
    img.Resize(40, 40);
    // Radius 3.01: the pixel right of the rim's crossing of row 20 keeps all four corners out.
    FillCircleAA8(&img, nullptr, 0, 0, 20, 20.5, 3.01, &info);
    // The nearest corners are 3 across and 0.5 down from the centre: 9.25 squared, against 9.06
    // for the radius, so the pixel is dropped even though the rim enters it by 0.01 at mid-height.
    EXPECT_EQ(img.PixelGet(23, 20).v, 0);
    EXPECT_EQ(img.PixelGet(20, 20).v, 255);
}

TEST_F(FillCircleTest, DitherMakesLevelsAllOrNothing) {
    std::vector<uint8_t> thresholds(kDitherTableSide * kDitherTableSide, 200);
    // The table is stored row by row, so this is the threshold for x = 6, y = 5, the pixel at the
    // dab's centre.
    thresholds[5 * kDitherTableSide + 6] = 0;
    SetDabDitherTable(thresholds.data());
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    info.dither = true;
    info.opacity = 0;
    CImageTile8 img;
    img.Resize(20, 20);
    FillCircleAA8(&img, nullptr, 0, 0, 6.5, 5.5, 5, &info);
    EXPECT_EQ(img.PixelGet(6, 5).v, 255) << "level 0 passes a threshold of 0 at full level";
    EXPECT_EQ(img.PixelGet(7, 5).v, 0);
    info.opacity = 255;
    img.Clear();
    // A pixel is skipped only where its threshold exceeds the level, so level 255 must still pass
    // the highest threshold. Assigning the same length reuses the storage already installed.
    thresholds.assign(thresholds.size(), 255);
    FillCircleAA8(&img, nullptr, 0, 0, 6.5, 5.5, 5, &info);
    EXPECT_EQ(img.PixelGet(7, 5).v, 255);
}

TEST_F(FillCircleTest, DensityRulesOfEightBitBuffers) {
    CImageTile8 img;
    img.Resize(40, 40);
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{200};
    info.opacity = 128; // density 200 x 128 / 255 = 100
    info.maxMode = true;
    img.PixelSet(10, 10, TBpp8{150});
    img.PixelSet(11, 10, TBpp8{40});
    FillCircleAA8(&img, nullptr, 0, 0, 10.5, 10.5, 6, &info);
    EXPECT_EQ(img.PixelGet(10, 10).v, 150) << "at or above the density: unchanged";
    EXPECT_EQ(img.PixelGet(11, 10).v, 100) << "raised to the density, no further";
    info.maxMode = false;
    info.color = TBpp8{77};
    info.opacity = 255;
    for (bool unite : {false, true}) {
        // At full level the union formula must be bypassed: on the second pass the pixel already
        // holds 77, and uniting 77 with 77 would give 131.
        info.densityUnion = unite;
        FillCircleAA8(&img, nullptr, 0, 0, 10.5, 10.5, 6, &info);
        EXPECT_EQ(img.PixelGet(10, 10).v, 77) << "full level: exactly the colour";
    }
    // densityUnion is still true from the loop's last pass, and the next result depends on it: the
    // union gives 123 where a plain blend would give 88.
    info.opacity = 128;
    img.PixelSet(10, 10, TBpp8{100});
    FillCircleAA8(&img, nullptr, 0, 0, 10.5, 10.5, 6, &info); // union: 128x77 + 255x100 - 38x100
    EXPECT_EQ(img.PixelGet(10, 10).v, Div255(128 * 77 + 255 * 100 - Div255(128 * 77) * 100));
}

TEST_F(FillCircleTest, SixteenBitUnionAndMaxMode) {
    CImageTile16 img;
    img.Resize(30, 30);
    CCircleInfo<TBpp16> info;
    info.color = TBpp16{40000};
    info.opacity = 30000;
    info.densityUnion = true;
    img.PixelSet(10, 10, TBpp16{20000});
    FillCircleAA16(&img, nullptr, 0, 0, 10.5, 10.5, 6, &info);
    const uint64_t a = Div65535(30000ull * 40000);
    // The sum before subtraction is about 2.51 billion, more than a signed 32-bit int holds, hence
    // the ull factors.
    EXPECT_EQ(img.PixelGet(10, 10).v, Div65535(30000ull * 40000 + 65535ull * 20000 - a * 20000));
    info.maxMode = true;
    img.PixelSet(10, 10, TBpp16{50000});
    img.PixelSet(11, 10, TBpp16{100});
    FillCircleAA16(&img, nullptr, 0, 0, 10.5, 10.5, 6, &info);
    EXPECT_EQ(img.PixelGet(10, 10).v, 50000);
    // The ceiling here is the opacity itself, 30000. The eight-bit rule, colour times opacity,
    // would give about 18310. densityUnion is still set, but maxMode takes precedence.
    EXPECT_EQ(img.PixelGet(11, 10).v, 30000);
}

TEST_F(FillCircleTest, CompositeOntoTransparentPixels) {
    CCircleInfo<TBpp32> info;
    info.color = TBpp32{10, 20, 30, 200};
    info.opacity = 100;
    CImageTile32 img;
    img.Resize(20, 20);
    FillCircleAA32(&img, nullptr, 0, 0, 10.5, 10.5, 5, &info);
    // A transparent pixel takes the colour unmixed, and only the alpha is scaled: 200 * 100 / 255
    // = 78.
    EXPECT_EQ(img.PixelGet(10, 10), (TBpp32{10, 20, 30, uint8_t(200 * 100 / 255)}));
    info.compositeDA = false; // blend the colour, keep the destination's alpha
    img.PixelSet(11, 10, TBpp32{0, 0, 0, 255});
    info.opacity = 255;
    info.color = kRed;
    FillCircleAA32(&img, nullptr, 0, 0, 10.5, 10.5, 5, &info);
    EXPECT_EQ(img.PixelGet(11, 10), kRed);

    CImageTile64 wide;
    wide.Resize(20, 20);
    CCircleInfo<TBpp64> deep;
    deep.color = TBpp64{1000, 2000, 3000, 40000};
    deep.opacity = 30000;
    FillCircleAA64(&wide, nullptr, 0, 0, 10.5, 10.5, 5, &deep);
    EXPECT_EQ(wide.PixelGet(10, 10), (TBpp64{1000, 2000, 3000, uint16_t(Div65535(40000ull * 30000))}));
}

TEST_F(FillCircleTest, OneBitInkIsSetAndErased) {
    CImageTile1 bits;
    bits.Resize(300, 300);
    CCircleInfo<TBpp1> ink;
    ink.color = TBpp1{1};
    ASSERT_TRUE(FillCircle1_Auto(&bits, nullptr, 0, 0, 150, 150, 120, &ink));
    EXPECT_EQ(bits.PixelGet(150, 150).v, 1);
    // The rim crosses this column at y = 270, so 268 lies inside and 272 outside.
    EXPECT_EQ(bits.PixelGet(150, 268).v, 1);
    EXPECT_EQ(bits.PixelGet(150, 272).v, 0);
    ink.color = TBpp1{0};
    FillCircle1(&bits, nullptr, 0, 0, 150, 150, 10, &ink);
    EXPECT_EQ(bits.PixelGet(150, 150).v, 0);
    // The erasing dab ends 10 from the centre; this pixel is 15 away and keeps its ink.
    EXPECT_EQ(bits.PixelGet(150, 165).v, 1);
}

TEST_F(FillCircleTest, FastOneBitDiscMeasuresRowsAtTheirCoordinate) {
    CImageTile1 bits;
    bits.Resize(40, 40);
    CCircleInfo<TBpp1> ink;
    ink.color = TBpp1{1};
    // Rows 10 and 11 both lie 0.5 from the centre, beyond the radius of 0.4, so no row is drawn
    // and no tile created, yet the call succeeds.
    EXPECT_TRUE(FillCircle1Fast(&bits, 10.0, 10.5, 0.4, &ink));
    EXPECT_EQ(TileCount(bits), 0);
    EXPECT_TRUE(FillCircle1Fast(&bits, 10.0, 10.0, 3.0, &ink));
    // Both ends of the middle row are inked, so it spans 7 pixels, x = 7 to 13.
    EXPECT_EQ(bits.PixelGet(13, 10).v, 1);
    EXPECT_EQ(bits.PixelGet(7, 10).v, 1);
    EXPECT_EQ(bits.PixelGet(10, 13).v, 0) << "q = 0 draws nothing on that row";
    EXPECT_FALSE(FillCircle1Fast(&bits, 10.0, 10.0, 0.0, &ink));
}

} // namespace
} // namespace kiln
