/*
 * Checks the counting of pixel values into 256 bins, for tiled and plain images, in colour and in
 * 8 bits. GetHistBuf adds to the bins it is given, so the tests start from zeroed ones or expect
 * doubled counts. The last test reaches the counters through CMangaLayer::UpdateHistogram, which
 * needs InstallRasterServices to have run first.
 */
#include "core/filters/histogram.h"

#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

uint64_t Sum(const THistogram& bins) {
    uint64_t n = 0;
    for (uint64_t v : bins) n += v;
    return n;
}

TEST(Histogram, ColourFormsCountVisiblePixelsOnly) {
    CImageTile32 tiled;
    tiled.Resize(300, 200);
    tiled.PixelSet(5, 5, Bpp32(0xFFFF0000));
    tiled.PixelSet(6, 5, Bpp32(0x0000FF00)); // transparent: not counted
    // Alpha 1 is enough to count, and the pixel counts in full, not by its alpha.
    tiled.PixelSet(299, 199, Bpp32(0x01102030));
    CImage32 plain(300, 200);
    plain.Fill(TBpp32{});
    plain.PixelSet(5, 5, Bpp32(0xFFFF0000));
    plain.PixelSet(6, 5, Bpp32(0x0000FF00));
    plain.PixelSet(299, 199, Bpp32(0x01102030));
    THistogram combined{}, red{}, green{}, blue{};
    GetHistBuf(combined, tiled);
    GetHistBuf(red, green, blue, tiled);
    EXPECT_EQ(combined[255], 1u);
    EXPECT_EQ(combined[0], 2u);
    EXPECT_EQ(combined[0x10] + combined[0x20] + combined[0x30], 3u);
    // Two visible pixels with three channels each; a count from the transparent one would show
    // here.
    EXPECT_EQ(Sum(combined), 6u);
    EXPECT_EQ(red[255], 1u);
    EXPECT_EQ(green[0], 1u);
    EXPECT_EQ(blue[0x30], 1u);
    // The plain forms count the same, and every form adds to what the bins hold.
    THistogram again = combined, r2 = red, g2 = green, b2 = blue;
    GetHistBuf(again, plain);
    GetHistBuf(r2, g2, b2, plain);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(again[i], 2 * combined[i]) << i;
        EXPECT_EQ(r2[i], 2 * red[i]) << i;
        EXPECT_EQ(b2[i], 2 * blue[i]) << i;
    }
}

TEST(Histogram, UniformCellsCountByTheirFlatValueWithinTheImage) {
    CImageTile8 tiled;
    tiled.Resize(300, 130); // edge cells reach past the image
    tiled.Fill(Bpp8(40));
    // This makes the first tile mixed while the others stay flat. With tiles of 128 the image
    // takes 3 x 2 of them, and the last one holds only 44 x 2 image pixels, so counting a flat
    // tile by its full area would exceed 300 x 130.
    tiled.PixelSet(0, 0, Bpp8(200));
    THistogram bins{};
    GetHistBuf(bins, tiled);
    EXPECT_EQ(bins[200], 1u);
    EXPECT_EQ(bins[40], 300u * 130u - 1u);
    EXPECT_EQ(bins[0], 0u);
    CImage8 plain(10, 10);
    plain.Fill(Bpp8(0));
    THistogram empty{};
    GetHistBuf(empty, plain);
    EXPECT_EQ(empty[0], 100u); // empty ink counts at 0
    CImageTile32 colour;
    colour.Resize(130, 1);
    colour.Fill(Bpp32(0xFF0A0B0C));
    THistogram c{};
    GetHistBuf(c, colour);
    EXPECT_EQ(c[0x0A], 130u);
}

TEST(Histogram, ALayerCountsThroughTheInstalledCounters) {
    InstallRasterServices();
    CMangaLayer layer;
    layer.Initialize(400, 300);
    layer.img32.PixelSet(10, 10, Bpp32(0xFFFF0000));
    layer.img32.PixelSet(11, 10, Bpp32(0x00FFFFFF));
    layer.UpdateHistogram();
    EXPECT_EQ(layer.histogram[0][255], 1u);
    EXPECT_EQ(layer.histogram[0][0], 2u);
    // Slot 0 takes the three channels together and slots 1 to 3 take red, green and blue, so one
    // visible pixel gives 3 here and 1 in each of the others.
    EXPECT_EQ(Sum(layer.histogram[0]), 3u);
    EXPECT_EQ(layer.histogram[1][255], 1u);
    EXPECT_EQ(layer.histogram[2][0], 1u);
    EXPECT_EQ(Sum(layer.histogram[3]), 1u);

    CMangaLayer ink;
    ink.type = Layer8bpp;
    ink.Initialize(100, 50);
    ink.img8.PixelSet(1, 1, Bpp8(77));
    ink.UpdateHistogram();
    EXPECT_EQ(ink.histogram[0][77], 1u);
    EXPECT_EQ(ink.histogram[0][0], 100u * 50u - 1u);
    // An 8-bit layer has a single channel and fills slot 0 alone.
    EXPECT_EQ(Sum(ink.histogram[1]), 0u);
}

} // namespace
} // namespace kiln
