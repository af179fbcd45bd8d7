// The row-cached scan-line fill over its two row sources: an 8-bit tiled image through the
// wrapper's row cache, and the page's composited rows.
#include "commands/command_fixture.h"
#include "core/commands/bucket_fast_wrapper.h"
#include "core/commands/page_rows.h"
#include "core/geometry/bucket_fill.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Bands of values 0, 1, 2, ... across a 300 x 200 image, each band 20 columns wide, with a
// wall of 9 cutting the bands off at row 150 and a flat cell of 3.
void Bands(CImageTile8& image) {
    image.Resize(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) image.PixelSet(x, y, Bpp8(uint8_t(y == 150 ? 9 : x / 20)));
    image.SetFlat(2, 0, Bpp8(3));
}

bool SameMasks(const CImageTile8& a, const CImageTile8& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelGet(x, y).v != b.PixelGet(x, y).v) return false;
    return true;
}

int FilledCount(const CImageTile8& mask) {
    int n = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) n += mask.PixelGet(x, y).v != 0;
    return n;
}

TEST(RowCachedFillTest, TheWrapperFillsAsTheLayerFillDoes) {
    CImageTile8 image;
    Bands(image);
    struct Case {
        int x, y, tolerance;
    };
    for (const Case& c : {Case{5, 5, 0}, Case{5, 5, 1}, Case{45, 100, 1}, Case{290, 10, 2}, Case{260, 20, 0},
                          Case{100, 150, 0}, Case{100, 199, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " tolerance " << c.tolerance);
        CImageTile8 wrapped, direct;
        wrapped.Resize(300, 200);
        direct.Resize(300, 200);
        CBucketFastWrapper rows(image);
        EXPECT_TRUE(CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, wrapped, c.x, c.y, Bpp8(255),
                                                                    c.tolerance, false, nullptr, nullptr));
        EXPECT_TRUE(FillBucket(image, direct, c.x, c.y, Bpp8(255), c.tolerance, nullptr));
        EXPECT_TRUE(SameMasks(wrapped, direct));
    }
    // Tolerance 1 joins values one apart; 0 only equal ones.
    CImageTile8 mask;
    mask.Resize(300, 200);
    CBucketFastWrapper rows(image);
    CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, mask, 5, 5, Bpp8(255), 1, false, nullptr, nullptr);
    EXPECT_EQ(mask.PixelGet(25, 5).v, 255);
    EXPECT_EQ(mask.PixelGet(45, 5).v, 0);
    mask.Clear();
    CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, mask, 5, 5, Bpp8(255), 0, false, nullptr, nullptr);
    EXPECT_EQ(FilledCount(mask), 20 * 150);
    // Outside the image: false, nothing written.
    mask.Clear();
    EXPECT_FALSE(CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, mask, 300, 5, Bpp8(255), 0, false,
                                                                 nullptr, nullptr));
    EXPECT_EQ(FilledCount(mask), 0);
}

TEST(RowCachedFillTest, ARowTheWrapperCannotHoldEndsTheFillFalse) {
    CImageTile8 image;
    Bands(image);
    CImageTile8 mask;
    mask.Resize(300, 200);
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col) mask.TileAlloc(col, row);
    CBucketFastWrapper rows(image);
    // The seed's band is read; the next band's buffers cannot be had.
    ASSERT_NE(rows.CacheLine(5, false), nullptr);
    NImageMallocFailNext(1000);
    const bool filled = CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, mask, 5, 5, Bpp8(255), 0, false,
                                                                        nullptr, nullptr);
    NImageMallocFailNext(0);
    EXPECT_FALSE(filled) << "a row read as zeros would have been filled past";
    EXPECT_TRUE(rows.Failed());
}

TEST(RowCachedFillTest, TheAreaLimitStopsAnEmptyPageAtItsRow) {
    test::CommandFixture f(3000, 2000);
    CImageTile8 mask;
    mask.Resize(3000, 2000);
    const int limit = 4194304;
    CMangaPageRows rows(f.page);
    EXPECT_FALSE(CFillBucketFast<CMangaPageRows>::FillBucket(rows, mask, 1500, 1000, Bpp8(255), 1, false,
                                                             nullptr, &limit));
    // 3000 x 1,398 is still below the limit; the 1,399th row reaches it.
    const NRECT filled = mask.AllocatedRectDetail();
    EXPECT_EQ(filled.width, 3000);
    EXPECT_EQ(filled.height, 1399);
    EXPECT_FALSE(rows.Failed());
}

TEST(RowCachedFillTest, APageRowThatCannotBeCompositedEndsTheFillFalse) {
    test::CommandFixture f;
    test::CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(0, 100, 256, 2), 0xFF000000);
    CImageTile8 mask;
    mask.Resize(256, 256);
    {
        CMangaPageRows rows(f.page);
        NImageMallocFailNext(1000);
        EXPECT_FALSE(CFillBucketFast<CMangaPageRows>::FillBucket(rows, mask, 10, 10, Bpp8(255), 1, false,
                                                                 nullptr, nullptr));
        NImageMallocFailNext(0);
        EXPECT_TRUE(rows.Failed());
    }
    // The reader freed the page's row cache: the rows come back whole.
    CMangaPageRows rows(f.page);
    mask.Clear();
    EXPECT_TRUE(CFillBucketFast<CMangaPageRows>::FillBucket(rows, mask, 10, 10, Bpp8(255), 1, false, nullptr,
                                                            nullptr));
    EXPECT_EQ(mask.AllocatedRectDetail(), NRECT(0, 0, 256, 100));
}

} // namespace
} // namespace kiln
