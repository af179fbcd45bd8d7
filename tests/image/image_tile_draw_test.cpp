/*
 * Draws into tiled images with fills, blits and horizontal spans, then checks the pixel values and
 * which 128 x 128 cells came to own a tile. A resized image starts as flat zero cells, so a tile
 * in the list shows that drawing reached that cell. The boolean results are checked too: a call
 * whose area misses the image, or is empty, answers false.
 */
#include "core/image/image_tile.h"

#include "image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::TileCount;
using test::TiledCells;

// The row y of an 8-bit tiled image from x0 to x1 inclusive.
std::vector<int> RowValues(const CImageTile8& img, int y, int x0, int x1) {
    std::vector<int> v;
    for (int x = x0; x <= x1; ++x) v.push_back(img.PixelGet(x, y).v);
    return v;
}

TEST(TiledImageFill, FillsTheClippedRectangleAndAllocatesOnlyTouchedCells) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 300));
    CFillInfo<TBpp8> info;
    info.color = Bpp8(9);
    // Rows 120 to 139 cross the cell border at y = 128, so the 10 x 20 pixels left after clipping
    // need a tile in cell row 0 and another in cell row 1.
    EXPECT_TRUE(img.Fill(&info, -10, 120, 20, 20)); // x 0..9, y 120..139
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
    EXPECT_EQ(img.PixelGet(9, 139).v, 9);
    EXPECT_EQ(img.PixelGet(10, 139).v, 0);
    EXPECT_EQ(img.PixelGet(9, 140).v, 0);
    EXPECT_EQ(img.PixelGet(0, 119).v, 0);
    EXPECT_FALSE(img.Fill(&info, 300, 0, 5, 5));
    EXPECT_FALSE(img.Fill(&info, 0, 0, 0, 5));
}

TEST(TiledImageBlt, CopyProcessesEmptySourceRowsAndNormalSkipsThem) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(200, 200));
    ASSERT_TRUE(dst.Resize(200, 200));
    src.PixelSet(150, 150, Bpp8(200)); // only cell (1, 1) of the source holds anything
    CBltInfo<TBpp8> info;
    info.op = BltNormal;
    dst.Fill(Bpp8(50));
    // Cell (0, 1) gets a tile although its pixels still read 50: the blitted rows span the full
    // width, and writing a row back over a flat value other than zero allocates.
    EXPECT_TRUE(dst.Blt(&info, 0, 0, src, 0, 0, 200, 200));
    // Only the rows of cell row 1 were written, over flat cells that are not the default.
    EXPECT_EQ(TiledCells(dst), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(dst.PixelGet(150, 150).v, 200);
    EXPECT_EQ(dst.PixelGet(10, 10).v, 50);

    info.op = BltCopy;
    EXPECT_TRUE(dst.Blt(&info, 0, 0, src, 0, 0, 200, 200));
    // The source is empty here, yet its zeros must replace the 50; skipping empty rows is only
    // right for an operation where zero leaves the destination unchanged.
    EXPECT_EQ(dst.PixelGet(10, 10).v, 0);
    EXPECT_EQ(dst.PixelGet(150, 150).v, 200);
    // The info's slot and updated rectangle are not the member's business.
    info.cacheIndex = 12;
    // Slot 12 is past the row buffers 0 to 11, so this succeeds only if the blit ignores the
    // index.
    EXPECT_TRUE(dst.Blt(&info, 0, 0, src, 0, 0, 200, 200));
    EXPECT_TRUE(info.updated.IsNull());
    EXPECT_FALSE(dst.Blt(&info, 200, 0, src, 0, 0, 10, 10));
    EXPECT_FALSE(dst.Blt(&info, 0, 0, dst, 0, 0, 10, 10)); // one image as both sides
}

TEST(TiledImageSpans, DrawXLineTakesEitherOrderAndClipsToTheRow) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(20, 4));
    EXPECT_TRUE(img.DrawXLine(10, 5, 1, Bpp8(255), 255));
    EXPECT_EQ(RowValues(img, 1, 4, 11), (std::vector<int>{0, 255, 255, 255, 255, 255, 255, 0}));
    EXPECT_TRUE(img.DrawXLine(-5, 3, 2, Bpp8(100), 255));
    EXPECT_EQ(RowValues(img, 2, 0, 4), (std::vector<int>{100, 100, 100, 100, 0}));
    // The span is cut to x 15..19.
    EXPECT_TRUE(img.DrawXLine(15, 40, 3, Bpp8(255), 51)); // blended: 255 x 51 / 255
    EXPECT_EQ(RowValues(img, 3, 18, 19), (std::vector<int>{51, 51}));
    EXPECT_FALSE(img.DrawXLine(20, 30, 0, Bpp8(1), 255));
    EXPECT_FALSE(img.DrawXLine(-9, -1, 0, Bpp8(1), 255));
    EXPECT_FALSE(img.DrawXLine(0, 5, 4, Bpp8(1), 255));
    EXPECT_FALSE(img.DrawXLine(0, 5, -1, Bpp8(1), 255));
}

TEST(TiledImageSpans, DrawXLineAboveOnlyRaises) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(10, 1));
    img.PixelSet(2, 0, Bpp8(200));
    EXPECT_TRUE(img.DrawXLineAbove(0, 3, 0, Bpp8(100), 255));
    EXPECT_EQ(RowValues(img, 0, 0, 4), (std::vector<int>{100, 100, 200, 100, 0}));
}

TEST(TiledImageSpans, DrawXLineOnOneAndSixtyFourBits) {
    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(300, 2));
    // The span crosses from cell 0 to cell 1 at x = 128 and starts and ends inside a byte, so
    // neighbouring bits must survive.
    EXPECT_TRUE(bits.DrawXLine(125, 131, 1, Bpp1(1), 255));
    for (int x = 124; x <= 132; ++x) EXPECT_EQ(bits.PixelGet(x, 1).v, x >= 125 && x <= 131) << x;
    CImageTile64 deep;
    ASSERT_TRUE(deep.Resize(10, 1));
    // Full opacity is 65535 at this depth, not 255.
    EXPECT_TRUE(deep.DrawXLine(1, 2, 0, Bpp64(0xffff000000000000ull), 65535));
    EXPECT_EQ(deep.PixelGet(1, 0).Word(), 0xffff000000000000ull);
    EXPECT_EQ(deep.PixelGet(3, 0).Word(), 0u);
}

TEST(TiledImageSpans, DrawXLineAAGivesTheEndsTheirCoverage) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 2));
    EXPECT_TRUE(img.DrawXLineAA(4.5, 2.25, 1, Bpp8(255), 255));
    // Pixel 2 is covered by 0.75 and pixel 4 by 0.5. The exact results are pinned: 191.25 becomes
    // 192, while 127.5 becomes 127.
    EXPECT_EQ(RowValues(img, 1, 1, 5), (std::vector<int>{0, 192, 255, 127, 0}));
    // A span that misses the row leaves it, and the row buffer's stale content, alone.
    EXPECT_FALSE(img.DrawXLineAA(-300.0, -200.0, 0, Bpp8(255), 255));
    EXPECT_FALSE(img.DrawXLineAA(300.0, 400.0, 0, Bpp8(255), 255));
    EXPECT_FALSE(img.DrawXLineAA(1.0, 2.0, 2, Bpp8(255), 255));
    EXPECT_EQ(RowValues(img, 0, 0, 3), (std::vector<int>{0, 0, 0, 0}));
    // The one tile comes from the span on row 1. Row 0 shares its cell, so the count alone would
    // not reveal a stray write there.
    EXPECT_EQ(TileCount(img), 1);
}

} // namespace
} // namespace kiln
