// The motion blur: its weight table, the worked smear of one pixel, edges, transparent samples,
// the selection mix, a direct model of the sampling, and the tile workers.
#include "core/filters/motion_blur.h"

#include "core/image/image_malloc.h"
#include "motion_blur_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

using namespace blur_test;

// The blur as the sampling reads, one sample after another with PixelGet, for every pixel.
TBpp32 MotionModel32(const CImageTile32& src, int x, int y, double strength, double angle) {
    const int length = int(2 * strength);
    const int sx = int(std::cos(angle) * 65536 * 0.5), sy = int(std::sin(angle) * 65536 * 0.5);
    const double spread = 0.33 * length;
    uint64_t total = 0, a = 0, r = 0, g = 0, b = 0;
    TBpp32 last{};
    for (int k = -length; k <= length; ++k) {
        const int px = x + int(std::floor(k * double(sx) / 65536)),
                  py = y + int(std::floor(k * double(sy) / 65536));
        last = TBpp32{};
        if (px < 0 || py < 0 || px >= src.Width() || py >= src.Height()) continue;
        const TBpp32 p = src.PixelGet(px, py);
        last = p;
        // Length 0 (a strength below 0.5) takes the pixel itself.
        const uint64_t w = length ? uint64_t(100 * std::exp(-double(k * k) / (2 * spread * spread))) : 100;
        total += w, a += w * p.a, r += w * p.a * p.r, g += w * p.a * p.g, b += w * p.a * p.b;
    }
    if (a == 0) return TBpp32{last.b, last.g, last.r, 0};
    return TBpp32{uint8_t(b / a), uint8_t(g / a), uint8_t(r / a), uint8_t(a / total)};
}

TEST(MotionBlurTable, WeightsLengthsAndMargins) {
    EXPECT_EQ(MotionBlurWeights(8), (std::vector<uint32_t>{100, 93, 75, 52, 31, 16, 7, 2, 1}));
    for (int length = 2; length <= 256; ++length) {
        const std::vector<uint32_t> w = MotionBlurWeights(length);
        ASSERT_EQ(w.size(), size_t(length) + 1);
        EXPECT_EQ(w.front(), 100u) << length;
        EXPECT_EQ(w.back(), 1u) << length;
    }
    // A preview strength below 0.5: the pixel itself, no 0 / 0.
    EXPECT_EQ(MotionBlurLength(0.4), 0);
    EXPECT_EQ(MotionBlurWeights(0), (std::vector<uint32_t>{100}));
    const struct {
        double strength;
        int length, margin;
    } cases[] = {{4, 8, 1}, {63, 126, 1}, {63.9, 127, 1}, {64, 128, 2}, {127.5, 255, 2}, {128, 256, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MotionBlurLength(c.strength), c.length) << c.strength;
        EXPECT_EQ(MotionBlurMargin(c.length), c.margin) << c.strength;
    }
}

class MotionBlurDot : public ::testing::Test {
protected:
    static constexpr int kX = 200, kY = 150;
    MotionBlurDot() {
        image.Resize(400, 300);
        image.PixelSet(kX, kY, kColour);
    }
    // The alphas in a 9 x 9 square around the dot after the blur, row by row.
    std::vector<int> AlphasAround(double angle) {
        const CFilterInfo info = WholeRange(400, 300);
        EXPECT_TRUE(MotionBlur(&info, image, 4, angle));
        std::vector<int> alphas;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) alphas.push_back(image.PixelGet(kX + dx, kY + dy).a);
        return alphas;
    }
    static constexpr TBpp32 kColour{30, 60, 90, 255};
    CImageTile32 image;
};

TEST_F(MotionBlurDot, SmearsInItsColourLeaningToPositiveX) {
    const std::vector<int> alphas = AlphasAround(0);
    const int row[9] = {0, 3, 18, 49, 75, 65, 32, 8, 1};
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            EXPECT_EQ(alphas[size_t((dy + 4) * 9 + dx + 4)], dy == 0 ? row[dx + 4] : 0) << dx << "," << dy;
    for (int dx = -3; dx <= 4; ++dx) {
        const TBpp32 p = image.PixelGet(kX + dx, kY);
        EXPECT_EQ((TBpp32{p.b, p.g, p.r, 255}), kColour) << dx;
    }
    // At -4 the dot's one sample of weight 1 leaves alpha 255 / 654 = 0 (its colour stays).
    for (int x = 0; x < 400; ++x) {
        if (x < kX - 3 || x > kX + 4) {
            EXPECT_EQ(image.PixelGet(x, kY).a, 0) << x;
        }
    }
}

TEST_F(MotionBlurDot, TheOppositeDirectionGivesTheSame) {
    CImageTile32 turned;
    turned.Copy(image);
    AlphasAround(0);
    const CFilterInfo info = WholeRange(400, 300);
    ASSERT_TRUE(MotionBlur(&info, turned, 4, std::numbers::pi));
    EXPECT_TRUE(SameBytes(image, turned));
}

// At 45 degrees the samples reach from (-3, -3) to (2, 2), so the dot spreads to the pixels
// that read it from there: (-2, -2) .. (3, 3).
TEST_F(MotionBlurDot, AtFortyFiveDegreesTheSamplesReachMinusThreeToTwo) {
    const std::vector<int> alphas = AlphasAround(std::numbers::pi / 4);
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const bool reached = dx == dy && dx >= -2 && dx <= 3;
            EXPECT_EQ(alphas[size_t((dy + 4) * 9 + dx + 4)] > 0, reached) << dx << "," << dy;
        }
}

// Against the sampling read one sample at a time, over tiles, borders and flat cells, at
// strengths and angles that take the margins and both signs of each step.
TEST(MotionBlur, MatchesTheSamplingModelEverywhere) {
    CImageTile32 source;
    PaintPatches(source, 330, 270);
    const struct {
        double strength, angle;
    } cases[] = {{4, 0}, {3.3, 2.1}, {17, -0.4}, {64, 1.3}, {0.4, 0.7}};
    for (const auto& c : cases) {
        CImageTile32 image;
        image.Copy(source);
        const CFilterInfo info = WholeRange(330, 270);
        ASSERT_TRUE(MotionBlur(&info, image, c.strength, c.angle));
        int wrong = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 330; ++x)
                wrong += image.PixelGet(x, y) != MotionModel32(source, x, y, c.strength, c.angle);
        EXPECT_EQ(wrong, 0) << c.strength << " at " << c.angle;
    }
}

TEST(MotionBlur, EightBitIsTheWeightedMeanOfTheSamplesInside) {
    CImageTile8 image;
    image.Resize(50, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x) image.PixelSet(x, y, TBpp8{uint8_t(x < 25 ? 200 : 0)});
    const CFilterInfo info = WholeRange(50, 20);
    ASSERT_TRUE(MotionBlur(&info, image, 4, 0));
    // At the left edge only the samples inside count: the mean of 200s stays 200.
    EXPECT_EQ(image.PixelGet(0, 5).v, 200);
    // At x = 24 the samples at offsets +1 .. +4 (weights 127, 47, 9, 1 of 654) read 0.
    EXPECT_EQ(image.PixelGet(24, 5).v, 200 * (654 - 127 - 47 - 9 - 1) / 654);
    EXPECT_EQ(image.PixelGet(49, 5).v, 0);
}

// Samples beyond the edges do not count: a uniform opaque layer stays as it is to its borders.
TEST(MotionBlur, AUniformLayerStaysToItsEdges) {
    CImageTile32 image;
    image.Resize(200, 140);
    const TBpp32 colour{10, 120, 230, 255};
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) image.PixelSet(x, y, colour);
    const CFilterInfo info = WholeRange(200, 140);
    ASSERT_TRUE(MotionBlur(&info, image, 30, 0.9));
    int changed = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) changed += image.PixelGet(x, y) != colour;
    EXPECT_EQ(changed, 0);
}

// With no alpha among the samples the pixel keeps alpha 0 and takes the colour of the sample at
// k = +length, or 0 when that one lies outside the layer.
TEST(MotionBlur, TransparentSamplesGiveTheColourOfTheFarthestForwardOne) {
    CImageTile32 image;
    image.Resize(100, 10);
    for (int x = 0; x < 100; ++x) image.PixelSet(x, 5, TBpp32{uint8_t(x), 7, 9, 0});
    const CFilterInfo info = WholeRange(100, 10);
    ASSERT_TRUE(MotionBlur(&info, image, 4, 0));
    EXPECT_EQ(image.PixelGet(50, 5), (TBpp32{54, 7, 9, 0})) << "k = +8 lies 4 px right";
    EXPECT_EQ(image.PixelGet(96, 5), (TBpp32{0, 0, 0, 0})) << "k = +8 lies outside";
    EXPECT_EQ(image.PixelGet(95, 5), (TBpp32{99, 7, 9, 0}));
}

// Mask 128 mixes blurred and unfiltered 128 : 127, truncated, per channel; mask 0 and a mask
// position outside the mask keep the pixel; the mask is read at the layer offset.
TEST(MotionBlur, TheSelectionMixesByItsValue) {
    CImageTile32 source, blurred, masked;
    PaintPatches(source, 300, 200);
    blurred.Copy(source);
    masked.Copy(source);
    CFilterInfo info = WholeRange(300, 200);
    ASSERT_TRUE(MotionBlur(&info, blurred, 9, 0.3));
    CImageTile8 mask;
    mask.Resize(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 100 ? 128 : x < 200 ? 255 : 0)});
    info.mask = &mask;
    info.ofsX = -5; // the layer lies 5 px left of the page: mask column x - 5
    ASSERT_TRUE(MotionBlur(&info, masked, 9, 0.3));
    int wrong = 0, mixed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const int m = x < 5 ? 0 : mask.PixelGet(x - 5, y).v;
            const TBpp32 s = source.PixelGet(x, y), b = blurred.PixelGet(x, y);
            auto mix = [m](int bv, int sv) { return uint8_t((bv * m + sv * (255 - m)) / 255); };
            const TBpp32 want =
                m == 255 ? b : TBpp32{mix(b.b, s.b), mix(b.g, s.g), mix(b.r, s.r), mix(b.a, s.a)};
            wrong += masked.PixelGet(x, y) != want;
            mixed += m == 128 && b != s;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(mixed, 1000);
}

TEST(MotionBlur, TheWorkersGiveTheSameBytesAsOne) {
    CImageTile32 image32;
    PaintPatches(image32, 700, 420);
    const CFilterInfo info = WholeRange(700, 420);
    EXPECT_TRUE(SameOnOneAndTwelveWorkers<CImageTile32>(
        image32, [&](CImageTile32& t) { MotionBlur(&info, t, 20, 2.5); }));
    CImageTile8 image8;
    PaintPatches(image8, 700, 420);
    EXPECT_TRUE(SameOnOneAndTwelveWorkers<CImageTile8>(
        image8, [&](CImageTile8& t) { MotionBlur(&info, t, 70, 0.2); }));
}

// The source-to-destination form writes the tiles that get work with what the in-place form gives.
TEST(MotionBlur, IntoADestinationAsInPlace) {
    CImageTile32 source, inPlace, destination;
    PaintPatches(source, 400, 300);
    inPlace.Copy(source);
    destination.Resize(400, 300);
    CFilterInfo info = WholeRange(400, 300);
    ASSERT_TRUE(MotionBlur(&info, inPlace, 6, 1.0));
    ASSERT_TRUE(MotionBlur(&info, source, destination, 6, 1.0));
    EXPECT_TRUE(SameBytes(inPlace, destination));
    CImageTile32 smaller;
    smaller.Resize(10, 10);
    EXPECT_FALSE(MotionBlur(&info, source, smaller, 6, 1.0));
}

// Only tiles with content within the margin get work: far tiles stay flat, no tile is made.
TEST(MotionBlur, EmptyAreasGetNoTiles) {
    CImageTile32 image;
    image.Resize(128 * 6, 128);
    image.PixelSet(10, 10, TBpp32{1, 2, 3, 255});
    const CFilterInfo info = WholeRange(128 * 6, 128);
    ASSERT_TRUE(MotionBlur(&info, image, 64, 0));
    EXPECT_NE(image.Tile(1, 0), nullptr) << "margin 2 at length 128";
    EXPECT_NE(image.Tile(2, 0), nullptr);
    EXPECT_EQ(image.Tile(3, 0), nullptr);
}

// A result that cannot be had changes nothing and says so.
TEST(MotionBlur, NoMemoryLeavesTheLayerAsItWas) {
    CImageTile32 source, image;
    PaintPatches(source, 400, 300);
    image.Copy(source);
    const CFilterInfo info = WholeRange(400, 300);
    for (int after : {0, 5, 14}) {
        NImageMallocFailNext(1, after);
        EXPECT_FALSE(MotionBlur(&info, image, 10, 0.5)) << after;
        NImageMallocFailNext(0);
        EXPECT_TRUE(SameBytes(source, image)) << after;
    }
}

} // namespace
} // namespace kiln
