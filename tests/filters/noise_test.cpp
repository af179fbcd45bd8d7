// The noise passes: the spread of the offsets (checked by a chi-square test), what amount 1 and
// 512 do to each depth, clear pixels, grey mode, the selection mask and the seed.
#include "core/filters/noise.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kiln {
namespace {

CFilterInfo NoiseRange(int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, w, h);
    return info;
}

// How often each value of an 8-bit image occurs.
std::map<int, int> Histogram(const CImageTile8& image) {
    std::map<int, int> counts;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) ++counts[image.PixelGet(x, y).v];
    return counts;
}

int Flipped(const CImageTile1& image, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = x0; x < x1; ++x) n += image.PixelGet(x, y).v;
    return n;
}

// Amount 32 on flat grey 128 gives each of 112..143 about 1/32 of the pixels and nothing else:
// 8-bit densities, and the shared offset of grey mode on a colour layer.
TEST(Noise, Amount32SpreadsEvenlyOver112To143) {
    constexpr int kSide = 256;
    NoiseSeed(12345);
    CImageTile8 ink;
    ASSERT_TRUE(ink.Resize(kSide, kSide));
    ink.Fill(TBpp8{128});
    const CFilterInfo info = NoiseRange(kSide, kSide);
    ASSERT_TRUE(Noise(&info, &ink, 32.0));
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(kSide, kSide));
    colour.Fill(TBpp32{128, 128, 128, 255});
    ASSERT_TRUE(Noise(&info, &colour, 32.0, NoiseGrey));
    CImageTile8 red;
    ASSERT_TRUE(red.Resize(kSide, kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const TBpp32 p = colour.PixelGet(x, y);
            ASSERT_TRUE(p.r == p.g && p.g == p.b && p.a == 255);
            red.PixelSet(x, y, TBpp8{p.r});
        }
    for (const CImageTile8* image : {&ink, &red}) {
        const std::map<int, int> counts = Histogram(*image);
        ASSERT_EQ(counts.begin()->first, 112);
        ASSERT_EQ(counts.rbegin()->first, 143);
        ASSERT_EQ(counts.size(), 32u);
        const double expected = double(kSide) * kSide / 32;
        double chi = 0;
        for (const auto& [value, n] : counts) chi += (n - expected) * (n - expected) / expected;
        // 31 degrees of freedom: above 61 happens by chance once in a thousand runs.
        EXPECT_LT(chi, 61.0);
    }
}

TEST(Noise, AmountOneAndTheLargestAmount) {
    const CFilterInfo info = NoiseRange(256, 256);
    NoiseSeed(99);
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(256, 256));
    colour.Fill(TBpp32{10, 128, 250, 200});
    ASSERT_TRUE(Noise(&info, &colour, 1.0, NoiseColour));
    EXPECT_EQ(colour.PixelGet(77, 77), (TBpp32{10, 128, 250, 200}));
    CImageTile8 ink;
    ASSERT_TRUE(ink.Resize(256, 256));
    ink.Fill(TBpp8{128});
    ASSERT_TRUE(Noise(&info, &ink, 0.4));
    EXPECT_EQ(Histogram(ink).size(), 1u);
    // Offsets of -256..255 reach both ends, and about half of them are clamped there.
    ASSERT_TRUE(Noise(&info, &ink, 512.0));
    std::map<int, int> counts = Histogram(ink);
    EXPECT_NEAR(counts[0], 256 * 256 / 4, 1000);
    EXPECT_NEAR(counts[255], 256 * 256 / 4, 1000);

    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(256, 256));
    ASSERT_TRUE(Noise(&info, &bits, 1.0));
    EXPECT_NEAR(Flipped(bits, 0, 256), 256, 60) << "1 in 256";
    bits.Clear();
    ASSERT_TRUE(Noise(&info, &bits, 512.0));
    EXPECT_NEAR(Flipped(bits, 0, 256), 256 * 256 / 2, 600) << "capped at half";
}

// A clear pixel keeps its bytes and draws no number: the pixel after it gets the noise that
// the first pixel of a range without it gets.
TEST(Noise, ClearPixelsStayAndDrawNothing) {
    NoiseSeed(4);
    CImageTile32 withClear, without;
    ASSERT_TRUE(withClear.Resize(2, 1));
    ASSERT_TRUE(without.Resize(1, 1));
    withClear.PixelSet(0, 0, TBpp32{1, 2, 3, 0});
    withClear.PixelSet(1, 0, TBpp32{100, 100, 100, 255});
    without.PixelSet(0, 0, TBpp32{100, 100, 100, 255});
    CFilterInfo info = NoiseRange(2, 1);
    ASSERT_TRUE(Noise(&info, &withClear, 64.0, NoiseColour));
    info = NoiseRange(1, 1);
    ASSERT_TRUE(Noise(&info, &without, 64.0, NoiseColour));
    EXPECT_EQ(withClear.PixelGet(0, 0), (TBpp32{1, 2, 3, 0}));
    EXPECT_EQ(withClear.PixelGet(1, 0), without.PixelGet(0, 0));
    EXPECT_NE(without.PixelGet(0, 0), (TBpp32{100, 100, 100, 255}));
}

TEST(Noise, SameSeedAndRangeSameBytes) {
    auto run = [](uint64_t seed) {
        NoiseSeed(seed);
        CImageTile32 image;
        image.Resize(300, 140);
        image.Fill(TBpp32{50, 90, 200, 255});
        CFilterInfo info = NoiseRange(300, 140);
        info.rect = NRECT(-20, 10, 250, 200);
        Noise(&info, &image, 40.0, NoiseColour);
        std::vector<TBpp32> pixels;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 300; ++x) pixels.push_back(image.PixelGet(x, y));
        return pixels;
    };
    const std::vector<TBpp32> a = run(8);
    EXPECT_EQ(a, run(8));
    EXPECT_NE(a, run(9));
    EXPECT_EQ(a[5 * 300 + 5], (TBpp32{50, 90, 200, 255})) << "above the range";
    EXPECT_EQ(a[20 * 300 + 240], (TBpp32{50, 90, 200, 255})) << "right of the range";
}

// Mask 128 mixes the noisy and the unfiltered pixel 128 : 127 and lets a 1-bit pixel flip;
// 127 keeps the 1-bit pixel; 0 keeps every pixel.
TEST(Noise, TheMaskMixesAndGatesFlips) {
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(300, 100));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 100 ? 128 : x < 200 ? 127 : 0)});
    CFilterInfo info = NoiseRange(300, 100);
    info.mask = &mask;

    NoiseSeed(21);
    CImageTile8 plain, masked;
    ASSERT_TRUE(plain.Resize(300, 100));
    ASSERT_TRUE(masked.Resize(300, 100));
    plain.Fill(TBpp8{100});
    masked.Fill(TBpp8{100});
    const CFilterInfo whole = NoiseRange(300, 100);
    ASSERT_TRUE(Noise(&whole, &plain, 100.0));
    ASSERT_TRUE(Noise(&info, &masked, 100.0));
    for (int x = 0; x < 300; x += 7) {
        const int m = x < 100 ? 128 : x < 200 ? 127 : 0;
        EXPECT_EQ(masked.PixelGet(x, 50).v, (plain.PixelGet(x, 50).v * m + 100 * (255 - m)) / 255) << x;
    }

    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(300, 100));
    ASSERT_TRUE(Noise(&info, &bits, 512.0));
    EXPECT_NEAR(Flipped(bits, 0, 100), 100 * 100 / 2, 400);
    EXPECT_EQ(Flipped(bits, 100, 300), 0);
}

} // namespace
} // namespace kiln
