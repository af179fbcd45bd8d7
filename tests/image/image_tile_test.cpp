#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"
#include "core/image/image_tile.h"

#include "base/nrect_printer.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

using test::PixelOf;
using test::TileCount;
using test::TiledCells;
using test::ValueOf;

// --- Behaviour common to the five formats -----------------------------------------------

template <class T> class TiledImageAllFormats : public ::testing::Test {};
using AllTiled = ::testing::Types<CImageTile1, CImageTile8, CImageTile16, CImageTile32, CImageTile64>;
TYPED_TEST_SUITE(TiledImageAllFormats, AllTiled);

TYPED_TEST(TiledImageAllFormats, NewSizeHasFlatZeroCellsAndTwelveRowBuffers) {
    using P = typename TypeParam::PixelType;
    TypeParam img;
    ASSERT_TRUE(img.Resize(300, 200));
    EXPECT_EQ(img.Cols(), 3);
    EXPECT_EQ(img.Rows(), 2);
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_EQ(img.ThreadCacheCount(), 12);
    for (int y = 0; y < 200; ++y) EXPECT_FALSE(img.IsLineColored(0, y, 300)) << y;
    EXPECT_EQ(ValueOf(img.PixelGet(299, 199)), ValueOf(P{}));
    EXPECT_TRUE(img.AllocatedRect().IsNull());
    // Buffers 0..11 are distinct; any other index has none.
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(img.CacheMT(i, 0), nullptr);
        for (int j = 0; j < i; ++j) EXPECT_NE(img.CacheMT(i, 0), img.CacheMT(j, 0));
    }
    EXPECT_EQ(img.CacheMT(12, 0), nullptr);
    EXPECT_EQ(img.CacheMT(-1, 0), nullptr);
}

TYPED_TEST(TiledImageAllFormats, PixelSetAllocatesOnlyForANewValue) {
    using P = typename TypeParam::PixelType;
    TypeParam img;
    ASSERT_TRUE(img.Resize(300, 200));
    const P v = PixelOf<P>(0x1234567890abcdefull | 1);
    img.PixelSet(130, 5, P{}); // equals the flat value: nothing to allocate
    EXPECT_EQ(TileCount(img), 0);
    img.PixelSet(130, 5, v);
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(ValueOf(img.PixelGet(130, 5)), ValueOf(v));
    EXPECT_EQ(ValueOf(img.PixelGet(131, 5)), ValueOf(P{}));
    // Outside the image: no write, zero read.
    img.PixelSet(-1, 0, v);
    img.PixelSet(300, 0, v);
    EXPECT_EQ(TileCount(img), 1);
    EXPECT_EQ(ValueOf(img.PixelGet(-1, 5)), ValueOf(P{}));
    EXPECT_EQ(img.TileAlloc(-1, 0), nullptr);
    EXPECT_EQ(img.TileAlloc(3, 0), nullptr);
}

TYPED_TEST(TiledImageAllFormats, PushThenPopOfAnUnchangedRowKeepsPixelsAndStoresNoEmptyChunk) {
    using P = typename TypeParam::PixelType;
    TypeParam img;
    ASSERT_TRUE(img.Resize(300, 200));
    const P v = PixelOf<P>(0xfedcba9876543211ull);
    img.PixelSet(140, 70, v);
    img.Fill(PixelOf<P>(0));  // back to flat zero...
    img.PixelSet(140, 70, v); // ...with one tile in cell (1, 0)
    P* buffer = img.CacheMT(3, 70);
    ASSERT_EQ(img.CachePush(buffer, 0, 70, 300), buffer);
    EXPECT_TRUE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), 0, 70, 300));
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(ValueOf(img.PixelGet(140, 70)), ValueOf(v));
}

TYPED_TEST(TiledImageAllFormats, FillMakesEveryCellFlatAndClearRestoresTheDefault) {
    using P = typename TypeParam::PixelType;
    TypeParam img;
    ASSERT_TRUE(img.Resize(300, 200));
    const P v = PixelOf<P>(7);
    img.PixelSet(5, 5, PixelOf<P>(0xff0f0f0f0f0f0f0full));
    img.Fill(v);
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_EQ(ValueOf(img.PixelGet(5, 5)), ValueOf(v));
    EXPECT_EQ(ValueOf(img.PixelGet(299, 199)), ValueOf(v));
    EXPECT_TRUE(img.IsLineColored(0, 150, 1));
    EXPECT_EQ(img.AllocatedRect(), NRECT(0, 0, 384, 256));
    img.Clear();
    EXPECT_FALSE(img.IsLineColored(0, 150, 300));
}

// --- Size and storage --------------------------------------------------------------------

TEST(TiledImage, ResizeToTheSameSizeEmptiesEveryCellAndKeepsTheBuffers) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 200));
    TBpp8* main = img.MainCache();
    TBpp8* slot5 = img.CacheMT(5, 0);
    img.PixelSet(10, 10, Bpp8(9));
    img.Fill(Bpp8(3));
    img.PixelSet(200, 10, Bpp8(9));
    ASSERT_TRUE(img.Resize(300, 200));
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_EQ(img.PixelGet(200, 10).v, 0);
    EXPECT_EQ(img.Flat(0, 0).v, 0);
    EXPECT_EQ(img.MainCache(), main);
    EXPECT_EQ(img.CacheMT(5, 0), slot5);
}

TEST(TiledImage, UnsizedFreedAndNegativeSizesAreSafe) {
    CImageTile32 img;
    EXPECT_EQ(img.CachePush(img.MainCache(), 0, 0, 10), nullptr);
    EXPECT_FALSE(img.IsLineColored(0, 0, 10));
    EXPECT_EQ(img.PixelGet(0, 0).Word(), 0u);
    EXPECT_EQ(img.PixelGetLoop(3, 4).Word(), 0u); // nothing to wrap into, no division by zero
    // A negative size would make a negative grid: it counts as 0.
    EXPECT_TRUE(img.Resize(-5, 40));
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(img.Cols(), 0);
    img.PixelSet(0, 0, Bpp32(1));
    ASSERT_TRUE(img.Resize(130, 10));
    img.PixelSet(129, 9, Bpp32(0xff00ff00));
    img.Free();
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(img.ThreadCacheCount(), 0);
    EXPECT_EQ(img.CacheMT(0, 0), nullptr);
    img.Free(); // a second release finds nothing
    ASSERT_TRUE(img.Resize(10, 10));
    EXPECT_EQ(img.PixelGet(9, 9).Word(), 0u);
}

TEST(TiledImage, AllocateCacheMTReplacesThePerThreadBuffers) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 20));
    ASSERT_TRUE(img.AllocateCacheMT(3));
    EXPECT_EQ(img.ThreadCacheCount(), 3);
    EXPECT_NE(img.CacheMT(2, 0), nullptr);
    EXPECT_EQ(img.CacheMT(3, 0), nullptr);
}

// --- The write-back rule -----------------------------------------------------------------

// One chunk of row 3 of a 300 x 200 8-bit image, pushed, changed in the buffer and popped.
struct TWriteBackCase {
    const char* name;
    uint8_t flat;    // the cell's flat value before
    bool hadTile;    // the cell owned a tile before
    uint8_t written; // the value written over pixels 128..255 of the buffer
    bool tileAfter;  // whether cell (1, 0) owns a tile afterwards
    bool popResult;
};

class WriteBackRule : public ::testing::TestWithParam<TWriteBackCase> {};

TEST_P(WriteBackRule, AllocatesOnlyForContentATileOrANonDefaultFlatValue) {
    const TWriteBackCase& c = GetParam();
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 200));
    img.Fill(Bpp8(c.flat));
    if (c.hadTile) {
        ASSERT_NE(img.TileAlloc(1, 0), nullptr);
    }
    TBpp8* buffer = img.CacheMT(0, 3);
    ASSERT_EQ(img.CachePush(buffer, 128, 3, 128), buffer);
    std::memset(buffer + 128, c.written, 128);
    EXPECT_EQ(img.CachePop(reinterpret_cast<unsigned char*>(buffer), 128, 3, 128), c.popResult);
    EXPECT_EQ(img.Tile(1, 0) != nullptr, c.tileAfter);
    EXPECT_EQ(img.PixelGet(200, 3).v, c.written);
    EXPECT_EQ(img.PixelGet(200, 4).v, c.flat); // the rest of the cell reads as before
    // The span ends on the border of cell 2, which holds none of its pixels and stays flat.
    EXPECT_EQ(img.Tile(2, 0), nullptr);
    EXPECT_EQ(img.PixelGet(256, 3).v, c.flat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteBackRule,
    ::testing::Values(TWriteBackCase{"ZerosOverDefaultFlat", 0, false, 0, false, false},
                      TWriteBackCase{"ContentOverDefaultFlat", 0, false, 1, true, true},
                      TWriteBackCase{"ZerosOverExistingTile", 0, true, 0, true, true},
                      TWriteBackCase{"ZerosOverNonDefaultFlat", 255, false, 0, true, true},
                      TWriteBackCase{"FlatValueOverNonDefaultFlat", 255, false, 255, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A white paper layer is flat cells of a non-default value: a span or a blit that ends on a
// cell border must not give the next cell a tile of its own unchanged value.
TEST(TiledImage, SpansEndingOnACellBorderLeaveTheNextFlatCellAlone) {
    CImageTile32 paper, ink;
    ASSERT_TRUE(paper.Resize(400, 300));
    ASSERT_TRUE(ink.Resize(400, 300));
    paper.Fill(Bpp32(0xffffffff));
    ink.Fill(Bpp32(0xff102030));
    EXPECT_TRUE(paper.DrawXLine(0, 127, 5, Bpp32(0xff000000), 255));
    EXPECT_EQ(TiledCells(paper), (std::vector<std::pair<int, int>>{{0, 0}}));
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    EXPECT_TRUE(BltRect(&info, paper, 128, 128, ink, 0, 0, 128, 128));
    EXPECT_EQ(TiledCells(paper), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(paper.PixelGet(200, 200).Word(), 0xff102030u);
    EXPECT_EQ(paper.PixelGet(256, 200).Word(), 0xffffffffu);
}

TEST(TiledImage, OneNonZeroPixelAllocatesOnlyItsChunk) {
    CImageTile32 img;
    ASSERT_TRUE(img.Resize(500, 10));
    TBpp32* buffer = img.CacheMT(0, 4);
    ASSERT_NE(img.CachePush(buffer, 0, 4, 500), nullptr);
    buffer[260] = Bpp32(0x00000001);
    EXPECT_TRUE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), 0, 4, 500));
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(img.PixelGet(260, 4).Word(), 1u);
}

TEST(TiledImage, PushCutsSpansAtTheLeftEdge) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 10));
    img.Fill(Bpp8(5));
    TBpp8* buffer = img.CacheMT(0, 0);
    std::memset(buffer, 0, 384);
    EXPECT_EQ(img.CachePush(buffer, -10, 0, 20), buffer);
    EXPECT_EQ(buffer[0].v, 5);
    EXPECT_EQ(buffer[127].v, 5);
    EXPECT_EQ(buffer[128].v, 0); // chunk 1 not touched
    EXPECT_EQ(img.CachePush(buffer, -10, 0, 10), nullptr);
    EXPECT_EQ(img.CachePush(buffer, 0, -1, 10), nullptr);
    EXPECT_EQ(img.CachePush(buffer, 0, 10, 10), nullptr);
    EXPECT_EQ(img.CachePush(nullptr, 0, 0, 10), nullptr);
}

TEST(TiledImage, PopOfASpanLeftOfTheImageWritesNothing) {
    // Nothing of such a span was pushed; storing the buffer's chunk 0 would write whatever
    // it last held into the image.
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 10));
    TBpp8* buffer = img.MainCache();
    std::memset(buffer, 0x77, 384);
    EXPECT_FALSE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), -300, 2, 100));
    EXPECT_FALSE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), -100, 2, 100));
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_EQ(img.PixelGet(0, 2).v, 0);
}

TEST(TiledImage, IsLineColoredTestsOnlyTheCellsUnderTheSpan) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 200));
    ASSERT_NE(img.TileAlloc(1, 0), nullptr);
    EXPECT_FALSE(img.IsLineColored(0, 5, 128)); // ends on the border of the tiled cell
    EXPECT_TRUE(img.IsLineColored(0, 5, 129));
    EXPECT_TRUE(img.IsLineColored(128, 5, 1));
    EXPECT_FALSE(img.IsLineColored(128, 5, 0));
    EXPECT_FALSE(img.IsLineColored(-128, 5, 128));
    EXPECT_FALSE(img.IsLineColored(300, 5, 10));
    EXPECT_FALSE(img.IsLineColored(0, 130, 300)); // the row of cells below is empty
    EXPECT_FALSE(img.IsLineColored(0, -1, 300));
    EXPECT_FALSE(img.IsLineColored(0, 200, 300));
    EXPECT_TRUE(img.IsLineColored(-500, 5, 700));
}

TEST(TiledImage, OneBitFlatOnePushesSetBytes) {
    CImageTile1 img;
    ASSERT_TRUE(img.Resize(256, 4));
    img.Fill(Bpp1(1));
    auto* buffer = reinterpret_cast<unsigned char*>(img.CacheMT(0, 0));
    std::memset(buffer, 0, 32);
    ASSERT_NE(img.CachePush(img.CacheMT(0, 0), 0, 1, 256), nullptr);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(buffer[i], 0xff) << i;
    // Clearing one bit and popping makes the tile; the other pixels still read 1.
    buffer[17] = 0xfd; // pixel 137
    EXPECT_TRUE(img.CachePop(buffer, 0, 1, 256));
    EXPECT_EQ(img.PixelGet(137, 1).v, 0);
    EXPECT_EQ(img.PixelGet(136, 1).v, 1);
    EXPECT_EQ(img.PixelGet(137, 2).v, 1);
}

// --- Pixels ------------------------------------------------------------------------------

TEST(TiledImage, PixelAddressGivesTheTilePixelOrTheFlatValue) {
    CImageTile32 img;
    ASSERT_TRUE(img.Resize(300, 200));
    img.Fill(Bpp32(0x80112233));
    TBpp32 flat = Bpp32(1);
    EXPECT_EQ(img.PixelAddress(10, 150, &flat), nullptr);
    EXPECT_EQ(flat.Word(), 0x80112233u);
    img.PixelSet(10, 150, Bpp32(0xff000000));
    TBpp32* p = img.PixelAddress(10, 150, &flat);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Word(), 0xff000000u);
    EXPECT_EQ(img.PixelAddress(300, 0, &flat), nullptr);
    EXPECT_EQ(flat.Word(), 0u);
}

TEST(TiledImage, PixelGetLoopWrapsBothWays) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(200, 150));
    img.PixelSet(0, 7, Bpp8(1));
    img.PixelSet(199, 7, Bpp8(2));
    img.PixelSet(5, 149, Bpp8(3));
    EXPECT_EQ(img.PixelGetLoop(-1, 7).v, 2);
    EXPECT_EQ(img.PixelGetLoop(-200, 7).v, 1);
    EXPECT_EQ(img.PixelGetLoop(200, 7).v, 1);
    EXPECT_EQ(img.PixelGetLoop(-400, 7).v, 1);
    EXPECT_EQ(img.PixelGetLoop(205, -1).v, 3);
    EXPECT_EQ(img.PixelGetLoop(5, 299).v, 3);
}

// --- Optimize ----------------------------------------------------------------------------

TEST(TiledImage, OptimizeTurnsAUniformTileIntoItsFlatValue) {
    CImageTile32 img;
    ASSERT_TRUE(img.Resize(300, 300));
    // Transparent white is not zero: it becomes the flat value and the cell still counts.
    const TBpp32 white = Bpp32(0x00ffffff);
    TBpp32* buffer = img.CacheMT(0, 0);
    for (int y = 0; y < 128; ++y) {
        img.CachePush(buffer, 0, y, 128);
        for (int x = 0; x < 128; ++x) buffer[x] = white;
        img.CachePop(reinterpret_cast<unsigned char*>(buffer), 0, y, 127);
    }
    img.PixelSet(200, 200, Bpp32(1)); // a tile that is not uniform
    ASSERT_EQ(TileCount(img), 2);
    const NRECT r(0, 0, 128, 128); // examines cells (0,0), (1,0), (0,1), (1,1)
    img.Optimize(&r);
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(img.Flat(0, 0).Word(), 0x00ffffffu);
    EXPECT_TRUE(img.IsLineColored(0, 3, 10));
    img.Optimize(nullptr);
    img.Optimize(-1, 0);
    EXPECT_EQ(TileCount(img), 1);
}

TEST(TiledImage, OptimizeOfTheNullRectangleExaminesCellZero) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 300));
    ASSERT_NE(img.TileAlloc(0, 0), nullptr);
    ASSERT_NE(img.TileAlloc(1, 0), nullptr);
    ASSERT_NE(img.TileAlloc(2, 2), nullptr);
    const NRECT null;
    img.Optimize(&null);
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}}));
}

TEST(TiledImage, TileAllocPosRectAllocatesEveryTouchedCell) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(400, 300));
    img.Fill(Bpp8(4));
    img.TileAllocPosRect(120, 100, 10, 200); // x 120..129, y 100..299
    EXPECT_EQ(TiledCells(img),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(img.PixelGet(129, 299).v, 4); // new tiles start from the flat value
    img.TileAllocPosRect(-500, -500, 100, 100);
    EXPECT_EQ(TileCount(img), 6);
}

// --- Page-sized images: offsets beyond 32 bits of bytes ------------------------------------

TEST(TiledImage, PageOf32760PixelsSquareAddressesItsLastPixel) {
    CImageTile64 img;
    ASSERT_TRUE(img.Resize(32760, 32760));
    EXPECT_EQ(img.Cols(), 256);
    EXPECT_EQ(img.Rows(), 256);
    const TBpp64 v = Bpp64(0x1111222233334444ull);
    img.PixelSet(32759, 32759, v);
    EXPECT_EQ(img.PixelGet(32759, 32759).Word(), v.Word());
    EXPECT_EQ(img.AllocatedRect(), NRECT(32640, 32640, 128, 128));
    TBpp64* buffer = img.CacheMT(11, 32759);
    ASSERT_EQ(img.CachePush(buffer, 0, 32759, 32760), buffer);
    EXPECT_EQ(buffer[32759].Word(), v.Word());
    buffer[32000] = v;
    EXPECT_TRUE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), 0, 32759, 32760));
    EXPECT_EQ(TileCount(img), 2);
    EXPECT_EQ(img.PixelGet(32000, 32759).Word(), v.Word());
}

// --- Allocation failures -----------------------------------------------------------------

TEST(TiledImageAllocation, AFailedResizeLeavesAnUnsizedImage) {
    CImageTile32 img;
    ASSERT_TRUE(img.Resize(300, 200));
    // A grid of 2^48 cells cannot be allocated.
    EXPECT_FALSE(img.Resize(2147483647, 2147483647));
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(img.Cols(), 0);
    EXPECT_EQ(img.CacheMT(0, 0), nullptr);
    EXPECT_FALSE(img.IsLineColored(0, 0, 10));
    img.PixelSet(0, 0, Bpp32(1));
    EXPECT_TRUE(img.Resize(400, 200));
    EXPECT_EQ(img.ThreadCacheCount(), 12);
}

TEST(TiledImageAllocation, RowBuffersComeOnFirstUseAndAFailedOneLeavesOnlyItsSlotWithoutRows) {
    CImageTile8 img;
    NImageMallocFailNext(1);
    ASSERT_TRUE(img.Resize(300, 200));     // sizing allocates no row buffer...
    EXPECT_EQ(img.CacheMT(4, 0), nullptr); // ...so the failure falls on slot 4's first use
    EXPECT_NE(img.CacheMT(5, 0), nullptr);
    EXPECT_NE(img.CacheMT(4, 0), nullptr); // asked again, the slot gets its rows
    NImageMallocFailNext(1);
    EXPECT_EQ(img.MainCache(), nullptr);
    // Members on the main buffer draw nothing without it, and nothing breaks.
    NImageMallocFailNext(1);
    EXPECT_TRUE(img.DrawXLine(0, 50, 3, Bpp8(9), 255));
    EXPECT_EQ(TileCount(img), 0);
    EXPECT_TRUE(img.DrawXLine(0, 50, 3, Bpp8(9), 255));
    EXPECT_EQ(img.PixelGet(50, 3).v, 9);
}

TEST(TiledImageAllocation, MissingTilesDropTheirRows) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(300, 200));
    // A tile that cannot be allocated leaves its cell flat and the chunk unstored.
    NImageMallocFailNext(1);
    EXPECT_EQ(img.TileAlloc(1, 0), nullptr);
    NImageMallocFailNext(1);
    img.PixelSet(200, 3, Bpp8(5));
    EXPECT_EQ(TileCount(img), 0);
    TBpp8* buffer = img.MainCache();
    ASSERT_NE(img.CachePush(buffer, 0, 3, 300), nullptr);
    buffer[10] = Bpp8(1);
    buffer[200] = Bpp8(1);
    NImageMallocFailNext(1); // chunk 0 fails, chunk 1 is stored
    EXPECT_TRUE(img.CachePop(reinterpret_cast<unsigned char*>(buffer), 0, 3, 300));
    EXPECT_EQ(TiledCells(img), (std::vector<std::pair<int, int>>{{1, 0}}));
}

} // namespace
} // namespace kiln
