// The ARGB channel operation: the twelve sources, whole tiles changed whatever their alpha, and
// channel swaps and inversions as ImageMagick makes them.
#include "core/filters/channel_op.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

CFilterInfo ChannelOpWhole(const CImageTile32& image) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    return info;
}

// Each code in each target channel, the three others left as they are.
TEST(ChannelOp, EverySourceInEveryChannel) {
    constexpr TBpp32 kPixel{30, 60, 200, 100}; // B, G, R, A
    const struct {
        int code;
        int value;
    } cases[] = {{ChannelA, 100},    {ChannelR, 200},        {ChannelG, 60},     {ChannelB, 30},
                 {ChannelInvA, 155}, {ChannelInvR, 55},      {ChannelInvG, 195}, {ChannelInvB, 225},
                 {ChannelZero, 0},   {ChannelFull, 255},     {ChannelMean, 96},  {ChannelInvMean, 159},
                 {-1, -1},           {kChannelCodeCount, -1}};
    for (const auto& c : cases)
        for (int target = 0; target < 4; ++target) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " into channel " << target);
            CImageTile32 image;
            image.Resize(4, 4);
            image.PixelSet(1, 2, kPixel);
            int codes[4] = {ChannelA, ChannelR, ChannelG, ChannelB};
            codes[target] = c.code;
            ASSERT_TRUE(
                FilterChannelOp(ChannelOpWhole(image), image, codes[0], codes[1], codes[2], codes[3]));
            TBpp32 want = kPixel;
            uint8_t* channel[4] = {&want.a, &want.r, &want.g, &want.b};
            if (c.value >= 0) *channel[target] = uint8_t(c.value);
            EXPECT_EQ(image.PixelGet(1, 2), want);
        }
}

// "255" as alpha makes every pixel of a visited tile opaque, transparent ones included; a tile
// that is absent and transparent, or outside the range's tiles, stays as it was.
TEST(ChannelOp, OpaqueAlphaFillsVisitedTilesOnly) {
    CImageTile32 image;
    image.Resize(128 * 6, 128);
    image.PixelSet(5, 5, TBpp32{1, 2, 3, 40});
    image.PixelSet(128 * 5 + 5, 5, TBpp32{1, 2, 3, 40});
    CFilterInfo info;
    info.rect = NRECT(0, 0, 100, 100); // tile 0 and up to two more to the right
    ASSERT_TRUE(FilterChannelOp(info, image, ChannelFull, ChannelR, ChannelG, ChannelB));
    EXPECT_EQ(image.PixelGet(5, 5), (TBpp32{1, 2, 3, 255}));
    EXPECT_EQ(image.PixelGet(100, 120), (TBpp32{0, 0, 0, 255})) << "a transparent pixel of the tile";
    EXPECT_EQ(image.Tile(1, 0), nullptr) << "an absent transparent tile stays absent";
    EXPECT_EQ(image.Flat(1, 0), TBpp32{});
    EXPECT_EQ(image.PixelGet(128 * 5 + 5, 5), (TBpp32{1, 2, 3, 40})) << "beyond the range's tiles";

    // "255 - A" inverts opacity, again over the whole tile.
    ASSERT_TRUE(FilterChannelOp(ChannelOpWhole(image), image, ChannelInvA, ChannelR, ChannelG, ChannelB));
    EXPECT_EQ(image.PixelGet(100, 120).a, 0);
    EXPECT_EQ(image.PixelGet(128 * 5 + 5, 5).a, 215);
    EXPECT_EQ(image.PixelGet(128 * 5 + 6, 5).a, 255);
}

// On an opaque chart, R = B with B = R is ImageMagick's channel swap and R = 255 - R its
// negation of the red channel, byte for byte.
TEST(ChannelOp, SwapAndNegateMatchImageMagick) {
    constexpr int kSide = 64;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x * 7 + y * 13) & 255), 255});
    test::TempFolder dir;
    const std::string chart = "rgba:'" + (dir / "chart.rgba").string() + "'";
    test::WriteBytes(dir / "chart.rgba", rgba);
    const struct {
        int codes[4];
        const char* magick;
    } cases[] = {{{ChannelA, ChannelB, ChannelG, ChannelR}, "-separate -swap 0,2 -combine"},
                 {{ChannelA, ChannelInvR, ChannelG, ChannelB}, "-channel R -negate +channel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magick);
        const std::string theirs = test::RunCommand("convert -size 64x64 -depth 8 " + chart + " -alpha off " +
                                                    c.magick + " -depth 8 rgb:-");
        ASSERT_EQ(theirs.size(), size_t(kSide * kSide * 3));
        CImageTile32 image;
        image.Resize(kSide, kSide);
        for (int i = 0; i < kSide * kSide; ++i)
            image.PixelSet(i % kSide, i / kSide, TBpp32{rgba[i * 4 + 2], rgba[i * 4 + 1], rgba[i * 4], 255});
        ASSERT_TRUE(
            FilterChannelOp(ChannelOpWhole(image), image, c.codes[0], c.codes[1], c.codes[2], c.codes[3]));
        std::string ours;
        for (int i = 0; i < kSide * kSide; ++i) {
            const TBpp32 p = image.PixelGet(i % kSide, i / kSide);
            ours += {char(p.r), char(p.g), char(p.b)};
        }
        EXPECT_TRUE(ours == theirs);
    }
}

} // namespace
} // namespace kiln
