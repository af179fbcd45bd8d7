// The radial blur: lengths and margins, the centre pixel, the plain mean along the line from the
// centre, transparent samples, a centre outside the layer, and the tile workers.
#include "core/filters/radial_blur.h"

#include "core/image/image_malloc.h"
#include "motion_blur_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

using namespace blur_test;

TEST(RadialBlurTable, LengthsAndMargins) {
    const double diagonal = 500;
    // Beyond one diagonal (a centre outside the layer) only the 8-bit length grows.
    const struct {
        double d, strength;
        int length32, length8;
    } cases[] = {{0, 25, 0, 0},       {250, 25, 25, 25}, {499, 25, 49, 49}, {500, 25, 50, 50},
                 {1000, 25, 50, 100}, {250, 0.5, 0, 0},  {3, 256, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(RadialBlurLength32(c.d, diagonal, c.strength), c.length32) << c.d << " " << c.strength;
        EXPECT_EQ(RadialBlurLength8(c.d, diagonal, c.strength), c.length8) << c.d << " " << c.strength;
    }
    EXPECT_EQ(RadialBlurMargin(1), 1);
    EXPECT_EQ(RadialBlurMargin(127), 1);
    EXPECT_EQ(RadialBlurMargin(128), 2);
    EXPECT_EQ(RadialBlurMargin(255.9), 2);
    EXPECT_EQ(RadialBlurMargin(256), 3);
}

// The centre takes one sample, itself: an opaque pixel keeps its value, a transparent one
// becomes transparent black whatever its colour.
TEST(RadialBlur, TheCentreKeepsItsValue) {
    CImageTile32 image;
    PaintPatches(image, 300, 200);
    image.PixelSet(100, 80, TBpp32{1, 2, 3, 200});
    image.PixelSet(101, 80, TBpp32{4, 5, 6, 0});
    const CFilterInfo info = WholeRange(300, 200);
    CImageTile32 other;
    other.Copy(image);
    ASSERT_TRUE(RadialBlur(&info, image, 100, 100, 80));
    EXPECT_EQ(image.PixelGet(100, 80), (TBpp32{1, 2, 3, 200}));
    ASSERT_TRUE(RadialBlur(&info, other, 100, 101, 80));
    EXPECT_EQ(other.PixelGet(101, 80), TBpp32{});
}

// On the row through the centre every sample lies on the row, half-pixel steps apart: sample k
// at offset floor(k / 2) along the direction from the centre (rounded down also on the left),
// each counted once. Columns hold their own index.
TEST(RadialBlur, ThePlainMeanAlongTheLineFromTheCentre) {
    const int w = 400, h = 100, cx = 150, cy = 50;
    CImageTile8 grey;
    CImageTile32 colour;
    grey.Resize(w, h);
    colour.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            grey.PixelSet(x, y, TBpp8{uint8_t(x % 256)});
            colour.PixelSet(x, y, TBpp32{uint8_t(x % 256), 0, 0, uint8_t(x % 2 ? 255 : 51)});
        }
    const double strength = 40, diagonal = std::sqrt(double(w * w + h * h));
    const CFilterInfo info = WholeRange(w, h);
    ASSERT_TRUE(RadialBlur(&info, grey, strength, cx, cy));
    ASSERT_TRUE(RadialBlur(&info, colour, strength, cx, cy));
    for (int x : {0, 30, 149, 151, 220, 300, 399}) {
        const int d = std::abs(x - cx), side = x < cx ? -1 : 1;
        const int length = int(std::min(1.0, d / diagonal) * 2 * strength);
        int n = 0, sum = 0, alpha = 0, weighted = 0;
        for (int k = -length; k <= length; ++k) {
            const int sx = x + int(std::floor(k * side / 2.0));
            if (sx < 0 || sx >= w) continue;
            const int a = sx % 2 ? 255 : 51;
            ++n, sum += sx % 256, alpha += a, weighted += a * (sx % 256);
        }
        EXPECT_EQ(grey.PixelGet(x, cy).v, sum / n) << x;
        EXPECT_EQ(colour.PixelGet(x, cy), (TBpp32{uint8_t(weighted / alpha), 0, 0, uint8_t(alpha / n)})) << x;
    }
}

// Transparent samples count in the alpha mean; samples that are all transparent give 0.
TEST(RadialBlur, TransparentSamplesLowerTheAlpha) {
    CImageTile32 image;
    image.Resize(300, 60);
    for (int x = 0; x < 300; ++x) {
        image.PixelSet(x, 30, TBpp32{9, 9, 9, uint8_t(x >= 200 ? 255 : 0)});
        image.PixelSet(x, 10, TBpp32{9, 9, 9, 0});
    }
    const CFilterInfo info = WholeRange(300, 60);
    ASSERT_TRUE(RadialBlur(&info, image, 60, 0, 30));
    const TBpp32 edge = image.PixelGet(200, 30);
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_EQ(edge.r, 9) << "colour weighted by alpha";
    EXPECT_EQ(image.PixelGet(100, 10), TBpp32{}) << "no alpha: transparent black";
}

// A uniform opaque layer stays as it is to its edges: samples beyond them do not count.
TEST(RadialBlur, AUniformLayerStaysToItsEdges) {
    CImageTile32 image;
    image.Resize(260, 140);
    const TBpp32 colour{200, 100, 50, 255};
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 260; ++x) image.PixelSet(x, y, colour);
    const CFilterInfo info = WholeRange(260, 140);
    ASSERT_TRUE(RadialBlur(&info, image, 200, 30, 100));
    int changed = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 260; ++x) changed += image.PixelGet(x, y) != colour;
    EXPECT_EQ(changed, 0);
}

// With the centre outside the layer the 8-bit lengths pass 2 x strength at far pixels while the
// 32-bit ones stop there: a far stripe smears further in 8 bits.
TEST(RadialBlur, ACentreOutsideLetsOnlyEightBitLengthsGrow) {
    const int w = 200, h = 20;
    CImageTile8 grey;
    CImageTile32 colour;
    grey.Resize(w, h);
    colour.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        grey.PixelSet(100, y, TBpp8{255});
        colour.PixelSet(100, y, TBpp32{0, 0, 0, 255});
    }
    const CFilterInfo info = WholeRange(w, h);
    // The centre 600 px left of the layer: at x = 100 the distance is about 3.5 diagonals.
    ASSERT_TRUE(RadialBlur(&info, grey, 10, -600, 10));
    ASSERT_TRUE(RadialBlur(&info, colour, 10, -600, 10));
    auto reach = [&](auto alphaAt) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += alphaAt(x) > 0;
        return n;
    };
    const int reach8 = reach([&](int x) { return grey.PixelGet(x, 10).v; });
    const int reach32 = reach([&](int x) { return colour.PixelGet(x, 10).a; });
    EXPECT_EQ(reach32, 21) << "length 20: offsets -10 .. +10";
    EXPECT_GT(reach8, 60);
}

TEST(RadialBlur, TheWorkersGiveTheSameBytesAsOne) {
    CImageTile32 image32;
    PaintPatches(image32, 600, 400);
    const CFilterInfo info = WholeRange(600, 400);
    EXPECT_TRUE(SameOnOneAndTwelveWorkers<CImageTile32>(
        image32, [&](CImageTile32& t) { RadialBlur(&info, t, 25, 250, 170); }));
    CImageTile8 image8;
    PaintPatches(image8, 600, 400);
    EXPECT_TRUE(SameOnOneAndTwelveWorkers<CImageTile8>(
        image8, [&](CImageTile8& t) { RadialBlur(&info, t, 130, -40, 500); }));
}

TEST(RadialBlur, IntoADestinationAsInPlaceAndNoMemoryChangesNothing) {
    CImageTile32 source, inPlace, destination;
    PaintPatches(source, 400, 300);
    inPlace.Copy(source);
    destination.Resize(400, 300);
    const CFilterInfo info = WholeRange(400, 300);
    ASSERT_TRUE(RadialBlur(&info, inPlace, 25, 200, 150));
    ASSERT_TRUE(RadialBlur(&info, source, destination, 25, 200, 150));
    EXPECT_TRUE(SameBytes(inPlace, destination));

    CImageTile32 image;
    image.Copy(source);
    NImageMallocFailNext(1, 3);
    EXPECT_FALSE(RadialBlur(&info, image, 25, 200, 150));
    NImageMallocFailNext(0);
    EXPECT_TRUE(SameBytes(source, image));
}

} // namespace
} // namespace kiln
