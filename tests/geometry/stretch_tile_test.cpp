/*
 * Stretches tiled images into targets sized beforehand and compares the pixels with a reference:
 * either a second stretch of the same source, or the source pixel that a local fixed-point formula
 * picks. Typed tests share one body between the 32-bit and 8-bit formats through small adapters,
 * while the plain tests each need one particular format. Some tests also count allocated tiles,
 * which shows what a stretch touched even where the pixel values would not.
 */
#include "core/base/parallel.h"
#include "core/geometry/stretch_tile.h"

#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

#include <set>

namespace kiln {
namespace {

using test::PixelOf;
using test::TileCount;
using test::ValueOf;

// A one-pixel checker: an average of any area of it is a grey between the two, the nearest
// pixel always one of them.
template <class Tile> void Checker(Tile& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, PixelOf<typename Tile::PixelType>((x + y) % 2 ? 0xffffffffu : 0xff000000u));
}

// The format is chosen at compile time, so the typed tests can make one call for either tile type;
// the unused branch is discarded and its pointer types need not match.
template <class Tile>
bool StretchTile(Tile* dst, const Tile* src, int x, int y, int w, int h, TStretchType t) {
    if constexpr (std::is_same_v<Tile, CImageTile32>)
        return Stretch32Tile(dst, src, x, y, w, h, t, nullptr);
    else
        return Stretch8Tile(dst, src, x, y, w, h, t, nullptr);
}

// The nearest-pixel source of destination column (or row) x: 16.16 steps truncated from the ratio.
int Nearest(int x, int from, int to) {
    // The step is truncated before it is multiplied, so exact multiples can land one pixel early.
    // For 100 to 300 the step is 21845, and column 9 gives 196605 >> 16 = 2, not 3.
    return int((x * int64_t(double(from) / to * 65536)) >> 16);
}

template <class Tile> std::set<uint64_t> Values(const Tile& img) {
    std::set<uint64_t> values;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) values.insert(ValueOf(img.PixelGet(x, y)));
    return values;
}

template <class Tile> class StretchTiled : public ::testing::Test {};
using StretchTileFormats = ::testing::Types<CImageTile32, CImageTile8>;
// Each TYPED_TEST body runs once per listed format, with TypeParam as the tile type.
TYPED_TEST_SUITE(StretchTiled, StretchTileFormats);

TYPED_TEST(StretchTiled, AverageBelowTwiceTheSizeNearestFromTwiceOn) {
    TypeParam src, dst, serial;
    Checker(src, 100, 100);
    // 100 -> 150: ratio 0.667 > 0.5, so the average, the same in parallel as on one thread.
    ASSERT_TRUE(dst.Resize(150, 150));
    ASSERT_TRUE(serial.Resize(150, 150));
    EXPECT_TRUE(StretchTile(&dst, &src, 0, 0, 150, 150, StretchAverage));
    if constexpr (std::is_same_v<TypeParam, CImageTile32>)
        Stretch32(&serial, &src, 0, 0, 150, 150, StretchAverage, nullptr);
    else
        Stretch8(&serial, &src, 0, 0, 150, 150, StretchAverage, nullptr);
    // Copying nearest pixels could yield at most the checker's two values, so a third proves that
    // averaging took place.
    EXPECT_GT(Values(dst).size(), 2u);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(ValueOf(dst.PixelGet(x, y)), ValueOf(serial.PixelGet(x, y)));
    // 100 -> 200 (ratio exactly 0.5) and 100 -> 300 x 50 (one ratio below 0.5): nearest pixel.
    for (const auto& [w, h] : {std::pair{200, 200}, {300, 50}}) {
        ASSERT_TRUE(dst.Resize(w, h));
        EXPECT_TRUE(StretchTile(&dst, &src, 0, 0, w, h, StretchAverage));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(ValueOf(dst.PixelGet(x, y)),
                          ValueOf(src.PixelGet(Nearest(x, 100, w), Nearest(y, 100, h))));
    }
}

TYPED_TEST(StretchTiled, RectangleOnlyLimitsTheWrittenPixels) {
    TypeParam src, dst;
    Checker(src, 100, 100);
    ASSERT_TRUE(dst.Resize(300, 300));
    EXPECT_TRUE(StretchTile(&dst, &src, 400, 0, 50, 50, StretchAverage)); // wholly outside
    // The scale comes from the full 100 to 300 sizes, not from the 60 x 100 rectangle, which is
    // merely clipped to the target.
    EXPECT_TRUE(StretchTile(&dst, &src, -50, 250, 60, 100, StretchNearest));
    EXPECT_EQ(TileCount(dst), 2); // pixels 0 .. 9 of rows 250 .. 299, in two tile rows
    EXPECT_EQ(ValueOf(dst.PixelGet(9, 299)),
              ValueOf(src.PixelGet(Nearest(9, 100, 300), Nearest(299, 100, 300))));
    EXPECT_EQ(ValueOf(dst.PixelGet(10, 299)), 0u);
    EXPECT_EQ(ValueOf(dst.PixelGet(9, 249)), 0u);
}

TEST(StretchTiled, NearestAllocatesNoTileForAFlatValueItAlreadyReads) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(256, 256));
    ASSERT_TRUE(dst.Resize(512, 512));
    src.PixelSet(200, 200, Bpp8(9)); // one tile; the other three cells are flat 0 like the target
    // Source pixel 200 lands on columns and rows 400 and 401, a block inside a single target tile.
    EXPECT_TRUE(Stretch8Tile(&dst, &src, 0, 0, 512, 512, StretchNearest, nullptr));
    EXPECT_EQ(TileCount(dst), 1);
    EXPECT_EQ(dst.PixelGet(401, 401).v, 9);
}

TEST(StretchTiled, AverageRunsOnOneThreadWhenMultithreadingIsOff) {
    CImageTile32 src, dst, threaded;
    Checker(src, 300, 300);
    ASSERT_TRUE(dst.Resize(200, 200));
    ASSERT_TRUE(threaded.Resize(200, 200));
    EXPECT_TRUE(Stretch32Tile(&threaded, &src, 0, 0, 200, 200, StretchAverage, nullptr));
    NSetMultiThread(false);
    EXPECT_TRUE(Stretch32Tile(&dst, &src, 0, 0, 200, 200, StretchAverage, nullptr));
    // Switched back on before the comparison, because a failing ASSERT_EQ leaves the test at once
    // and would keep threading off for later tests.
    NSetMultiThread(true);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(dst.PixelGet(x, y), threaded.PixelGet(x, y));
}

TEST(StretchTiled, OneBitLayersWiderThan32767Pixels) {
    // Column x 65536 passes 2^31 beyond x = 32767.
    CImageTile1 src, dst;
    ASSERT_TRUE(src.Resize(40000, 2));
    ASSERT_TRUE(dst.Resize(40000, 4));
    // Twice the height means source row 1 feeds target rows 2 and 3, while rows 0 and 1 read the
    // blank row 0.
    for (int x : {0, 32767, 32768, 39998}) src.PixelSet(x, 1, Bpp1(1));
    EXPECT_TRUE(Stretch1(&dst, &src, 0, 0, 40000, 4, nullptr));
    for (int x = 32760; x < 40000; ++x) {
        const bool set = x == 32767 || x == 32768 || x == 39998;
        ASSERT_EQ(dst.PixelGet(x, 2).v, set) << x;
        ASSERT_EQ(dst.PixelGet(x, 1).v, 0) << x;
    }
}

} // namespace
} // namespace kiln
