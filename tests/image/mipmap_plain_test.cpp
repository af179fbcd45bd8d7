/*
 * Checks the sizes of mipmap levels and the reduction of 2 x 2 blocks to one pixel, from a single
 * block up to an image with its chain of levels. Colour pixels are averaged by alpha weight, 8-bit
 * ones plainly. The row reduction is held against the one-block average, so the two must round
 * alike.
 */
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/mipmap_blt.h"
#include "core/image/mipmap_plain.h"
#include "core/image/mipmap_size.h"
#include "core/image/pixel_average.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kiln {
namespace {

TEST(MipmapSize, LevelsAreComputedFromLevelZero) {
    std::vector<int> widths, heights, loop;
    for (int i = 1; i <= kMipmapLevels; ++i) {
        // The level 0 side is divided by 2 to the power i and cut to a whole number; the tile size
        // then moves an odd result up to even, the loop size down. For 1000 at level 3, 125
        // becomes 126 or 124. Halving that 126 again would give 63 and then 64 at level 4, not the
        // 62 that comes from 1000 / 16.
        widths.push_back(MipmapTileSize(1000, i));
        heights.push_back(MipmapTileSize(700, i));
        loop.push_back(MipmapLoopSize(1000, i));
    }
    EXPECT_EQ(widths, (std::vector<int>{500, 250, 126, 62, 32, 16, 8}));
    EXPECT_EQ(heights, (std::vector<int>{350, 176, 88, 44, 22, 10, 6}));
    EXPECT_EQ(loop, (std::vector<int>{500, 250, 124, 62, 30, 14, 6}));
    EXPECT_EQ(MipmapLoopSize(130, 1), 64);
    EXPECT_EQ(MipmapTileSize(130, 1), 66);
    for (int i = 1; i <= kMipmapLevels; ++i) {
        EXPECT_EQ(MipmapTileSize(1, i), 1);
        EXPECT_EQ(MipmapLoopSize(1, i), 1);
        EXPECT_EQ(MipmapPlainSize(1, i), 1);
    }
    // The plain size rounds up, so a leftover column keeps a place: 5 / 2 gives 3 and 5 / 4 gives
    // 2.
    EXPECT_EQ(MipmapPlainSize(5, 1), 3);
    EXPECT_EQ(MipmapPlainSize(5, 2), 2);
}

// One 2 x 2 block at the top-left of a 128 x 128 tile, the rest transparent.
TBpp32 ReduceBlock(TBpp32 p0, TBpp32 p1, TBpp32 p2, TBpp32 p3) {
    std::vector<TBpp32> tile(128 * 128, TBpp32{0, 0, 0, 0}), out(128 * 128, TBpp32{9, 9, 9, 9});
    tile[0] = p0, tile[1] = p1, tile[128] = p2, tile[129] = p3;
    BltMipmap32(tile.data(), out.data(), TBpp32{});
    return out[0];
}

TEST(BltMipmap32, ReducesBlocksByAlphaWeight) {
    const TBpp32 colour{48, 32, 16, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(ReduceBlock(colour, colour, black, black), (TBpp32{24, 16, 8, 255}));
    const TBpp32 first{96, 64, 32, 255}, clear{200, 100, 50, 0};
    EXPECT_EQ(ReduceBlock(first, clear, clear, clear), (TBpp32{96, 64, 32, 63}));
    // With no alpha the weights sum to zero; the result is clear and the stored colour is dropped.
    EXPECT_EQ(ReduceBlock(clear, clear, clear, clear), (TBpp32{0, 0, 0, 0}));
    // Equal alphas average plainly; mixed ones weigh each colour by its alpha.
    EXPECT_EQ(ReduceBlock({0, 0, 0, 100}, {0, 0, 0, 100}, {200, 0, 0, 100}, {200, 0, 0, 100}),
              (TBpp32{100, 0, 0, 100}));
    // The weighted mean is 200 x 150 x 2 / 400 = 150, where a plain mean would give 100.
    EXPECT_EQ(ReduceBlock({0, 0, 0, 50}, {0, 0, 0, 50}, {200, 0, 0, 150}, {200, 0, 0, 150}),
              (TBpp32{150, 0, 0, 100}));
}

// The vector roads against the one-block rule, on rows of every length up to past a vector, whose
// channels lean to the extremes where a division's rounding would show. Every other row gives
// each block one alpha (empty, opaque or partial) for all four pixels, with now and then one
// pixel's differing, so the roads for evenly covered blocks and for mixed ones both run.
TEST(ReduceRow2x2, EveryBlockIsItsAlphaWeightedAverage) {
    std::mt19937 rng(7);
    const auto channel = [&] {
        const uint8_t edges[] = {0, 1, 2, 127, 128, 253, 254, 255};
        return rng() % 3 ? uint8_t(rng()) : edges[rng() % 8];
    };
    for (int round = 0; round < 3000; ++round) {
        // Lengths 0 to 39 come up 75 times each, which takes in the empty row and odd leftovers.
        const int n = round % 40;
        std::vector<TBpp32> top(size_t(2 * n)), bottom(size_t(2 * n)), out(size_t(n) + 1, TBpp32{9, 9, 9, 9});
        for (int i = 0; i < n; ++i) {
            const uint8_t even[] = {0, 255, 37};
            const uint8_t blockAlpha = even[rng() % 3];
            for (TBpp32* p : {&top[2 * i], &top[2 * i + 1], &bottom[2 * i], &bottom[2 * i + 1]}) {
                const bool ownAlpha = round % 2 || rng() % 16 == 0;
                *p = TBpp32{channel(), channel(), channel(), ownAlpha ? channel() : blockAlpha};
            }
        }
        ReduceRow2x2(out.data(), top.data(), bottom.data(), n);
        for (int i = 0; i < n; ++i) {
            const TBpp32 block[4] = {top[2 * i], top[2 * i + 1], bottom[2 * i], bottom[2 * i + 1]};
            ASSERT_EQ(out[i], PixelGetAverage2x2(block, 2)) << "row of " << n << ", pixel " << i;
        }
        ASSERT_EQ(out[n], (TBpp32{9, 9, 9, 9})) << "written past the row";
    }
}

TEST(BltMipmap, FlatSourceFillsOnlyTheQuarter) {
    std::vector<TBpp8> out(128 * 128, TBpp8{1});
    // A null source fills with the given value. Starting at column 64, the quarter covers columns
    // 64 to 127 of rows 0 to 63, and its rows still lie 128 pixels apart.
    BltMipmap8(nullptr, out.data() + 64, TBpp8{200});
    EXPECT_EQ(out[64].v, 200);
    EXPECT_EQ(out[63 * 128 + 127].v, 200);
    EXPECT_EQ(out[63].v, 1);
    EXPECT_EQ(out[64 * 128 + 64].v, 1);
    std::vector<TBpp8> tile(128 * 128);
    for (int i = 0; i < 128 * 128; ++i) tile[i] = TBpp8{uint8_t(i % 7 * 30)};
    BltMipmap8(tile.data(), out.data(), TBpp8{});
    // The four source bytes are 150, 180, 0 and 30, so the result is 360 >> 2 = 90.
    EXPECT_EQ(out[5 * 128 + 3].v,
              (tile[10 * 128 + 6].v + tile[10 * 128 + 7].v + tile[11 * 128 + 6].v + tile[11 * 128 + 7].v) >>
                  2);
}

TEST(CMipmapPlain, OddSizesKeepTheirLastColumn) {
    CImage8 base(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) base.PixelSet(x, y, TBpp8{uint8_t(40 * x + y)});
    CMipmap<CImage8, kMipmapLevels, TBpp8> m;
    // Level 0 is borrowed from the stack, while the levels above it come from new and are given up
    // through FreeMipmap. Resize has to run before Update, since it gives the new images their
    // sizes.
    m.m_level[0] = &base;
    for (int i = 1; i <= kMipmapLevels; ++i) m.m_level[i] = new CImage8;
    m.Resize();
    m.Update();
    EXPECT_EQ(m.m_level[1]->width, 3);
    EXPECT_EQ(m.m_level[1]->height, 2);
    EXPECT_EQ(m.m_level[1]->PixelGet(0, 0).v, (0 + 40 + 1 + 41) >> 2);
    EXPECT_EQ(m.m_level[1]->PixelGet(2, 0).v, 160) << "last column: the pixel itself";
    EXPECT_EQ(m.m_level[1]->PixelGet(2, 1).v, 162);
    EXPECT_EQ(m.m_level[7]->width, 1);
    m.FreeMipmap();
    EXPECT_EQ(m.m_level[1], nullptr);
}

} // namespace
} // namespace kiln
