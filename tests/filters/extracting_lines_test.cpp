// Line extraction: opaque pixels become black ink by their luma after the level table, other
// pixels stay, and the mask is a threshold.
#include "core/filters/extracting_lines.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ExtractingLinesTest, OpaquePixelsBecomeInkByTheirLuma) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(300, 200));
    image.PixelSet(0, 0, TBpp32{255, 255, 255, 255});
    image.PixelSet(1, 0, TBpp32{0, 0, 0, 255});
    image.PixelSet(2, 0, TBpp32{100, 100, 100, 255});
    image.PixelSet(3, 0, TBpp32{0, 0, 255, 255}); // pure red
    image.PixelSet(4, 0, TBpp32{255, 255, 255, 254});
    image.PixelSet(5, 0, TBpp32{40, 40, 40, 200});
    image.SetFlat(1, 1, TBpp32{255, 255, 255, 255});
    image.PixelSet(290, 5, TBpp32{255, 255, 255, 255}); // outside the range
    TLevelTableInfo level;
    level.inputWhite = 200; // 200 and above read as white paper
    CFilterInfo info;
    info.rect = NRECT(0, 0, 256, 200);
    FilterExtractingLines(&info, level, &image);
    EXPECT_EQ(image.PixelGet(0, 0), TBpp32{});
    EXPECT_EQ(image.PixelGet(1, 0), (TBpp32{0, 0, 0, 255}));
    EXPECT_EQ(image.PixelGet(2, 0), (TBpp32{0, 0, 0, 255 - 127})); // 100 through the level is 127
    EXPECT_EQ(image.PixelGet(3, 0), (TBpp32{0, 0, 0, 255 - 76}));
    EXPECT_EQ(image.PixelGet(4, 0), (TBpp32{255, 255, 255, 254}));
    EXPECT_EQ(image.PixelGet(5, 0), (TBpp32{40, 40, 40, 200}));
    EXPECT_EQ(image.PixelGet(200, 150), TBpp32{});
    EXPECT_EQ(image.Tile(1, 1), nullptr);
    EXPECT_EQ(image.PixelGet(290, 5), (TBpp32{255, 255, 255, 255}));
}

TEST(ExtractingLinesTest, TheMaskSelectsFromHalfOnWithoutBlending) {
    CImageTile32 image;
    CImageTile8 mask;
    ASSERT_TRUE(image.Resize(10, 10) && mask.Resize(10, 10));
    image.Fill(TBpp32{0, 0, 0, 255});
    mask.PixelSet(1, 0, TBpp8{127}); // read by image pixel 0
    mask.PixelSet(2, 0, TBpp8{128});
    mask.PixelSet(9, 0, TBpp8{255}); // image pixel 8 reads it; image pixel 9 lies past the mask
    CFilterInfo info;
    info.rect = NRECT(0, 0, 10, 10);
    info.mask = &mask;
    info.ofsX = 1;
    for (int x : {0, 1, 8, 9}) image.PixelSet(x, 0, TBpp32{255, 255, 255, 255});
    FilterExtractingLines(&info, TLevelTableInfo{}, &image);
    EXPECT_EQ(image.PixelGet(0, 0), (TBpp32{255, 255, 255, 255})) << "mask 127";
    EXPECT_EQ(image.PixelGet(1, 0), TBpp32{}) << "mask 128";
    EXPECT_EQ(image.PixelGet(8, 0), TBpp32{});
    EXPECT_EQ(image.PixelGet(9, 0), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(image.PixelGet(2, 0), (TBpp32{0, 0, 0, 255}));
}

} // namespace
} // namespace kiln
