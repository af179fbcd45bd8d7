#include "core/image/image_tile.h"

#include "base/nrect_printer.h"
#include "core/image/image_malloc.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using TileCells = std::vector<std::pair<int, int>>;
using test::TileCount;
using test::TiledCells;

TEST(TiledImageCopy, CopyOfATiledImageIsIndependent) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(500, 300));
    src.PixelSet(1, 1, Bpp8(11));
    src.PixelSet(260, 1, Bpp8(22));
    src.PixelSet(400, 280, Bpp8(33));
    CFillInfo<TBpp8> fill;
    fill.color = Bpp8(255);
    ASSERT_TRUE(src.Fill(&fill, 0, 128, 128, 128));
    src.Optimize(0, 1); // cell (0, 1) is now flat 255
    ASSERT_TRUE(dst.Resize(10, 10));
    dst.Fill(Bpp8(77));
    ASSERT_TRUE(dst.Copy(src));
    EXPECT_EQ(TiledCells(dst), (TileCells{{0, 0}, {2, 0}, {3, 2}}));
    EXPECT_EQ(dst.Flat(0, 1).v, 255);
    EXPECT_EQ(dst.Flat(1, 0).v, 0);
    EXPECT_EQ(dst.PixelGet(400, 280).v, 33);
    EXPECT_NE(dst.Tile(0, 0), src.Tile(0, 0));
    src.PixelSet(1, 1, Bpp8(99));
    EXPECT_EQ(dst.PixelGet(1, 1).v, 11);
}

// A copy onto an image of the same size reads exactly as the source, whatever cells it held:
// its tiles under flat source cells go, the others take the source's pixels.
TEST(TiledImageCopy, CopyOntoAnImageOfTheSameSizeReadsAsTheSource) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(300, 200));
    ASSERT_TRUE(dst.Resize(300, 200));
    src.PixelSet(1, 1, Bpp8(11));
    CFillInfo<TBpp8> fill;
    fill.color = Bpp8(200);
    ASSERT_TRUE(src.Fill(&fill, 128, 0, 128, 128));
    src.Optimize(1, 0);              // cell (1, 0) is now flat 200
    dst.PixelSet(2, 2, Bpp8(5));     // a tile the source's tile overwrites
    dst.PixelSet(130, 5, Bpp8(6));   // one under a flat source cell
    dst.PixelSet(290, 190, Bpp8(7)); // one under an empty source cell
    ASSERT_TRUE(dst.Copy(src));
    EXPECT_EQ(TiledCells(dst), (TileCells{{0, 0}}));
    EXPECT_EQ(dst.PixelGet(1, 1).v, 11);
    EXPECT_EQ(dst.PixelGet(2, 2).v, 0);
    EXPECT_EQ(dst.PixelGet(130, 5).v, 200);
    EXPECT_EQ(dst.PixelGet(290, 190).v, 0);
}

// A tile that cannot be allocated is reported: the copy answers false instead of leaving the
// cell's pixels out unnoticed, and CopyTile says which cell.
TEST(TiledImageCopy, ATileThatCannotBeCopiedIsReported) {
    CImageTile32 src, dst;
    ASSERT_TRUE(src.Resize(300, 200));
    src.PixelSet(5, 5, Bpp32(0xff010203));
    src.PixelSet(290, 150, Bpp32(0xff040506));
    NImageMallocFailNext(1, 1); // the second tile
    EXPECT_FALSE(dst.Copy(src));
    NImageMallocFailNext(0);
    EXPECT_EQ(dst.PixelGet(5, 5).Word(), 0xff010203u);
    EXPECT_EQ(dst.Tile(2, 1), nullptr);
    NImageMallocFailNext(1);
    EXPECT_FALSE(dst.CopyTile(2, 1, src));
    NImageMallocFailNext(0);
    EXPECT_TRUE(dst.CopyTile(2, 1, src));
    EXPECT_EQ(dst.PixelGet(290, 150).Word(), 0xff040506u);
}

// Swap exchanges images of different sizes whole.
TEST(TiledImageCopy, SwapExchangesSizesAndCells) {
    CImageTile8 a, b;
    ASSERT_TRUE(a.Resize(300, 200));
    ASSERT_TRUE(b.Resize(10, 700));
    a.PixelSet(299, 199, Bpp8(7));
    b.SetFlat(0, 5, Bpp8(9));
    a.Swap(b);
    EXPECT_EQ(std::pair(a.Width(), a.Height()), std::pair(10, 700));
    EXPECT_EQ(std::pair(b.Cols(), b.Rows()), std::pair(3, 2));
    EXPECT_EQ(a.PixelGet(3, 650).v, 9);
    EXPECT_EQ(b.PixelGet(299, 199).v, 7);
    a.PixelSet(0, 0, Bpp8(1)); // both still draw through their own buffers
    b.PixelSet(0, 0, Bpp8(2));
    EXPECT_EQ(a.PixelGet(0, 0).v, 1);
    EXPECT_EQ(b.PixelGet(0, 0).v, 2);
}

TEST(TiledImageCopy, CopyOfAPlainImageAllocatesOnlyCellsWithContent) {
    CImage8 plain(300, 200);
    plain.Fill(0, 0, 300, 200, Bpp8(0));
    CImageTile8 img;
    ASSERT_TRUE(img.Copy(&plain));
    EXPECT_EQ(img.Width(), 300);
    EXPECT_EQ(TileCount(img), 0);
    plain.PixelSet(130, 5, Bpp8(1));
    ASSERT_TRUE(img.Copy(&plain));
    EXPECT_EQ(TiledCells(img), (TileCells{{1, 0}}));
    EXPECT_EQ(img.PixelGet(130, 5).v, 1);
    EXPECT_EQ(img.PixelGet(131, 5).v, 0);
}

TEST(TiledImageCopy, CopyOfPlainOneAndThirtyTwoBitImages) {
    CImage1 bits(200, 3);
    bits.Fill(0, 0, 200, 3, Bpp1(0));
    bits.PixelSet(199, 2, Bpp1(1));
    CImageTile1 tiledBits;
    ASSERT_TRUE(tiledBits.Copy(&bits));
    EXPECT_EQ(TiledCells(tiledBits), (TileCells{{1, 0}}));
    EXPECT_EQ(tiledBits.PixelGet(199, 2).v, 1);
    EXPECT_EQ(tiledBits.PixelGet(198, 2).v, 0);

    CImage32 colour(129, 129);
    colour.Fill(0, 0, 129, 129, Bpp32(0));
    colour.PixelSet(128, 128, Bpp32(0x00ffffff)); // transparent white still counts as content
    CImageTile32 tiledColour;
    ASSERT_TRUE(tiledColour.Copy(&colour));
    EXPECT_EQ(TiledCells(tiledColour), (TileCells{{1, 1}}));
    EXPECT_EQ(tiledColour.PixelGet(128, 128).Word(), 0x00ffffffu);
}

TEST(TiledImageCopy, ExportWritesTilesAndFlatValuesClippedToTheDestination) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(200, 150));
    img.Fill(Bpp8(40));
    img.PixelSet(199, 149, Bpp8(9));
    CImage8 plain(200, 150);
    plain.Fill(0, 0, 200, 150, Bpp8(0));
    img.Export(&plain);
    EXPECT_EQ(plain.PixelGet(0, 0).v, 40);
    EXPECT_EQ(plain.PixelGet(199, 0).v, 40);
    EXPECT_EQ(plain.PixelGet(198, 149).v, 40);
    EXPECT_EQ(plain.PixelGet(199, 149).v, 9);
}

TEST(TiledImageCopy, CopyTileOfAFlatCellRemovesTheDestinationTile) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(300, 300));
    ASSERT_TRUE(dst.Resize(300, 300));
    src.Fill(Bpp8(6));
    dst.PixelSet(5, 5, Bpp8(1));
    dst.CopyTile(0, 0, src);
    EXPECT_EQ(TileCount(dst), 0);
    EXPECT_EQ(dst.PixelGet(5, 5).v, 6);
    // A tile moves to another cell with its pixels.
    src.PixelSet(130, 3, Bpp8(8));
    dst.CopyTile(2, 2, src, 1, 0);
    EXPECT_EQ(dst.PixelGet(258, 259).v, 8);
    EXPECT_EQ(dst.PixelGet(257, 259).v, 6);
    // Outside either grid: the default value, nothing written outside.
    dst.CopyTile(2, 2, src, 5, 5);
    EXPECT_EQ(dst.PixelGet(258, 259).v, 0);
    dst.CopyTile(-1, 0, src);
    EXPECT_EQ(TileCount(dst), 0);
    // A cell copied onto itself keeps its pixels.
    src.CopyTile(1, 0, src);
    EXPECT_EQ(src.PixelGet(130, 3).v, 8);
    const NRECT all(0, 0, 300, 300);
    src.Sync(src, &all);
    EXPECT_EQ(src.PixelGet(130, 3).v, 8);
}

// Sync of a rectangle from a source whose every cell holds a tile onto an empty image: the
// cells that receive a tile are the cells the rectangle refreshed.
struct TSyncCase {
    NRECT rect;
    int srcWidth;
    TileCells refreshed;
};

class TiledImageSync : public ::testing::TestWithParam<TSyncCase> {};

TEST_P(TiledImageSync, RefreshesExactlyTheCellsTheRectangleTouches) {
    const TSyncCase& c = GetParam();
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(c.srcWidth, 300));
    ASSERT_TRUE(dst.Resize(300, 300));
    src.TileAllocPosRect(0, 0, c.srcWidth, 300);
    dst.Sync(src, &c.rect);
    EXPECT_EQ(TiledCells(dst), c.refreshed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TiledImageSync,
    ::testing::Values(
        TSyncCase{NRECT(10, 10, 20, 20), 300, TileCells{{0, 0}}},
        TSyncCase{NRECT(120, 0, 10, 10), 300, TileCells{{0, 0}, {1, 0}}},
        TSyncCase{NRECT(100, 100, 1, 1), 300, TileCells{{0, 0}}},
        TSyncCase{NRECT(250, 250, 500, 500), 300, TileCells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        TSyncCase{NRECT(), 300, TileCells{}}, TSyncCase{NRECT(10, 10, 20, 20), 299, TileCells{}},
        // Clipped to the image first: it once walked every cell of the rectangle.
        TSyncCase{NRECT(-2000000000, -2000000000, 2100000000, 2100000000), 300,
                  TileCells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}}));

// Optimize of a rectangle far larger than the image is clipped to it before walking the cells.
TEST(TiledImageOptimize, AbsurdRectangleIsClippedFirst) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 300));
    img.TileAllocPosRect(0, 0, 300, 300);
    const NRECT huge(-2000000000, -2000000000, 2100000000, 2100000000);
    img.Optimize(&huge);
    EXPECT_EQ(TileCount(img), 0); // every tile held one value
}

TEST(TiledImageSyncFlat, AFlatSourceCellReplacesTheTileAndANullPointerDoesNothing) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(300, 300));
    ASSERT_TRUE(dst.Resize(300, 300));
    src.Fill(Bpp8(3));
    dst.PixelSet(1, 1, Bpp8(1));
    dst.Sync(src, nullptr);
    EXPECT_EQ(dst.PixelGet(1, 1).v, 1);
    const NRECT r(0, 0, 1, 1);
    dst.Sync(src, &r);
    EXPECT_EQ(TileCount(dst), 0);
    EXPECT_EQ(dst.PixelGet(1, 1).v, 3);
    EXPECT_EQ(dst.PixelGet(200, 1).v, 0); // cell (1, 0) was not touched
}

TEST(TiledImageExtent, AllocatedRectIsTileExactAndReachesPastTheImage) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(200, 200));
    EXPECT_TRUE(img.AllocatedRect().IsNull());
    ASSERT_NE(img.TileAlloc(1, 1), nullptr);
    EXPECT_EQ(img.AllocatedRect(), NRECT(128, 128, 128, 128));
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(200, 100));
    colour.PixelSet(5, 5, Bpp32(0x00ffffff));
    colour.Optimize(0, 0); // not uniform: stays a tile
    colour.PixelSet(5, 5, Bpp32(0));
    colour.Optimize(0, 0); // uniform zero: flat again
    EXPECT_TRUE(colour.AllocatedRect().IsNull());
    colour.Fill(Bpp32(0x00ffffff)); // transparent white counts as used
    EXPECT_EQ(colour.AllocatedRect(), NRECT(0, 0, 256, 128));
}

TEST(TiledImageExtent, AllocatedRectDetailIsPixelExact) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(400, 300));
    img.PixelSet(300, 40, Bpp8(1));
    EXPECT_EQ(img.AllocatedRectDetail(), NRECT(300, 40, 1, 1));
    img.PixelSet(310, 250, Bpp8(1));
    img.PixelSet(10, 100, Bpp8(1));
    EXPECT_EQ(img.AllocatedRectDetail(), NRECT(10, 40, 301, 211));
    img.Clear();
    EXPECT_TRUE(img.AllocatedRectDetail().IsNull());
    ASSERT_NE(img.TileAlloc(2, 1), nullptr); // a tile of zeros
    EXPECT_EQ(img.AllocatedRectDetail(), NRECT(0, 0, 1, 1));

    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(300, 300));
    colour.PixelSet(130, 5, Bpp32(0x00000100));
    EXPECT_EQ(colour.AllocatedRectDetail(), NRECT(130, 5, 1, 1));
    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(300, 300));
    bits.PixelSet(299, 299, Bpp1(1)); // beyond the image part of the cell is passed over
    EXPECT_EQ(bits.AllocatedRectDetail(), NRECT(299, 299, 1, 1));
}

} // namespace
} // namespace kiln
