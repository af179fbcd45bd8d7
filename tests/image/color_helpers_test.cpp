/*
 * Checks per-pixel colour arithmetic against values worked out by hand: luma, mean and lightness,
 * the red and blue swap, distances, and the black, white and grey tests. The tests share no state,
 * so their order doesn't matter. 32-bit colours are written as 0xAARRGGBB words, and several cases
 * vary the alpha to show whether it takes part.
 */
#include "core/image/color_helpers.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The three primaries add up to 254 while white gives 255, so fractions must be dropped after the
// channels are summed, not before.
TEST(ColorHelpersTest, LumaOfPrimariesAndWhite) {
    struct Case {
        uint32_t colour;
        int luma;
    } cases[] = {
        {0xFFFF0000, 76},  {0xFF00FF00, 149}, {0xFF0000FF, 29},
        {0xFFFFFFFF, 255}, {0xFF000000, 0},   {0x00FFFFFF, 255}, // alpha plays no part
    };
    for (const Case& c : cases) {
        const TBpp32 p = Bpp32(c.colour);
        EXPECT_EQ(ARGB2Y(p), c.luma) << std::hex << c.colour;
        EXPECT_EQ(ARGB2Y(&p), c.luma) << std::hex << c.colour;
    }
}

TEST(ColorHelpersTest, MeanAndLightness) {
    EXPECT_EQ(ARGB2Y2(Bpp32(0xFF0A1400)), 10); // (10 + 20 + 0) / 3
    EXPECT_EQ(ARGB2Y2(Bpp32(0xFF010100)), 0);  // 2 / 3 floors
    // Half of the largest plus the smallest channel: (255 + 0) / 2 drops to 127. The middle
    // channel plays no part.
    EXPECT_EQ(ARGB2L(Bpp32(0xFFFF0000)), 127);
    EXPECT_EQ(ARGB2L(Bpp32(0xFF10F020)), (0xF0 + 0x10) >> 1);
}

TEST(ColorHelpersTest, SwapRedAndBlue) {
    TBpp32 c = Bpp32(0x11223344);
    RGB2BGR(c);
    EXPECT_EQ(c.Word(), 0x11443322u);
    RGB2BGR(&c);
    EXPECT_EQ(c.Word(), 0x11223344u);
    uint32_t word = 0xAABBCCDD;
    RGB2BGR(&word);
    EXPECT_EQ(word, 0xAADDCCBBu);
}

TEST(ColorHelpersTest, Distances) {
    EXPECT_EQ(Distance(Bpp32(0xFF000000), Bpp32(0x00FFFFFF)), 3 * 255 * 255);
    EXPECT_EQ(Distance(Bpp32(0xFF102030), Bpp32(0xFF132334)), 9 + 9 + 16);
    EXPECT_EQ(Distance(Bpp8(10), Bpp8(250)), 240);
    EXPECT_EQ(Distance(Bpp1(1), Bpp1(3)), 0); // only the low bit counts
    EXPECT_EQ(Distance(Bpp1(0), Bpp1(1)), 255);
    // A 32-bit pixel against an 8-bit one gives 0 even for these opposite values, so 0 doesn't
    // prove a match across formats.
    EXPECT_EQ(Distance(Bpp32(0xFFFFFFFF), Bpp8(0)), 0);

    struct Case {
        uint32_t a, b;
        int m, m3;
    } cases[] = {
        {0xFF102030, 0xFF102030, 0, 0},
        {0xFF102030, 0xFF102031, 1, 1},     // any difference at all gives at least 1
        {0x00000000, 0xFFFFFFFF, 255, 255}, // 1020 / 3 = 340, capped; RGB alone 765 / 3
        {0x00102030, 0xFF102030, 85, 0},    // alpha counts only in DistanceM
        {0xFF000000, 0xFF0A0A0A, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceM(Bpp32(c.a), Bpp32(c.b)), c.m) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(DistanceM3(Bpp32(c.a), Bpp32(c.b)), c.m3) << std::hex << c.a << " " << c.b;
    }
    EXPECT_EQ(DistanceM(Bpp8(3), Bpp8(1)), 2);
    EXPECT_EQ(DistanceM(Bpp1(0), Bpp1(2)), 0);
}

TEST(ColorHelpersTest, BlackWhiteAndGreyTests) {
    EXPECT_TRUE(IsBlack(Bpp32(0x00000000)));
    EXPECT_FALSE(IsBlack(Bpp32(0xFF000001)));
    EXPECT_TRUE(IsWhite(Bpp32(0x00FFFFFF)));
    EXPECT_TRUE(IsBH(Bpp32(0x00FFFFFF))); // alpha ignored
    EXPECT_FALSE(IsBH(Bpp32(0xFF808080)));

    const TBpp32 greys[] = {Bpp32(0xFF000000), Bpp32(0x80777777), Bpp32(0xFF777778)};
    // The third grey's blue is one too high, so the answer changes only when the count reaches it.
    // A count of zero or less answers true.
    EXPECT_TRUE(IsGrayscale(greys, 0));
    EXPECT_TRUE(IsGrayscale(greys, -3));
    EXPECT_TRUE(IsGrayscale(greys, 2));
    EXPECT_FALSE(IsGrayscale(greys, 3));
}

} // namespace
} // namespace kiln
