/*
 * Checks how colour words, pixel structs and channel widths relate. A word holds alpha in its
 * highest bits and blue in its lowest, so blue comes first in memory; widening shifts each 8-bit
 * channel up by eight bits, and narrowing drops the low byte. The tests share no state.
 */
#include "core/image/pixel_types.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

TEST(PixelTypesTest, ColourWordsMatchTheMemoryOrderBGRA) {
    const TBpp32 c = Bpp32(0x11223344);
    uint8_t bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x44); // blue
    EXPECT_EQ(bytes[1], 0x33); // green
    EXPECT_EQ(bytes[2], 0x22); // red
    EXPECT_EQ(bytes[3], 0x11); // alpha
    EXPECT_EQ(c.Word(), 0x11223344u);

    const TBpp64 w = Bpp64(0x1111222233334444ull);
    uint16_t channels[4];
    std::memcpy(channels, &w, 8);
    EXPECT_EQ(channels[0], 0x4444);
    EXPECT_EQ(channels[3], 0x1111);
    // Alpha comes first among the arguments.
    EXPECT_EQ(Bpp64(0x1111, 0x2222, 0x3333, 0x4444), w);
}

TEST(PixelTypesTest, ChannelMaxPerFormat) {
    EXPECT_EQ(ChannelMax(TBpp1{}), 255); // the opacity scale, not the bit
    EXPECT_EQ(ChannelMax(TBpp8{}), 255);
    EXPECT_EQ(ChannelMax(TBpp16{}), 65535);
    EXPECT_EQ(ChannelMax(TBpp32{}), 255);
    EXPECT_EQ(ChannelMax(TBpp64{}), 65535);
}

TEST(PixelTypesTest, WhiteWidensTo0xFF00PerChannel) {
    EXPECT_EQ(Bpp64(Bpp32(0xFFFFFFFF)).Word(), 0xFF00FF00FF00FF00ull);
    EXPECT_EQ(Bpp32(Bpp64(0xFFFFFFFFFFFFFFFFull)), Bpp32(0xFFFFFFFF));
    // Narrowing keeps the high byte without rounding.
    EXPECT_EQ(Bpp32(Bpp64(0x12FF, 0x00FF, 0xAB80, 0x0100)), Bpp32(0x1200AB01));
}

TEST(PixelTypesTest, EveryChannelValueRoundTripsThrough64Bits) {
    for (uint32_t v = 0; v < 256; ++v) {
        // The channels follow different formulas so that a swap shows up: v = 16 gives alpha 16,
        // red 239, green 0x4a and blue 5.
        const TBpp32 c = Bpp32(v << 24 | (255 - v) << 16 | (v ^ 0x5a) << 8 | v / 3);
        EXPECT_EQ(Bpp32(Bpp64(c)), c) << v;
        EXPECT_EQ(Bpp64(c).r, c.r << 8) << v;
    }
}

} // namespace
} // namespace kiln
