/*
 * Checks how a layer is brought to page size for export, when it counts as opaque, and the message
 * about the memory needed. The trim tests give a layer an offset, trim it into a new image and
 * look for known pixels at their shifted places: a store pixel lands at its own position plus the
 * offset, and what falls outside the page is lost.
 */
#include "app/document/doc_export.h"
#include "core/engine/manga_layer.h"

#include "app/i18n/message_tables.h"
#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class ExportTest : public ::testing::Test {
protected:
    // A page of 512 x 512 whose one layer of the type has a store of w x h at (x, y).
    CMangaLayer& Layer(TLayerType type, int x, int y, int w, int h) {
        page.Initialize(512, 512, type);
        CMangaLayer& layer = *page.LayerAt(0);
        if (type == Layer32bpp) layer.img32.Resize(w, h);
        if (type == Layer8bpp) layer.img8.Resize(w, h);
        if (type == Layer1bpp) layer.img1.Resize(w, h);
        layer.SetOffset(x, y);
        return layer;
    }

    CMangaEngine page{nullptr, nullptr};
};

TEST_F(ExportTest, ALayerOnTheTileGridMovesByWholeTiles) {
    CMangaLayer& layer = Layer(Layer8bpp, -128, 256, 256, 256);
    // The four tiles get the values 10 to 13. An offset of -128, 256 is one tile left and two
    // down, so tile (1, 0) with 11 lands at (0, 2) and tile (1, 1) with 13 at (0, 3).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) layer.img8.SetFlat(col, row, Bpp8(uint8_t(10 + col + 2 * row)));
    // Lands at 130 - 128 = 2 and 131 + 256 = 387.
    layer.img8.PixelSet(130, 131, Bpp8(200));
    CImageTile8 out;
    TrimLayer8(layer, page, out);
    ASSERT_EQ(out.Width(), 512);
    ASSERT_EQ(out.Height(), 512);
    // The first tile column is cut off, two empty tile rows lie above.
    EXPECT_EQ(out.Flat(0, 2), Bpp8(11));
    EXPECT_EQ(out.Flat(0, 3), Bpp8(13));
    EXPECT_EQ(out.PixelGet(2, 256 + 131), Bpp8(200));
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(out.PixelGet(col * 128, 0), Bpp8(0));
        EXPECT_EQ(out.PixelGet(col * 128 + 5, 255), Bpp8(0));
    }
    // The layer reaches from x = -128 to 127, so this is the first column to its right.
    EXPECT_EQ(out.PixelGet(128, 256), Bpp8(0));
}

TEST_F(ExportTest, ALayerOffTheTileGridKeepsItsExactOffset) {
    CMangaLayer& ink = Layer(Layer1bpp, -100, 30, 256, 256);
    ink.img1.PixelSet(150, 10, Bpp1(1));
    // 99 - 100 is -1, just off the page, and must not turn up in column 0; the pixel at 150 lands
    // at 50.
    ink.img1.PixelSet(99, 10, Bpp1(1));
    CImageTile1 out1;
    TrimLayer1(ink, page, out1);
    EXPECT_EQ(out1.PixelGet(50, 40), Bpp1(1));
    EXPECT_EQ(out1.PixelGet(0, 40), Bpp1(0));

    CMangaLayer& colour = Layer(Layer32bpp, 70, -3, 128, 128);
    // Row 3 moves up to 0, the first row kept; the far corner lands at 127 + 70 = 197 and 127 - 3
    // = 124.
    colour.img32.PixelSet(0, 3, Bpp32(0xFF112233));
    colour.img32.PixelSet(127, 127, Bpp32(0xFF445566));
    CImageTile32 out32;
    TrimLayer32(colour, page, out32);
    EXPECT_EQ(out32.PixelGet(70, 0), Bpp32(0xFF112233));
    EXPECT_EQ(out32.PixelGet(197, 124), Bpp32(0xFF445566));
    EXPECT_EQ(out32.PixelGet(69, 0), Bpp32(0));
}

TEST_F(ExportTest, OnlyALayerOpaqueAllOverThePageHasNoTransparency) {
    const auto opaque = [&](int x, int y, int w, int h, bool hole) {
        CMangaLayer& layer = Layer(Layer32bpp, x, y, w, h);
        for (int row = 0; row < layer.img32.Rows(); ++row)
            for (int col = 0; col < layer.img32.Cols(); ++col)
                layer.img32.SetFlat(col, row, Bpp32(0xFFFFFFFF));
        // Tiles with pixels count too, and only where they land on the page.
        layer.img32.PixelSet(-x + 3, -y + 3, Bpp32(0xFF000000));
        // When the layer starts left of the page, its first pixel lies outside and is made
        // transparent to show that it is ignored. Otherwise that pixel is on the page and stays
        // opaque.
        layer.img32.PixelSet(0, 0, Bpp32(x < 0 ? 0x00000000 : 0xFF000000));
        // An alpha of 0xFE in the page's last corner is enough to fail: only 0xFF counts as
        // opaque.
        if (hole) layer.img32.PixelSet(-x + 511, -y + 511, Bpp32(0xFE000000));
        return LayerOpaqueOverPage(layer, page);
    };
    EXPECT_TRUE(opaque(0, 0, 512, 512, false));
    EXPECT_FALSE(opaque(0, 0, 512, 512, true));
    EXPECT_TRUE(opaque(-128, -64, 768, 640, false));
    // 500 rows leave the page's last 12 uncovered, and the offset of 1 in the next case leaves
    // column 0 uncovered.
    EXPECT_FALSE(opaque(0, 0, 512, 500, false));
    EXPECT_FALSE(opaque(1, 0, 512, 512, false));
}

TEST(RasterizeMemoryMessageTest, TheNeededMegabytesDoNotWrap) {
    // 32760 * 32760 * 4 bytes is 4292870400, more than a signed 32-bit int holds, and makes 4094
    // MB. The smaller page needs 3.8 MB, shown as 3.
    EXPECT_EQ(RasterizeMemoryMessage(32760, 32760), ChildStr(0) + L"\n\n4094 MB");
    EXPECT_EQ(RasterizeMemoryMessage(1000, 1000), ChildStr(0) + L"\n\n3 MB");
}

} // namespace
} // namespace kiln
