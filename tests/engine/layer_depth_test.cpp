/*
 * Covers the reduction of a layer to a smaller pixel depth and the picture a layer yields for a
 * brush. A 32-bit layer painted in one colour becomes 8-bit ink, or 1-bit when its alpha values
 * are just 0 and 255, and the colour moves to prop.color. When that cannot be done, for its
 * colours or for lack of memory, the layer must stay as it was. NImageMallocFailNext provokes the
 * memory failures and is set back to 0 before the test goes on.
 */
#include "core/engine/manga_layer.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

struct DepthLayer : ::testing::Test {
    DepthLayer() { layer.Initialize(500, 400); }
    // Colours are words with alpha in the top byte, then red, green and blue, so 0xFF3070D0 is
    // opaque.
    void Fill(int x, int y, int w, int h, uint32_t colour) {
        CFillInfo<TBpp32> fill;
        fill.color = Bpp32(colour);
        layer.img32.Fill(&fill, x, y, w, h);
    }
    CMangaLayer layer;
};

TEST_F(DepthLayer, OneSoftColourBecomesInkDensity) {
    // Column 100 + x gets alpha x, so each of the 256 densities occurs once. The run from 100 to
    // 355 also crosses the tile borders at 128 and 256.
    for (int x = 0; x < 256; ++x) layer.img32.PixelSet(100 + x, 150, Bpp32(uint32_t(x) << 24 | 0x3070D0));
    Fill(20, 300, 50, 50, 0xFF3070D0);
    layer.img32.PixelSet(5, 5, Bpp32(0x00FF0000)); // transparent: its colour does not count
    ASSERT_TRUE(layer.TypeOptimize());
    EXPECT_EQ(layer.type, Layer8bpp);
    EXPECT_EQ(layer.prop.color.Word(), 0xFF3070D0u);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(layer.img8.PixelGet(100 + x, 150).v, x);
    EXPECT_EQ(layer.img8.PixelGet(40, 320).v, 255);
    // Level 1 is half size: (20, 160) stands for (40, 320), inside the filled square.
    EXPECT_EQ(layer.mip8.m_level[1]->PixelGet(20, 160).v, 255);
    // The 32-bit pixels and their mipmap have to be released once the ink has replaced them.
    EXPECT_TRUE(layer.img32.AllocatedRect().IsNull());
    EXPECT_TRUE(layer.mip32.m_level[1]->AllocatedRect().IsNull());
    // Only 0 and 255 after all? Then it goes on to 1 bit, keeping its colour.
    EXPECT_FALSE(layer.TypeOptimize());
    // The call above refused because the ramp still has values in between. After this only a
    // single full pixel is left.
    layer.img8.Clear();
    layer.img8.PixelSet(7, 7, Bpp8(255));
    ASSERT_TRUE(layer.TypeOptimize());
    EXPECT_EQ(layer.type, Layer1bpp);
    EXPECT_EQ(layer.prop.color.Word(), 0xFF3070D0u);
    EXPECT_EQ(layer.img1.AllocatedRectDetail(), NRECT(7, 7, 1, 1));
    EXPECT_TRUE(layer.img8.AllocatedRect().IsNull());
    EXPECT_FALSE(layer.TypeOptimize()); // 1-bit is as small as it gets
}

TEST_F(DepthLayer, HardEdgesOnlyBecomeBits) {
    Fill(10, 10, 300, 200, 0xFF102030);
    Fill(0, 256, 128, 128, 0xFF102030);
    // Cell (0, 2) covers x 0 to 127 and y 256 to 383, just what the second fill painted. Optimize
    // drops its tile and keeps the colour as the cell's flat value, so the conversion meets both
    // kinds of cell.
    layer.img32.Optimize(0, 2); // a uniform cell left flat
    ASSERT_EQ(layer.img32.Tile(0, 2), nullptr);
    ASSERT_TRUE(layer.TypeOptimize32());
    EXPECT_EQ(layer.type, Layer1bpp);
    EXPECT_EQ(layer.prop.color.Word(), 0xFF102030u);
    EXPECT_EQ(layer.img1.PixelGet(10, 10).v, 1);
    // The fill covers x 10 to 309 and y 10 to 209, which makes this its last pixel and the next
    // one checked the first outside.
    EXPECT_EQ(layer.img1.PixelGet(309, 209).v, 1);
    EXPECT_EQ(layer.img1.PixelGet(310, 209).v, 0);
    EXPECT_EQ(layer.img1.Tile(0, 2), nullptr); // the flat cell stays flat, and set
    EXPECT_EQ(layer.img1.Flat(0, 2).v, 1);
    // The mipmap of a 1-bit layer holds 8-bit density, hence 255 and not 1.
    EXPECT_EQ(layer.mip1.m_level[1]->PixelGet(100, 50).v, 255);
    EXPECT_EQ(layer.thumb8.PixelGet(10, 10).v, 255);
}

TEST_F(DepthLayer, RunningOutOfMemoryLeavesTheLayerAsItWas) {
    // The fill covers cell (0, 0) completely, so it can be made flat and converts without an
    // allocation. The failure then strikes in a later cell, when part of the work is already done
    // and has to be undone.
    Fill(0, 0, 310, 210, 0x80102030);
    layer.img32.Optimize(0, 0); // converted first, without a tile
    NImageMallocFailNext(1);    // the first ink tile cannot be had
    EXPECT_FALSE(layer.TypeOptimize());
    NImageMallocFailNext(0);
    EXPECT_EQ(layer.type, Layer32bpp);
    // This pixel lies in the flat cell, while (309, 209) below lies in a cell with a tile.
    EXPECT_EQ(layer.img32.PixelGet(10, 10).Word(), 0x80102030u);
    EXPECT_EQ(layer.img32.Flat(0, 0).Word(), 0x80102030u);
    EXPECT_EQ(layer.img32.PixelGet(309, 209).Word(), 0x80102030u);
    EXPECT_TRUE(layer.img8.AllocatedRect().IsNull());
    EXPECT_TRUE(layer.TypeOptimize()); // with memory it goes through
    EXPECT_EQ(layer.img8.PixelGet(309, 209).v, 0x80);
}

TEST_F(DepthLayer, TwoColoursStayAndAnEmptyLayerBecomesBlackBits) {
    Fill(10, 10, 300, 200, 0xFF102030);
    layer.img32.PixelSet(400, 300, Bpp32(0x01102031)); // one faint pixel of another colour
    // Alpha 1 is enough to make a colour count, even one that differs by a single step of blue.
    EXPECT_FALSE(layer.TypeOptimize());
    EXPECT_EQ(layer.type, Layer32bpp);
    EXPECT_EQ(layer.img32.PixelGet(10, 10).Word(), 0xFF102030u);

    CMangaLayer empty;
    empty.Initialize(300, 300);
    // With no painted pixel to supply a colour, the result is opaque black and this red is lost.
    empty.prop.color = Bpp32(0xFFFF0000);
    ASSERT_TRUE(empty.TypeOptimize());
    EXPECT_EQ(empty.type, Layer1bpp);
    EXPECT_EQ(empty.prop.color.Word(), 0xFF000000u);
    EXPECT_TRUE(empty.img1.AllocatedRect().IsNull());

    CMangaLayer ink;
    ink.type = Layer8bpp;
    ink.Initialize(300, 300);
    // 128 is neither paper nor full ink, so the layer cannot go to 1 bit.
    ink.img8.PixelSet(5, 5, Bpp8(128));
    EXPECT_FALSE(ink.TypeOptimize());
    EXPECT_EQ(ink.type, Layer8bpp);
    CMangaLayer vector;
    vector.type = LayerVector;
    EXPECT_FALSE(vector.TypeOptimize());
}

TEST_F(DepthLayer, BrushImageOfThePaintedArea) {
    Fill(300, 200, 40, 60, 0xFF00FF00);
    CImage32 out;
    // With true the picture is cropped to the painted area; with false it has the size of the
    // layer.
    ASSERT_TRUE(layer.GetMultiBrushImage(out, true));
    EXPECT_EQ(out.width, 40);
    EXPECT_EQ(out.height, 60);
    EXPECT_EQ(out.PixelGet(0, 0).Word(), 0xFF00FF00u);
    ASSERT_TRUE(layer.GetMultiBrushImage(out, false));
    EXPECT_EQ(out.width, 500);
    // 300 + 40 - 1 = 339 and 200 + 60 - 1 = 259, the last painted pixel.
    EXPECT_EQ(out.PixelGet(339, 259).Word(), 0xFF00FF00u);
    EXPECT_EQ(out.PixelGet(340, 259).Word(), 0u);
    // Ink comes out black whatever the layer's colour, its density as alpha.
    CMangaLayer ink;
    ink.type = Layer8bpp;
    ink.Initialize(200, 200);
    ink.prop.color = Bpp32(0xFFFF0000);
    ink.img8.PixelSet(50, 60, Bpp8(100));
    ASSERT_TRUE(ink.GetMultiBrushImage(out, true));
    EXPECT_EQ(out.width, 1);
    // Density 100 is 0x64 and becomes the alpha.
    EXPECT_EQ(out.PixelGet(0, 0).Word(), 0x64000000u);
    CMangaLayer bits;
    bits.type = Layer1bpp;
    bits.Initialize(200, 200);
    bits.img1.PixelSet(3, 4, Bpp1(1));
    bits.img1.PixelSet(9, 4, Bpp1(1));
    ASSERT_TRUE(bits.GetMultiBrushImage(out, true));
    // Columns 3 to 9 are 7 wide. Output column 6 is layer column 9, and output column 3 is the
    // unset column 6.
    EXPECT_EQ(out.width, 7);
    EXPECT_EQ(out.PixelGet(6, 0).Word(), 0xFF000000u);
    EXPECT_EQ(out.PixelGet(3, 0).Word(), 0u);
}

TEST_F(DepthLayer, NoBrushImageFromNothing) {
    CImage32 out;
    EXPECT_FALSE(layer.GetMultiBrushImage(out, true)); // empty
    CMangaLayer folder;
    folder.type = LayerFolder;
    folder.Initialize(100, 100);
    EXPECT_FALSE(folder.GetMultiBrushImage(out, false));
    Fill(300, 200, 40, 60, 0xFF00FF00);
    NImageMallocFailNext(1);
    EXPECT_FALSE(layer.GetMultiBrushImage(out, true));
    // The setting outlives the layer, so it is cleared for the tests that follow.
    NImageMallocFailNext(0);
}

} // namespace
} // namespace kiln
