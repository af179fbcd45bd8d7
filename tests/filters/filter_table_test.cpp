// The lookup-table pass over tiled images: 32-bit colour with alpha and selection, 8-bit
// densities with homogenising, flat cells, the range and a mask at an offset.
#include "core/filters/filter_table.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TFilterTable Inverting() {
    TFilterTable t;
    for (int v = 0; v < 256; ++v) t[size_t(v)] = uint8_t(255 - v);
    return t;
}

TFilterTable Constant(uint8_t value) {
    TFilterTable t;
    t.fill(value);
    return t;
}

CFilterInfo Whole(int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, w, h);
    return info;
}

TEST(FilterTable32Test, WithoutSelectionEveryPixelIsMappedAndAlphaKept) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(300, 200));
    image.PixelSet(5, 5, TBpp32{10, 20, 30, 255});
    image.PixelSet(6, 5, TBpp32{10, 20, 30, 0}); // transparent, colour bytes set
    image.PixelSet(7, 5, TBpp32{10, 20, 30, 128});
    image.SetFlat(1, 1, TBpp32{100, 100, 100, 255});
    image.PixelSet(290, 10, TBpp32{1, 2, 3, 255}); // third column of cells, outside the range
    CFilterInfo info = Whole(250, 200);
    FilterTable(&info, &image, Constant(200), Constant(100), Inverting()); // red, green, blue
    EXPECT_EQ(image.PixelGet(5, 5), (TBpp32{245, 100, 200, 255}));
    EXPECT_EQ(image.PixelGet(6, 5), (TBpp32{245, 100, 200, 0}));
    EXPECT_EQ(image.PixelGet(7, 5), (TBpp32{245, 100, 200, 128}));
    EXPECT_EQ(image.PixelGet(8, 5), (TBpp32{255, 100, 200, 0})) << "an empty pixel of a painted tile";
    EXPECT_EQ(image.PixelGet(200, 150), (TBpp32{155, 100, 200, 255}));
    EXPECT_EQ(image.Tile(1, 1), nullptr) << "a flat cell stays flat";
    EXPECT_EQ(image.Tile(0, 1), nullptr) << "an empty cell is not allocated";
    EXPECT_EQ(image.PixelGet(290, 10), (TBpp32{1, 2, 3, 255}));
}

// Inside a selection the change weighs by the mask and by the pixel's own alpha; transparent
// and unselected pixels keep every byte.
TEST(FilterTable32Test, SelectionAndAlphaWeighTheChange) {
    CImageTile32 image;
    CImageTile8 mask;
    ASSERT_TRUE(image.Resize(256, 256) && mask.Resize(300, 300));
    image.Fill(TBpp32{0, 0, 0, 255});
    const TBpp32 clear{10, 20, 30, 0}, half{0, 0, 0, 128};
    image.PixelSet(1, 0, half);
    image.PixelSet(2, 0, clear);
    // Image pixel (x, y) is governed by mask pixel (x + 10, y + 20).
    for (int x = 0; x < 5; ++x) mask.PixelSet(10 + x, 20, TBpp8{255});
    mask.PixelSet(13, 20, TBpp8{51});
    mask.SetFlat(1, 1, TBpp8{255}); // image pixels from (118, 108) on, through a flat mask cell
    CFilterInfo info = Whole(256, 256);
    info.mask = &mask;
    info.ofsX = 10;
    info.ofsY = 20;
    const TFilterTable white = Constant(255);
    FilterTable(&info, &image, white, white, white);
    EXPECT_EQ(image.PixelGet(0, 0), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(image.PixelGet(1, 0), (TBpp32{128, 128, 128, 128})) << "alpha 128 takes half the change";
    EXPECT_EQ(image.PixelGet(2, 0), clear);
    EXPECT_EQ(image.PixelGet(3, 0), (TBpp32{51, 51, 51, 255})) << "mask 51 takes a fifth";
    EXPECT_EQ(image.PixelGet(5, 0), (TBpp32{0, 0, 0, 255})) << "unselected";
    EXPECT_EQ(image.PixelGet(0, 1), (TBpp32{0, 0, 0, 255}));
    EXPECT_EQ(image.PixelGet(120, 110), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(image.PixelGet(245, 235), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(image.PixelGet(246, 236), (TBpp32{0, 0, 0, 255})) << "mask cell (2, 2) is empty";
    EXPECT_EQ(image.PixelGet(117, 110), (TBpp32{0, 0, 0, 255}));
}

// An offset alone (no mask) takes the masked path: transparent pixels keep their colour bytes;
// mask positions beyond the mask's edge leave pixels alone.
TEST(FilterTable32Test, OffsetWithoutMaskAndMaskEdges) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(200, 10));
    image.PixelSet(0, 0, TBpp32{10, 20, 30, 0});
    image.PixelSet(1, 0, TBpp32{10, 20, 30, 255});
    CFilterInfo info = Whole(200, 10);
    info.ofsX = 3;
    FilterTable(&info, &image, Inverting(), Inverting(), Inverting());
    EXPECT_EQ(image.PixelGet(0, 0), (TBpp32{10, 20, 30, 0}));
    EXPECT_EQ(image.PixelGet(1, 0), (TBpp32{245, 235, 225, 255}));

    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(100, 10));
    mask.Fill(TBpp8{255});
    image.Fill(TBpp32{0, 0, 0, 255});
    info.mask = &mask;
    info.ofsX = -50; // image x 0 .. 49 lie left of the mask, 150 .. 199 right of it
    FilterTable(&info, &image, Inverting(), Inverting(), Inverting());
    EXPECT_EQ(image.PixelGet(49, 5).r, 0);
    EXPECT_EQ(image.PixelGet(50, 5).r, 255);
    EXPECT_EQ(image.PixelGet(149, 5).r, 255);
    EXPECT_EQ(image.PixelGet(150, 5).r, 0);
}

TEST(FilterTable8Test, EveryCellOfTheRangeIsMappedAndUniformOnesFoldedBack) {
    CImageTile8 image;
    ASSERT_TRUE(image.Resize(300, 200));
    image.PixelSet(5, 5, TBpp8{40});
    CImage8* tile = image.TileAlloc(1, 0); // uniform 255: becomes uniform 0 under the inversion
    ASSERT_NE(tile, nullptr);
    std::fill(tile->pixels, tile->pixels + CImageTile8::kTileBytes, uint8_t(255));
    image.PixelSet(290, 150, TBpp8{3}); // outside the range
    CFilterInfo info = Whole(256, 200);
    FilterTable(&info, &image, Inverting());
    EXPECT_EQ(image.PixelGet(5, 5).v, 215);
    EXPECT_EQ(image.PixelGet(6, 5).v, 255) << "empty density is mapped too";
    EXPECT_EQ(image.PixelGet(10, 150).v, 255) << "a cell that was never painted";
    EXPECT_EQ(image.Tile(0, 1), nullptr);
    EXPECT_EQ(image.Tile(1, 0), nullptr) << "folded back to a flat value";
    EXPECT_EQ(image.PixelGet(130, 5).v, 0);
    EXPECT_EQ(image.PixelGet(290, 150).v, 3);
    EXPECT_EQ(image.PixelGet(290, 151).v, 0);
}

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
