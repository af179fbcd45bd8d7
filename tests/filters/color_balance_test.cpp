// Colour balance: no change near black and white or without amounts, a tint that keeps the luma,
// and the share a half-transparent or half-selected pixel receives.
#include "core/filters/color_balance.h"

#include "core/image/color_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

double BalanceLuma(const TBpp32& c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

TColorBalance FullRed() {
    TColorBalance b;
    b.red = 255;
    return b;
}

TEST(ColorBalance, ExtremesAndNoAmountsKeepTheColour) {
    TColorBalance all;
    all.red = all.yellow = all.green = all.cyan = all.blue = all.magenta = 200;
    // (max + min) / 2 below 2 or above 253 stays, whatever the amounts.
    const struct {
        TBpp32 colour;
        bool stays;
    } cases[] = {{TBpp32{0, 0, 0, 255}, true},     {TBpp32{255, 255, 255, 255}, true},
                 {TBpp32{0, 0, 3, 255}, true},     {TBpp32{254, 255, 253, 255}, true},
                 {TBpp32{0, 40, 0, 255}, false},   {TBpp32{200, 220, 250, 255}, false},
                 {TBpp32{255, 0, 255, 255}, false}};
    for (const auto& c : cases) {
        TBpp32 p = c.colour;
        ColorBalance(p, c.stays ? all : FullRed());
        EXPECT_EQ(p == c.colour, c.stays) << std::hex << c.colour.Word();
    }
    uint32_t x = 5;
    for (int i = 0; i < 5000; ++i) {
        x = x * 214013 + 2531011;
        const TBpp32 c = Bpp32(x);
        TBpp32 p = c;
        ColorBalance(p, TColorBalance{});
        ASSERT_EQ(p, c) << std::hex << c.Word();
    }
}

// Mid-grey with full red is laid over with red at opacity 63 (159, 96, 96), then brought back to
// its own luma: a red cast, as bright as before.
TEST(ColorBalance, MidGreyTakesARedCastAndKeepsItsLuma) {
    TBpp32 p{128, 128, 128, 77};
    ColorBalance(p, FullRed());
    EXPECT_NEAR(BalanceLuma(p), 128.0, 1.0);
    EXPECT_GT(p.r, p.g + 40);
    EXPECT_EQ(p.g, p.b);
    EXPECT_EQ(p.a, 77);
    // The opposite pair pulls the other way.
    TColorBalance cyan;
    cyan.cyan = 255;
    TBpp32 q{128, 128, 128, 255};
    ColorBalance(q, cyan);
    EXPECT_LT(q.r + 40, q.g);
    EXPECT_NEAR(BalanceLuma(q), 128.0, 1.0);
}

// The tiled form weighs the change by alpha x mask / 255; transparent and unselected pixels
// keep their bytes.
TEST(ColorBalance, AlphaAndMaskShareTheTint) {
    TBpp32 full{128, 128, 128, 255};
    ColorBalance(full, FullRed());
    CImageTile32 image;
    image.Resize(200, 150);
    image.Fill(TBpp32{128, 128, 128, 255});
    image.PixelSet(1, 1, TBpp32{128, 128, 128, 128});
    image.PixelSet(2, 1, TBpp32{128, 128, 128, 0});
    CFilterInfo info;
    info.rect = NRECT(0, 0, 200, 150);
    ASSERT_TRUE(FilterBalance(info, image, FullRed()));
    EXPECT_EQ(image.PixelGet(0, 0), full);
    const TBpp32 half = image.PixelGet(1, 1);
    EXPECT_NEAR(half.r, (128 + full.r) / 2, 1);
    EXPECT_NEAR(half.g, (128 + full.g) / 2, 1);
    EXPECT_EQ(half.a, 128);
    EXPECT_EQ(image.PixelGet(2, 1), (TBpp32{128, 128, 128, 0}));

    image.Fill(TBpp32{128, 128, 128, 255});
    CImageTile8 mask;
    mask.Resize(200, 150);
    mask.PixelSet(5, 5, TBpp8{128});
    info.mask = &mask;
    ASSERT_TRUE(FilterBalance(info, image, FullRed()));
    const TBpp32 halfSelected = image.PixelGet(5, 5);
    EXPECT_NEAR(halfSelected.r, (128 + full.r) / 2, 1);
    EXPECT_NEAR(halfSelected.g, (128 + full.g) / 2, 1);
    EXPECT_EQ(image.PixelGet(6, 5), (TBpp32{128, 128, 128, 255}));
}

// The plain forms: unmasked stores the result whatever the alpha (transparent pixels skipped),
// masked blends it in; runs of one colour give what single pixels give.
TEST(ColorBalance, PlainForms) {
    TColorBalance b;
    b.yellow = 180, b.magenta = 90;
    const std::vector<TBpp32> colours = {TBpp32{40, 90, 160, 255}, TBpp32{40, 90, 160, 255},
                                         TBpp32{40, 90, 160, 128}, TBpp32{40, 90, 160, 0},
                                         TBpp32{200, 30, 60, 255}};
    const auto balanced = [&b](TBpp32 c) {
        ColorBalance(c, b);
        return c;
    };
    CImage32 plain(int(colours.size()), 1);
    for (size_t i = 0; i < colours.size(); ++i) *plain.PixelAddressNC(int(i), 0) = colours[i];
    FilterBalance(plain, b);
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(plain.PixelGetNC(int(i), 0), i == 3 ? colours[i] : balanced(colours[i])) << i;

    CImage32 masked(int(colours.size()), 1);
    CImage8 mask(int(colours.size()), 1);
    const uint8_t m[] = {255, 0, 255, 255, 255};
    for (size_t i = 0; i < colours.size(); ++i) {
        *masked.PixelAddressNC(int(i), 0) = colours[i];
        mask.PixelAddressNC(int(i), 0)->v = m[i];
    }
    FilterBalance(masked, mask, b);
    EXPECT_EQ(masked.PixelGetNC(0, 0), balanced(colours[0]));
    EXPECT_EQ(masked.PixelGetNC(1, 0), colours[1]);
    EXPECT_NE(masked.PixelGetNC(2, 0), colours[2]);
    EXPECT_NE(masked.PixelGetNC(2, 0), balanced(colours[2])) << "half by its alpha";
    EXPECT_EQ(masked.PixelGetNC(3, 0), colours[3]);
    EXPECT_EQ(masked.PixelGetNC(4, 0), balanced(colours[4]));
}

} // namespace
} // namespace kiln
