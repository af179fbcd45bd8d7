// Hue, saturation and value: the integer steps and their clamps, greys, the mask and alpha, the
// plain-image forms, and ImageMagick's HSV modulation on random colours.
#include "core/filters/filter_hsv.h"

#include "core/image/color_models.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kiln {
namespace {

CFilterInfo HsvWhole(const CImageTile32& image) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    return info;
}

// Random colours, the generator of the program's previews.
std::vector<TBpp32> HsvRandomColours(int n, uint32_t seed) {
    std::vector<TBpp32> colours;
    for (int i = 0; i < n; ++i) {
        seed = seed * 214013 + 2531011;
        colours.push_back(Bpp32(seed | 0xff000000u));
    }
    return colours;
}

// The integer model's round trip alone moves some colours by a level or two; a shift of nothing
// must not.
TEST(FilterHSV, NoShiftLeavesEveryColour) {
    const CHsvShift none(0, 1.0, 1.0), full(360, 1.0, 1.0);
    for (const TBpp32 c : HsvRandomColours(20000, 7)) {
        ASSERT_EQ(none.Apply(c), c) << std::hex << c.Word();
        ASSERT_EQ(full.Apply(c), c) << std::hex << c.Word();
    }
}

TEST(FilterHSV, StepsAndClamps) {
    const auto hsv = [](TBpp32 c) {
        int h, s, v;
        RGB2HSV_INT(c, &h, &s, &v);
        return std::vector<int>{h, s, v};
    };
    // Half a turn takes pure red to pure cyan.
    EXPECT_EQ(CHsvShift(180, 1, 1).Apply(TBpp32{0, 0, 255, 255}), (TBpp32{255, 255, 0, 255}));
    // Saturation 600 doubled clamps at 1000, value 200 doubled at 255.
    const TBpp32 c{80, 200, 80, 9}; // v 200, s 600
    ASSERT_EQ(hsv(c), (std::vector<int>{1200, 600, 200}));
    EXPECT_EQ(hsv(CHsvShift(0, 2, 1).Apply(c))[1], 1000);
    EXPECT_EQ(hsv(CHsvShift(0, 1, 2).Apply(c))[2], 255);
    EXPECT_EQ(CHsvShift(0, 1, 2).Apply(c).a, 9) << "alpha kept";
    // The smallest factors leave colours almost grey and almost black.
    const TBpp32 faint = CHsvShift(0, 0.01, 1).Apply(TBpp32{0, 0, 255, 255});
    EXPECT_EQ(faint.r, 255);
    EXPECT_GE(std::min(faint.g, faint.b), 252);
    EXPECT_LE(hsv(CHsvShift(0, 1, 0.01).Apply(TBpp32{0, 0, 255, 255}))[2], 2);
    // A grey keeps no hue and follows the value only.
    for (double hue : {0.0, 90.0, 270.0}) {
        const TBpp32 grey = CHsvShift(hue, 2.0, 0.5).Apply(TBpp32{120, 120, 120, 255});
        EXPECT_EQ(grey, (TBpp32{60, 60, 60, 255})) << hue;
    }
}

// Without a mask every pixel with alpha changes; under mask value 128 a channel moves halfway;
// transparent pixels and unselected ones keep their bytes.
TEST(FilterHSV, MaskAndAlphaGovernTheTiledForm) {
    constexpr TBpp32 kRed{0, 0, 255, 200}, kHidden{0, 0, 255, 0};
    CImageTile32 image;
    image.Resize(300, 200);
    image.Fill(kRed);
    image.PixelSet(7, 7, kHidden);
    CImageTile8 mask;
    mask.Resize(300, 200);
    mask.PixelSet(10, 20, TBpp8{255});
    mask.PixelSet(11, 20, TBpp8{128});
    mask.PixelSet(7, 7, TBpp8{255});
    CFilterInfo info = HsvWhole(image);
    info.mask = &mask;
    ASSERT_TRUE(FilterHSV(info, image, 180, 1, 1));
    EXPECT_EQ(image.PixelGet(10, 20), (TBpp32{255, 255, 0, 200}));
    EXPECT_EQ(image.PixelGet(11, 20), (TBpp32{128, 128, 127, 200}));
    EXPECT_EQ(image.PixelGet(12, 20), kRed) << "mask 0";
    EXPECT_EQ(image.PixelGet(7, 7), kHidden) << "transparent";
    ASSERT_TRUE(FilterHSV(HsvWhole(image), image, 180, 1, 1));
    EXPECT_EQ(image.PixelGet(250, 150), (TBpp32{255, 255, 0, 200})) << "no mask: everywhere";
    EXPECT_EQ(image.PixelGet(7, 7), kHidden);
}

// The plain forms: unmasked converts every pixel, transparent too; masked blends by the mask
// value through the alpha-keeping blend. Runs of one colour and alternating colours agree with
// the tiled form.
TEST(FilterHSV, PlainFormsMatchTheirRules) {
    const std::vector<TBpp32> colours = {TBpp32{0, 0, 255, 255}, TBpp32{0, 0, 255, 255},
                                         TBpp32{10, 200, 30, 0}, TBpp32{0, 0, 255, 255},
                                         TBpp32{10, 200, 30, 255}};
    const CHsvShift shift(120, 0.5, 1.5);
    CImage32 plain(int(colours.size()), 1);
    for (size_t i = 0; i < colours.size(); ++i) *plain.PixelAddressNC(int(i), 0) = colours[i];
    FilterHSV(plain, 120, 0.5, 1.5);
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(plain.PixelGetNC(int(i), 0), shift.Apply(colours[i])) << i;

    CImage32 masked(int(colours.size()), 1);
    CImage8 mask(int(colours.size()), 1);
    const uint8_t m[] = {255, 0, 255, 128, 255};
    for (size_t i = 0; i < colours.size(); ++i) {
        *masked.PixelAddressNC(int(i), 0) = colours[i];
        mask.PixelAddressNC(int(i), 0)->v = m[i];
    }
    FilterHSV(masked, mask, 120, 0.5, 1.5);
    EXPECT_EQ(masked.PixelGetNC(0, 0), shift.Apply(colours[0]));
    EXPECT_EQ(masked.PixelGetNC(1, 0), colours[1]);
    EXPECT_EQ(masked.PixelGetNC(2, 0), colours[2]) << "the blend takes nothing from a transparent pixel";
    const TBpp32 shifted = shift.Apply(colours[3]);
    const auto halfway = [](int to, int from) { return uint8_t((to * 128 + from * 127) / 255); };
    EXPECT_EQ(masked.PixelGetNC(3, 0),
              (TBpp32{halfway(shifted.b, colours[3].b), halfway(shifted.g, colours[3].g),
                      halfway(shifted.r, colours[3].r), 255}));
    EXPECT_EQ(masked.PixelGetNC(4, 0), shift.Apply(colours[4]));
}

// ImageMagick's -modulate in HSV on 2,000 random colours, within 3 levels a channel.
TEST(FilterHSV, MatchesImageMagicksHsvModulation) {
    const std::vector<TBpp32> colours = HsvRandomColours(2000, 99);
    std::vector<unsigned char> rgb;
    for (const TBpp32 c : colours) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    test::TempFolder dir;
    test::WriteBytes(dir / "colours.rgb", rgb);
    const struct {
        double hue, saturation, value;
        const char* modulate; // V,S,H: hue 100 keeps, 200 is half a turn
    } cases[] = {{90, 1, 1, "100,100,150"},
                 {180, 1, 1, "100,100,200"},
                 {0, 0.5, 1, "100,50,100"},
                 {0, 1, 0.5, "50,100,100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulate);
        const std::string theirs =
            test::RunCommand("convert -size 2000x1 -depth 8 rgb:'" + (dir / "colours.rgb").string() +
                             "' -define modulate:colorspace=HSV -modulate " + c.modulate + " -depth 8 rgb:-");
        ASSERT_EQ(theirs.size(), rgb.size());
        const CHsvShift shift(c.hue, c.saturation, c.value);
        int worst = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            const TBpp32 ours = shift.Apply(colours[i]);
            const int got[3] = {ours.r, ours.g, ours.b};
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(got[k] - int(uint8_t(theirs[i * 3 + k]))));
        }
        EXPECT_LE(worst, 3);
    }
}

} // namespace
} // namespace kiln
