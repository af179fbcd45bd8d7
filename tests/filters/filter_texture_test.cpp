#include "core/filters/filter_texture.h"

#include "core/filters/dither.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A colour of its own for every texel of a pattern up to 256 x 256.
TBpp32 Texel(int x, int y) {
    return TBpp32{uint8_t(x), uint8_t(y), uint8_t(40 + (x + y) % 128), 255};
}

void MakePattern(CImageTile32& pattern, int w, int h) {
    ASSERT_TRUE(pattern.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pattern.PixelSet(x, y, Texel(x, y));
}

// Every setting neutral: one texel a pixel, repeated, the pattern's centre on pixel (0, 0).
CFilterTextureInfo Neutral() {
    return CFilterTextureInfo{};
}

void Fill32(CImageTile32& dest, const NRECT& rect, const CImageTile32& pattern,
            const CFilterTextureInfo& info, const CImageTile8* mask = nullptr) {
    FilterTexture32(&dest, nullptr, nullptr, rect, mask, pattern, pattern.Width(), pattern.Height(), info,
                    nullptr);
}

TEST(FilterTexture, NeutralSettingsPutThePatternsCentreOnTheOrigin) {
    CImageTile32 pattern, dest;
    MakePattern(pattern, 64, 32);
    ASSERT_TRUE(dest.Resize(300, 200));
    Fill32(dest, NRECT(0, 0, 300, 200), pattern, Neutral());
    EXPECT_EQ(dest.PixelGet(0, 0), Texel(32, 16));
    for (auto [x, y] : {std::pair{1, 1}, {63, 5}, {200, 150}, {299, 199}})
        EXPECT_EQ(dest.PixelGet(x, y), Texel((x + 32) % 64, (y + 16) % 32)) << x << ", " << y;
}

TEST(FilterTexture, OnlyPixelsInsideTheRectangleAndTheMaskChange) {
    CImageTile32 pattern, dest;
    MakePattern(pattern, 64, 32);
    ASSERT_TRUE(dest.Resize(256, 256));
    // The rectangle lies inside one cell; the rest of that cell is allocated but keeps its value.
    Fill32(dest, NRECT(10, 20, 30, 40), pattern, Neutral());
    EXPECT_EQ(dest.AllocatedRectDetail(), NRECT(10, 20, 30, 40));
    // The mask, read at the offset, limits the pixels and weights them.
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(256, 256));
    mask.PixelSet(105, 105, TBpp8{255});
    mask.PixelSet(106, 105, TBpp8{128});
    CImageTile32 masked;
    ASSERT_TRUE(masked.Resize(256, 256));
    CFilterTextureInfo info = Neutral();
    info.maskX = info.maskY = 5;
    Fill32(masked, NRECT(0, 0, 256, 256), pattern, info, &mask);
    EXPECT_EQ(masked.AllocatedRectDetail(), NRECT(100, 100, 2, 1));
    EXPECT_EQ(masked.PixelGet(100, 100), Texel(132 % 64, 116 % 32));
    EXPECT_EQ(masked.PixelGet(101, 100).a, 128);
}

TEST(FilterTexture, TransparentTexelsLeaveEveryDepthAlone) {
    CImageTile32 pattern;
    ASSERT_TRUE(pattern.Resize(16, 16)); // all transparent
    CImageTile32 d32;
    CImageTile8 d8;
    CImageTile1 d1;
    ASSERT_TRUE(d32.Resize(64, 64) && d8.Resize(64, 64) && d1.Resize(64, 64));
    d32.PixelSet(3, 3, Bpp32(0xFF102030));
    d8.PixelSet(3, 3, TBpp8{77});
    d1.PixelSet(3, 3, TBpp1{1});
    CDither dither;
    dither.SetType(DitherThreshold);
    const NRECT all(0, 0, 64, 64);
    FilterTexture32(&d32, nullptr, nullptr, all, nullptr, pattern, 16, 16, Neutral(), &dither);
    FilterTexture32(nullptr, &d8, nullptr, all, nullptr, pattern, 16, 16, Neutral(), &dither);
    FilterTexture32(nullptr, nullptr, &d1, all, nullptr, pattern, 16, 16, Neutral(), &dither);
    EXPECT_EQ(d32.PixelGet(3, 3).Word(), 0xFF102030u);
    EXPECT_EQ(d32.PixelGet(4, 3).a, 0);
    EXPECT_EQ(d8.PixelGet(3, 3).v, 77);
    EXPECT_EQ(d8.PixelGet(4, 3).v, 0);
    EXPECT_EQ(d1.PixelGet(3, 3).v, 1);
    EXPECT_EQ(d1.PixelGet(4, 3).v, 0);
}

TEST(FilterTexture, AOneBitTargetTakesBothBitsFromColourAndOnlySetBitsFromInk) {
    CDither dither;
    dither.SetType(DitherThreshold);
    const NRECT all(0, 0, 8, 8);
    // A colour pattern of white columns and black columns, over a target of full ink.
    CImageTile32 colours;
    ASSERT_TRUE(colours.Resize(2, 1));
    colours.PixelSet(0, 0, Bpp32(0xFFFFFFFF));
    colours.PixelSet(1, 0, Bpp32(0xFF000000));
    CImageTile1 target;
    ASSERT_TRUE(target.Resize(8, 8));
    target.Fill(TBpp1{1});
    FilterTexture32(nullptr, nullptr, &target, all, nullptr, colours, 2, 1, Neutral(), &dither);
    // Pixel x takes texel (x + 1) % 2.
    EXPECT_EQ(target.PixelGet(0, 0).v, 1);
    EXPECT_EQ(target.PixelGet(1, 0).v, 0);
    // Ink patterns only add ink: over an empty target they set, over ink they never clear.
    CImageTile8 density;
    CImageTile1 bits;
    ASSERT_TRUE(density.Resize(2, 1) && bits.Resize(2, 1));
    density.PixelSet(0, 0, TBpp8{255});
    bits.PixelSet(0, 0, TBpp1{1});
    for (bool full : {false, true}) {
        CImageTile1 a, b;
        ASSERT_TRUE(a.Resize(8, 8) && b.Resize(8, 8));
        a.Fill(TBpp1{full}), b.Fill(TBpp1{full});
        FilterTexture8(nullptr, nullptr, &a, all, nullptr, density, 2, 1, Neutral(), &dither);
        FilterTexture1(nullptr, nullptr, &b, all, nullptr, bits, 2, 1, Neutral(), &dither);
        for (CImageTile1* t : {&a, &b}) {
            EXPECT_EQ(t->PixelGet(1, 0).v, 1) << "texel 0 is ink";
            EXPECT_EQ(t->PixelGet(0, 0).v, full ? 1 : 0) << "texel 1 is not, and clears nothing";
        }
    }
}

TEST(FilterTexture, WithoutRepeatPixelsOffThePatternKeepTheirs) {
    CImageTile32 pattern, dest;
    MakePattern(pattern, 16, 16);
    ASSERT_TRUE(dest.Resize(64, 64));
    dest.Fill(Bpp32(0xFF0000FF));
    CFilterTextureInfo info = Neutral();
    info.repeat = false;
    info.pivotX = info.pivotY = 20; // the pattern's centre on (20, 20): texels cover 12..27
    Fill32(dest, NRECT(0, 0, 64, 64), pattern, info);
    EXPECT_EQ(dest.PixelGet(12, 12), Texel(0, 0));
    EXPECT_EQ(dest.PixelGet(27, 27), Texel(15, 15));
    for (auto [x, y] : {std::pair{11, 20}, {28, 20}, {20, 11}, {20, 28}, {0, 0}, {63, 63}})
        EXPECT_EQ(dest.PixelGet(x, y).Word(), 0xFF0000FFu) << x << ", " << y;
}

TEST(FilterTexture, AHueShiftGivesTheSameColoursThroughTheCopyAndPixelByPixel) {
    CFilterTextureInfo info = Neutral();
    info.hue = 120.0;
    for (auto [w, h] : {std::pair{256, 256}, {255, 257}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        CImageTile32 pattern, dest;
        MakePattern(pattern, w, h);
        EXPECT_EQ(IsFillTextureSlow(pattern, info), w * h > 0xFFFF);
        ASSERT_TRUE(dest.Resize(200, 200));
        Fill32(dest, NRECT(0, 0, 200, 200), pattern, info);
        for (auto [x, y] : {std::pair{0, 0}, {17, 90}, {199, 199}}) {
            const TBpp32 shifted = HueShifted(Texel((x + w / 2) % w, (y + h / 2) % h), 120.0);
            EXPECT_EQ(dest.PixelGet(x, y), shifted) << x << ", " << y;
            EXPECT_NE(dest.PixelGet(x, y), Texel((x + w / 2) % w, (y + h / 2) % h));
        }
    }
    // Greys have no hue to turn.
    EXPECT_EQ(HueShifted(Bpp32(0xFF808080), 90.0).Word(), 0xFF808080u);
}

// Positions beyond 32 bits of 16.16: far along a wide layer at zooms 1 and 0.5, and a pivot
// far away at a tiny zoom, each still map to the texel they should.
TEST(FilterTexture, FarPositionsMapExactly) {
    CImageTile32 pattern;
    MakePattern(pattern, 64, 32);
    CImageTile32 wide;
    ASSERT_TRUE(wide.Resize(40000, 64));
    Fill32(wide, NRECT(39000, 0, 100, 4), pattern, Neutral());
    for (int x : {39000, 39050, 39099}) EXPECT_EQ(wide.PixelGet(x, 1), Texel((x + 32) % 64, 17)) << x;

    CFilterTextureInfo half = Neutral();
    half.zoom = 0.5; // two texels a pixel
    CImageTile32 halved;
    ASSERT_TRUE(halved.Resize(40000, 64));
    Fill32(halved, NRECT(20000, 0, 10, 2), pattern, half);
    for (int x : {20000, 20003}) EXPECT_EQ(halved.PixelGet(x, 0), Texel((32 + 2 * x) % 64, 16)) << x;

    CFilterTextureInfo tiny = Neutral();
    tiny.zoom = 1.0 / 1024; // 1,024 texels a pixel: every pixel lands on the centre texel
    tiny.pivotX = 100000;
    CImageTile32 far;
    ASSERT_TRUE(far.Resize(64, 64));
    Fill32(far, NRECT(0, 0, 64, 64), pattern, tiny);
    for (auto [x, y] : {std::pair{0, 0}, {31, 7}, {63, 63}}) EXPECT_EQ(far.PixelGet(x, y), Texel(32, 16));
}

TEST(FilterTexture, OpacityAndTurnAndMagnification) {
    CImageTile32 pattern;
    MakePattern(pattern, 8, 8);
    // Full opacity and a full mask give full coverage exactly; half opacity half of it.
    CFilterTextureInfo info = Neutral();
    info.opacity = 128;
    CImageTile32 half;
    ASSERT_TRUE(half.Resize(8, 8));
    Fill32(half, NRECT(0, 0, 8, 8), pattern, info);
    EXPECT_EQ(half.PixelGet(0, 0).a, 128);
    // Zoom 2: a texel covers two pixels.
    info = Neutral();
    info.zoom = 2.0;
    CImageTile32 big;
    ASSERT_TRUE(big.Resize(16, 16));
    Fill32(big, NRECT(0, 0, 16, 16), pattern, info);
    EXPECT_EQ(big.PixelGet(0, 0), Texel(4, 4));
    EXPECT_EQ(big.PixelGet(1, 1), Texel(4, 4));
    EXPECT_EQ(big.PixelGet(2, 0), Texel(5, 4));
    // A quarter turn: a step right in the image walks the pattern's rows.
    info = Neutral();
    info.angle = std::numbers::pi / 2;
    CImageTile32 turned;
    ASSERT_TRUE(turned.Resize(16, 16));
    Fill32(turned, NRECT(0, 0, 16, 16), pattern, info);
    const TBpp32 origin = turned.PixelGet(0, 0), right = turned.PixelGet(1, 0);
    EXPECT_EQ(origin.b, right.b) << "the same texel column";
    EXPECT_NE(origin.g, right.g) << "the next texel row";
}

} // namespace
} // namespace kiln
