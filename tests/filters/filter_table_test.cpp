// The lookup table of 8-bit images: homogenising inside the range, through a selection mask at
// an offset, and flat cells.
#include "core/filters/filter_table.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(FilterHomogenTest, EveryInkedValueInTheRangeTakesTheValue) {
    CImageTile8 image;
    ASSERT_TRUE(image.Resize(300, 200));
    image.PixelSet(5, 5, TBpp8{1});
    image.PixelSet(100, 100, TBpp8{255});
    image.PixelSet(290, 10, TBpp8{30}); // in the third column of cells, outside the range
    image.SetFlat(1, 1, TBpp8{9});
    CFilterInfo info;
    info.rect = NRECT(0, 0, 250, 200);
    FilterHomogen(&info, &image, 128);
    EXPECT_EQ(image.PixelGet(5, 5).v, 128);
    EXPECT_EQ(image.PixelGet(100, 100).v, 128);
    EXPECT_EQ(image.PixelGet(6, 5).v, 0);
    EXPECT_EQ(image.PixelGet(200, 150).v, 128) << "a flat cell of ink";
    EXPECT_EQ(image.Tile(1, 1), nullptr) << "and it stays flat";
    EXPECT_EQ(image.PixelGet(290, 10).v, 30);
}

TEST(FilterHomogenTest, TheMaskBlendsByItsValueAtTheOffset) {
    CImageTile8 image, mask;
    ASSERT_TRUE(image.Resize(256, 256) && mask.Resize(300, 300));
    image.Fill(TBpp8{100});
    // Image pixel (x, y) is governed by mask pixel (x + 10, y + 20).
    mask.PixelSet(10, 20, TBpp8{255});
    mask.PixelSet(11, 20, TBpp8{51});
    CFilterInfo info;
    info.rect = NRECT(0, 0, 256, 256);
    info.mask = &mask;
    info.ofsX = 10;
    info.ofsY = 20;
    FilterHomogen(&info, &image, 200);
    EXPECT_EQ(image.PixelGet(0, 0).v, 200);
    EXPECT_EQ(image.PixelGet(1, 0).v, (200 * 51 + 100 * 204) / 255);
    EXPECT_EQ(image.PixelGet(2, 0).v, 100);
    EXPECT_EQ(image.PixelGet(255, 255).v, 100);
}

} // namespace
} // namespace kiln
