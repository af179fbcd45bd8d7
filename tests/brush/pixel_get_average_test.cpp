/*
 * Checks the mean colour of an image at a list of fractional points, which are cut to whole
 * pixels; points outside the image still count in the divisor.
 */
#include "core/brush/pixel_get_average.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(PixelGetAverage, ColoursWeightedByAlpha) {
    CImageTile32 image;
    image.Resize(300, 10);
    image.Fill(Bpp32(0x00000000u));
    for (int x = 0; x < 150; ++x) image.PixelSet(x, 5, Bpp32(0xffff0000u));
    std::vector<CVector2<double>> half{{10.7, 5.2}, {20, 5}, {200, 5}, {290.9, 5.9}};
    // Two of four points are opaque, so alpha is 510 / 4 = 127, while red stays 255 because
    // transparent points carry no colour weight.
    EXPECT_EQ(PixelGetAverage(image, half), Bpp32(0x7fff0000u));
    EXPECT_EQ(PixelGetAverage(image, {{200, 5}, {250, 5}}), Bpp32(0));
    EXPECT_EQ(PixelGetAverage(image, {}), Bpp32(0));
    // Outside reads 0; a cell without tile reads its flat value.
    image.Fill(Bpp32(0xff00ff00u));
    EXPECT_EQ(PixelGetAverage(image, {{-1, 5}, {1, 5}}), Bpp32(0x7f00ff00u));
    EXPECT_EQ(PixelGetAverage(image, {{300, 5}, {299, 9.9}}), Bpp32(0x7f00ff00u));
}

TEST(PixelGetAverage, EightBitIntegerMean) {
    CImageTile8 image;
    image.Resize(64, 64);
    image.PixelSet(1, 1, TBpp8{10});
    image.PixelSet(2, 1, TBpp8{21});
    EXPECT_EQ(PixelGetAverage(image, {{1, 1}, {2.9, 1.5}}).v, 15);
    // Two outside points add zero: 10 / 3 gives 3.
    EXPECT_EQ(PixelGetAverage(image, {{1, 1}, {-3, 1}, {64, 1}}).v, 3);
    EXPECT_EQ(PixelGetAverage(image, {}).v, 0);
}

} // namespace
} // namespace kiln
