// The Gaussian blur within a filter's range: exact kernel for small radii, box passes above.
#include "core/filters/gauss_blur.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

CFilterInfo Range(int x, int y, int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(x, y, w, h);
    return info;
}

template <class Tile> void Fill(Tile& image, int w, int h, typename Tile::PixelType v) {
    image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.PixelSet(x, y, v);
}

TEST(GaussBlur, OnlyTheRangeIsReadAndWritten) {
    // White inside the range, black beyond it: nothing dark seeps in, nothing outside changes.
    for (double radius : {1.5, 12.0}) {
        CImageTile8 image;
        Fill(image, 96, 40, TBpp8{200});
        for (int y = 0; y < 40; ++y)
            for (int x = 48; x < 96; ++x) image.PixelSet(x, y, TBpp8{0});
        image.PixelSet(10, 20, TBpp8{0});
        const CFilterInfo info = Range(0, 0, 48, 40);
        GaussBlurBox(&info, &image, radius);
        EXPECT_EQ(image.PixelGet(47, 5).v, 200) << radius;
        EXPECT_EQ(image.PixelGet(48, 5).v, 0) << radius;
        EXPECT_LT(image.PixelGet(10, 20).v, 200) << radius;
        EXPECT_GT(image.PixelGet(10, 20).v, 0) << radius;
    }
}

TEST(GaussBlur, SpreadIsSymmetricAndKeepsTheTotal) {
    for (double radius : {2.0, 9.0}) {
        CImageTile8 image;
        image.Resize(100, 100);
        for (int y = 45; y < 55; ++y)
            for (int x = 45; x < 55; ++x) image.PixelSet(x, y, TBpp8{250});
        const CFilterInfo info = Range(0, 0, 100, 100);
        GaussBlurBox(&info, &image, radius);
        long total = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) total += image.PixelGet(x, y).v;
        // Integer division only ever rounds down, by less than one unit per pixel and pass.
        EXPECT_LE(total, 100 * 250) << radius;
        EXPECT_GT(total, 100 * 250 * 8 / 10) << radius;
        EXPECT_LT(image.PixelGet(50, 50).v, 250) << radius;
        for (int d : {3, 6, 9})
            EXPECT_NEAR(image.PixelGet(50 - d, 50).v, image.PixelGet(49 + d, 50).v, 2) << radius << " " << d;
        EXPECT_NEAR(image.PixelGet(50, 44).v, image.PixelGet(44, 50).v, 2) << radius;
    }
}

TEST(GaussBlur, TransparentNeighboursTakeTheColourWithLessAlpha) {
    for (double radius : {1.0, 10.0}) {
        CImageTile32 image;
        image.Resize(64, 64);
        for (int y = 28; y < 36; ++y)
            for (int x = 28; x < 36; ++x) image.PixelSet(x, y, TBpp32{0, 0, 255, 255});
        const CFilterInfo info = Range(0, 0, 64, 64);
        GaussBlurBox(&info, &image, radius);
        const TBpp32 edge = image.PixelGet(37, 32);
        EXPECT_EQ(edge.r, 255) << radius;
        EXPECT_EQ(edge.g + edge.b, 0) << radius;
        EXPECT_GT(edge.a, 0) << radius;
        EXPECT_LT(edge.a, 255) << radius;
    }
}

TEST(GaussBlur, SelectionMaskGovernsEachPixel) {
    CImageTile32 image;
    Fill(image, 32, 32, TBpp32{0, 0, 0, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) image.PixelSet(x, y, TBpp32{255, 255, 255, 255});
    CImageTile8 mask;
    mask.Resize(40, 40);
    // The layer lies at (8, 0) on the page: image column x meets mask column x + 8.
    for (int y = 0; y < 40; ++y) {
        mask.PixelSet(15 + 8, y, TBpp8{255});
        mask.PixelSet(16 + 8, y, TBpp8{128});
    }
    CFilterInfo info = Range(0, 0, 32, 32);
    info.mask = &mask;
    info.ofsX = 8;
    GaussBlurBox(&info, &image, 12.0);
    EXPECT_GT(image.PixelGet(15, 10).r, 0) << "selected";
    const TBpp32 half = image.PixelGet(16, 10);
    EXPECT_LT(half.r, 255);
    EXPECT_GT(half.r, 128) << "half selected: between the pixel and its blur";
    EXPECT_EQ(image.PixelGet(14, 10), (TBpp32{0, 0, 0, 255})) << "unselected";
    EXPECT_EQ(image.PixelGet(17, 10), (TBpp32{255, 255, 255, 255})) << "unselected";
}

} // namespace
} // namespace kiln
