/*
 * Checks the shrinking and enlarging of 1-bit images into 8-bit ink, where a set bit counts as 255
 * and a clear one as 0. CoveredPixel1 is tried alone on hand-counted areas; Stretch1to8 is then
 * compared with a nearest-bit lookup when enlarging and with Stretch8 on equal ink when shrinking.
 */
#include "core/base/random.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"
#include "core/image/stretch.h"
#include "image/fixed_one.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::kOne;

TEST(CoveredPixel1, ShareOfTheCoveredWeightHeldBySetBits) {
    CImageTile1 src;
    ASSERT_TRUE(src.Resize(8, 8));
    src.PixelSet(0, 0, Bpp1(1));
    src.PixelSet(1, 1, Bpp1(1));
    // Exactly 2 x 2 whole pixels, two set: 510 x 255 / 1020.
    EXPECT_EQ(CoveredPixel1(&src, 2 * kOne, 2 * kOne, 0, 0).v, 127);
    // Destination pixel (1, 1) covers columns and rows 2 to 3, clear of the set bits.
    EXPECT_EQ(CoveredPixel1(&src, 2 * kOne, 2 * kOne, 1, 1).v, 0);
    src.PixelSet(1, 0, Bpp1(1));
    src.PixelSet(0, 1, Bpp1(1));
    EXPECT_EQ(CoveredPixel1(&src, 2 * kOne, 2 * kOne, 0, 0).v, 255);
    // Bits outside the source count as clear but still weigh: column 7 of a 7-wide source.
    CImageTile1 inked;
    ASSERT_TRUE(inked.Resize(7, 8));
    inked.Fill(Bpp1(1));
    // Destination column 3 covers source columns 6 and 7; only column 6 exists, so half the weight
    // is ink.
    EXPECT_EQ(CoveredPixel1(&inked, 2 * kOne, 2 * kOne, 3, 0).v, 127);
}

TEST(Stretch1to8, EnlargingSamplesTheNearestBitEvenWhenAveragingIsAsked) {
    CImageTile1 src;
    ASSERT_TRUE(src.Resize(5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) src.PixelSet(x, y, Bpp1((x * 3 + y) % 4 == 0));
    CImage8 dst(10, 8);
    // The step is exactly one half, so x / 2 is the exact source column: 7 x 32768 >> 16 = 3.
    ASSERT_TRUE(Stretch1to8(&dst, &src, 0, 0, 10, 8, StretchAverage, nullptr));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(dst.PixelGet(x, y).v, src.PixelGet(x / 2, y / 2).v ? 255 : 0);
}

TEST(Stretch1to8, AveragesLikeThe8BitStretchOfTheSameInk) {
    CImageTile1 bits;
    CImageTile8 ink;
    ASSERT_TRUE(bits.Resize(300, 200));
    ASSERT_TRUE(ink.Resize(300, 200));
    // A fixed seed repeats the same bits on every run.
    NSrand(11);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (NRand() % 3 == 0) {
                bits.PixelSet(x, y, Bpp1(1));
                ink.PixelSet(x, y, Bpp8(255));
            }
    // Ratios of about 3.9 and 3.8 make covered areas start and end inside source pixels, so
    // partial weights are compared too. Equality is exact: a change of weights or rounding in one
    // stretch needs the same change in the other.
    CImage8 fromBits(77, 53), fromInk(77, 53);
    ASSERT_TRUE(Stretch1to8(&fromBits, &bits, 0, 0, 77, 53, StretchAverage, nullptr));
    ASSERT_TRUE(Stretch8(&fromInk, &ink, 0, 0, 77, 53, StretchAverage, nullptr));
    for (int y = 0; y < 53; ++y)
        for (int x = 0; x < 77; ++x)
            ASSERT_EQ(fromBits.PixelGet(x, y).v, fromInk.PixelGet(x, y).v) << x << ", " << y;
}

} // namespace
} // namespace kiln
