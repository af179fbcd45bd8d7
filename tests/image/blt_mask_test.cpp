/*
 * Exercises BltMask on destinations of 1, 8 and 32 bits, where a mask of the source's size scales
 * the source coverage before the operation writes. The fixture fills the source with 255 and the
 * mask with 128, and the tests then vary the mask or the record. A return of true does not prove
 * that pixels were written, so the tests also look at pixels, tiles or both.
 */
#include "core/image/blt_mask.h"

#include "image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class BltMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(src.Resize(300, 200));
        ASSERT_TRUE(mask.Resize(300, 200));
        ASSERT_TRUE(dst8.Resize(300, 200));
        src.Fill(Bpp8(255));
        mask.Fill(Bpp8(128));
    }
    CImageTile8 src, mask, dst8;
};

TEST_F(BltMaskTest, TheMaskScalesTheCoverage) {
    CBltInfo<TBpp8> info;
    info.op = BltPaint;
    info.paintColor = Bpp8(200);
    ASSERT_TRUE(BltMask(&info, dst8, 0, 0, src, 0, 0, 300, 200, mask));
    EXPECT_EQ(dst8.PixelGet(0, 0).v, 100); // 200 x 128 / 255, truncated
    EXPECT_EQ(dst8.PixelGet(299, 199).v, 100);
    EXPECT_TRUE(info.updated.IsNull());
}

TEST_F(BltMaskTest, RowsWithAnEmptyMaskAreLeftAlone) {
    // One mask pixel is nonzero, so cell (1, 0), which holds (150, 10), is the only one the blit
    // may create.
    mask.Clear();
    mask.PixelSet(150, 10, Bpp8(255));
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.paintColor = Bpp32(0xff0000ff);
    CImageTile32 dst;
    ASSERT_TRUE(dst.Resize(300, 200));
    ASSERT_TRUE(BltMask(&info, dst, 0, 0, src, 0, 0, 300, 200, mask));
    EXPECT_EQ(dst.PixelGet(150, 10).Word(), 0xff0000ffu);
    EXPECT_EQ(dst.PixelGet(151, 10).Word(), 0u);
    EXPECT_EQ(test::TiledCells(dst), (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(BltMaskTest, OneBitDestinationsSetWhereSourceAndMaskReachHalf) {
    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(300, 200));
    // 127 falls just short of half while the fixture's 128 reaches it, so (5, 5) stays clear
    // beside a set (4, 5).
    mask.PixelSet(5, 5, Bpp8(127));
    CBltInfo<TBpp1> info;
    info.op = BltOr;
    ASSERT_TRUE(BltMask(&info, bits, 0, 0, src, 0, 0, 10, 10, mask));
    EXPECT_EQ(bits.PixelGet(4, 5).v, 1);
    EXPECT_EQ(bits.PixelGet(5, 5).v, 0);
    EXPECT_EQ(bits.PixelGet(10, 5).v, 0);
}

TEST_F(BltMaskTest, AWorkerSlotOrAMaskOfAnotherSizeWritesNothing) {
    CBltInfo<TBpp8> info;
    info.op = BltPaint;
    info.paintColor = Bpp8(200);
    info.cacheIndex = 0;
    EXPECT_TRUE(BltMask(&info, dst8, 0, 0, src, 0, 0, 300, 200, mask));
    info.cacheIndex = -1;
    CImageTile8 narrow;
    ASSERT_TRUE(narrow.Resize(299, 200));
    EXPECT_FALSE(BltMask(&info, dst8, 0, 0, src, 0, 0, 300, 200, narrow));
    EXPECT_FALSE(BltMask(&info, dst8, 300, 0, src, 0, 0, 300, 200, mask));
    // The tile count also catches a call that allocates tiles yet writes only zeros into them.
    EXPECT_EQ(test::TileCount(dst8), 0);
    EXPECT_EQ(dst8.PixelGet(0, 0).v, 0);
}

} // namespace
} // namespace kiln
