// The mosaic: its grid anchored at the image origin, the alpha-weighted cell mean, cells cut by
// the image's edge, the two ways of meeting a soft selection, and a check against ImageMagick's
// box scaling of the same picture.
#include "core/filters/mosaic.h"
#include "core/image/png_decode.h"
#include "core/image/png_save.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kiln {
namespace {

constexpr TBpp32 kRed{0, 0, 255, 255};

CFilterInfo MosaicRange(int x, int y, int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(x, y, w, h);
    return info;
}

// The mosaic of a copy of image written into image, as the filter runs on a layer.
template <class Tile> void MosaicInPlace(const CFilterInfo& info, Tile& image, int cw, int ch, int mode = 1) {
    Tile source;
    ASSERT_TRUE(source.Copy(image));
    EXPECT_TRUE(Mosaic(&info, source, &image, cw, ch, mode));
}

TEST(Mosaic, CellMeans) {
    // Two opaque red pixels and two clear ones: red at alpha 510 / 4, in all four.
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(2, 2));
    colour.PixelSet(0, 0, kRed);
    colour.PixelSet(1, 1, kRed);
    colour.PixelSet(1, 0, TBpp32{90, 90, 90, 0});
    MosaicInPlace(MosaicRange(0, 0, 2, 2), colour, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(colour.PixelGet(x, y), (TBpp32{0, 0, 255, 127}));

    CImageTile8 ink;
    ASSERT_TRUE(ink.Resize(2, 2));
    ink.PixelSet(1, 1, TBpp8{255});
    MosaicInPlace(MosaicRange(0, 0, 2, 2), ink, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(ink.PixelGet(x, y).v, 63);

    // 255 x 255 opaque white pixels pass 2^32 in their sums and stay white.
    CImageTile32 white;
    ASSERT_TRUE(white.Resize(255, 255));
    white.Fill(TBpp32{255, 255, 255, 255});
    white.PixelSet(0, 0, TBpp32{255, 255, 255, 255});
    MosaicInPlace(MosaicRange(0, 0, 255, 255), white, 255, 255);
    EXPECT_EQ(white.PixelGet(254, 254), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(white.PixelGet(0, 0), (TBpp32{255, 255, 255, 255}));
}

// A range from x 10 with cells of 8 starts its cells at 8; the cell half past the right edge
// takes the mean of its pixels inside.
TEST(Mosaic, CellsFollowTheImageOriginAndStopAtItsEdge) {
    CImageTile8 ink;
    ASSERT_TRUE(ink.Resize(20, 8));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 8; ++y) ink.PixelSet(x, y, TBpp8{uint8_t(x * 10)});
    MosaicInPlace(MosaicRange(10, 0, 10, 8), ink, 8, 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(ink.PixelGet(7, y).v, 70) << "left of the cells";
        for (int x = 8; x < 16; ++x) EXPECT_EQ(ink.PixelGet(x, y).v, 115);
        for (int x = 16; x < 20; ++x) EXPECT_EQ(ink.PixelGet(x, y).v, 175);
    }
    EXPECT_EQ(MosaicWrittenRect(NRECT(10, 3, 10, 9), 8, 8), NRECT(8, 0, 16, 16));
    EXPECT_EQ(MosaicWrittenRect(NRECT(0, 0, 128, 256), 255, 7), NRECT(0, 0, 255, 259));
}

// Mode 1: a cell whose mask sum stays below its area is left, one that reaches it is replaced
// whole, also where the mask is 0. Mode 0: each pixel mixes by its own mask value.
TEST(Mosaic, SelectionModes) {
    constexpr TBpp32 kBlue{255, 0, 0, 255};
    auto stripes = [](CImageTile32& image) {
        ASSERT_TRUE(image.Resize(8, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) image.PixelSet(x, y, x % 2 ? kRed : kBlue);
    };
    // Through the offset (2, 1) the left cell of 4 x 4 reads a mask sum of 15, the right one 16.
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(20, 20));
    mask.PixelSet(2, 1, TBpp8{15});
    mask.PixelSet(9, 4, TBpp8{16});
    CFilterInfo info = MosaicRange(0, 0, 8, 4);
    info.mask = &mask;
    info.ofsX = 2;
    info.ofsY = 1;
    CImageTile32 whole;
    stripes(whole);
    MosaicInPlace(info, whole, 4, 4, MosaicWholeCells);
    EXPECT_EQ(whole.PixelGet(0, 0), kBlue) << "left cell kept";
    EXPECT_EQ(whole.PixelGet(1, 0), kRed);
    const TBpp32 mean{127, 0, 127, 255};
    EXPECT_EQ(whole.PixelGet(4, 0), mean) << "right cell whole, at mask 0 too";
    EXPECT_EQ(whole.PixelGet(7, 3), mean);

    CImageTile32 mixed;
    stripes(mixed);
    for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 10; ++x) mask.PixelSet(x, y, TBpp8{128});
    mask.PixelSet(3, 1, TBpp8{0});
    MosaicInPlace(info, mixed, 4, 4, MosaicBlendPixels);
    EXPECT_EQ(mixed.PixelGet(0, 0), (TBpp32{(127 * 128 + 255 * 127) / 255, 0, 127 * 128 / 255, 255}));
    EXPECT_EQ(mixed.PixelGet(5, 0), (TBpp32{127 * 128 / 255, 0, (127 * 128 + 255 * 127) / 255, 255}));
    EXPECT_EQ(mixed.PixelGet(1, 0), kRed) << "mask 0";
}

// 1 x 1 cells, what cells of 2 or 3 become at a preview of 1/4: only clear pixels change, to
// transparent black.
TEST(Mosaic, OnePixelCellsOnlyClearTransparentColour) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(3, 1));
    image.PixelSet(0, 0, TBpp32{1, 2, 3, 4});
    image.PixelSet(1, 0, TBpp32{9, 9, 9, 0});
    MosaicInPlace(MosaicRange(0, 0, 3, 1), image, 1, 1);
    EXPECT_EQ(image.PixelGet(0, 0), (TBpp32{1, 2, 3, 4}));
    EXPECT_EQ(image.PixelGet(1, 0), TBpp32{});
}

TEST(Mosaic, EmptyAreasStayWithoutTiles) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(600, 300));
    image.PixelSet(10, 10, kRed);
    MosaicInPlace(MosaicRange(0, 0, 600, 300), image, 16, 16);
    EXPECT_EQ(image.PixelGet(15, 15), (TBpp32{0, 0, 255, 255 / 256}));
    EXPECT_EQ(image.Tile(1, 0), nullptr);
    EXPECT_EQ(image.Tile(0, 1), nullptr);
}

TEST(Mosaic, MedianFilterChangesNothing) {
    CImageTile32 a, b;
    ASSERT_TRUE(a.Resize(4, 4));
    ASSERT_TRUE(b.Resize(4, 4));
    a.PixelSet(1, 1, kRed);
    const CFilterInfo info = MosaicRange(0, 0, 4, 4);
    EXPECT_FALSE(MedianFilter(&info, a, b, 3));
    EXPECT_EQ(a.PixelGet(1, 1), kRed);
    EXPECT_EQ(b.PixelGet(1, 1), TBpp32{});
}

// An opaque picture in 8 x 8 cells is ImageMagick's box scaling down to 1/8 and back up, within
// one level (ImageMagick averages in higher precision and rounds).
TEST(Mosaic, MatchesImageMagickBoxScaling) {
    constexpr int kW = 96, kH = 64;
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(kW, kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.PixelSet(x, y,
                           TBpp32{uint8_t(x * 7 + y), uint8_t(x * y), uint8_t(255 - 3 * y + x % 5), 255});
    test::TempFolder dir;
    ASSERT_TRUE(SavePng24(dir / "in.png", &image, nullptr, nullptr));
    test::RunCommand("convert " + (dir / "in.png").string() +
                     " -scale 12.5% -scale 800% PNG24:" + (dir / "magick.png").string());
    CPngDecoder decoder;
    ASSERT_TRUE(decoder.OpenFile(dir / "magick.png"));
    CImageTile32 magick;
    ASSERT_TRUE(DecodePng32(&decoder, &magick, nullptr));
    ASSERT_EQ(magick.Width(), kW);
    MosaicInPlace(MosaicRange(0, 0, kW, kH), image, 8, 8);
    int worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const TBpp32 a = image.PixelGet(x, y), b = magick.PixelGet(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 1);
}

} // namespace
} // namespace kiln
