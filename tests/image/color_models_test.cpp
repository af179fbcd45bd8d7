/*
 * Converts colours to HSV, HLS and HCL and back, and pins the edge cases of each model. A shared
 * grid of colours goes through the round trips, where Near allows for the precision each form
 * loses; hand-worked values then fix hues, greys and out-of-range input. A hue of -1 stands for a
 * grey, which has no hue, and the reverse conversions accept it.
 */
#include "core/image/color_models.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiln {
namespace {

// A grid of colours spread over the whole cube, greys and primaries included.
std::vector<TBpp32> ColourGrid() {
    // Eight steps per channel give 512 colours. Neighbours such as 0 and 1 or 254 and 255 catch
    // rounding slips at the ends of the range.
    const int steps[] = {0, 1, 37, 100, 128, 180, 254, 255};
    std::vector<TBpp32> grid;
    for (int r : steps)
        for (int g : steps)
            for (int b : steps) grid.push_back(TBpp32{uint8_t(b), uint8_t(g), uint8_t(r), 0x7f});
    return grid;
}

::testing::AssertionResult Near(TBpp32 want, int r, int g, int b, int tolerance) {
    // The tolerance is inclusive and applies to each channel separately; alpha isn't compared.
    if (std::abs(want.r - r) <= tolerance && std::abs(want.g - g) <= tolerance &&
        std::abs(want.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "want " << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << " got " << r << "," << g << "," << b;
}

TEST(ColorModelsTest, HsvRoundTripsWithinTruncation) {
    for (TBpp32 c : ColourGrid()) {
        double h, s, v;
        ASSERT_TRUE(RGB2HSV(c, &h, &s, &v));
        EXPECT_TRUE(h == -1 || (h >= 0 && h < 360));
        // The output starts with an alpha found nowhere in the grid, so the check below can tell a
        // kept alpha from one copied from the source.
        TBpp32 out = Bpp32(0x12000000);
        ASSERT_TRUE(HSV2RGB(h, s, v, &out));
        EXPECT_TRUE(Near(c, out.r, out.g, out.b, 1));
        EXPECT_EQ(out.a, 0x12); // alpha untouched

        int hi, si, vi;
        ASSERT_TRUE(RGB2HSV_INT(c, &hi, &si, &vi));
        EXPECT_TRUE(hi == -1 || (hi >= 0 && hi < 3600));
        int r, g, b;
        ASSERT_TRUE(HSV2RGB_INT(hi, si, vi, &r, &g, &b));
        EXPECT_TRUE(Near(c, r, g, b, 3)); // tenths of a degree and per-mille saturation
    }
}

TEST(ColorModelsTest, HsvKnownValuesAndEdges) {
    double h, s, v;
    RGB2HSV(Bpp32(0xFF808080), &h, &s, &v);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);
    RGB2HSV(Bpp32(0xFF00FF00), &h, &s, &v);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 1);
    RGB2HSV(Bpp32(0xFFFF00FF), &h, &s, &v); // magenta: negative raw hue wraps
    EXPECT_DOUBLE_EQ(h, 300);

    // Zero saturation is accepted only with hue -1: 0.5 x 255 is cut to 127, or 0x7F. With hue 120
    // the call answers false and leaves the pixel as it was. Hue 360 counts as red, but 400 and
    // -30 answer true and write black, keeping the alpha, so success alone doesn't mean the hue
    // was in range.
    struct Case {
        double h, s, v;
        bool ok;
        uint32_t want; // starting from 0xFF123456
    } cases[] = {
        {-1, 0, 0.5, true, 0xFF7F7F7F}, {120, 0, 0.5, false, 0xFF123456}, {360, 1, 1, true, 0xFFFF0000},
        {400, 1, 1, true, 0xFF000000},  {-30, 1, 1, true, 0xFF000000},    {60, 1, 1, true, 0xFFFFFF00},
    };
    for (const Case& c : cases) {
        TBpp32 out = Bpp32(0xFF123456);
        EXPECT_EQ(HSV2RGB(c.h, c.s, c.v, &out), c.ok) << c.h;
        EXPECT_EQ(out.Word(), c.want) << c.h;
    }

    int hi, si, vi;
    RGB2HSV_INT(Bpp32(0xFFFF8000), &hi, &si, &vi);
    // The order of the integer steps matters: 12800 / 255 is cut to 50 and gives 300, while
    // multiplying by 600 first would give 301.
    EXPECT_EQ(hi, 300); // (128 x 100 / 255) x 6
    EXPECT_EQ(si, 1000);
    EXPECT_EQ(vi, 255);
    TBpp32 out = Bpp32(0x40000000);
    HSV2RGB_INT(3600, 1000, 255, &out);
    EXPECT_EQ(out.Word(), 0x40FF0000u);
    HSV2RGB_INT(3605, 1000, 255, &out);
    EXPECT_EQ(out.Word(), 0x40000000u);
    int r = 9, g = 9, b = 9;
    HSV2RGB_INT(0, 0, 77, &r, &g, &b);
    EXPECT_EQ(r + g + b, 3 * 77);
}

TEST(ColorModelsTest, HlsRoundTripsAndKnownValues) {
    for (TBpp32 c : ColourGrid()) {
        double h, l, s;
        ASSERT_TRUE(RGB2HLS(c, &h, &l, &s));
        TBpp32 out = c;
        ASSERT_TRUE(HLS2RGB(h, l, s, &out));
        EXPECT_TRUE(Near(c, out.r, out.g, out.b, 1));
    }
    double h, l, s;
    RGB2HLS(Bpp32(0xFFFF0000), &h, &l, &s);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 0.5);
    EXPECT_EQ(s, 1);
    TBpp32 out = Bpp32(0xFF123456);
    EXPECT_FALSE(HLS2RGB(90, 0.5, 0, &out));
    EXPECT_EQ(out.Word(), 0xFF123456u);
    // 390 becomes 30, halfway up the 60-degree rise, which gives 0.5. Hue 100 lies on the upper
    // plateau and 300 on the lower one.
    EXPECT_DOUBLE_EQ(HLSValue(0.2, 0.8, 390), 0.2 + 0.6 * 30 / 60); // wraps once
    EXPECT_EQ(HLSValue(0.2, 0.8, 100), 0.8);
    EXPECT_EQ(HLSValue(0.2, 0.8, 300), 0.2);

    // The blend form takes the weighted luma as lightness and always writes.
    RGB2HLS_Blend(Bpp32(0xFF00FF00), &h, &l, &s);
    EXPECT_DOUBLE_EQ(l, 0.59);
    EXPECT_EQ(h, 120);
    int r, g, b;
    // Hue -1 makes the result grey whatever the saturation: 0.5 x 255 is cut to 127 in all three
    // channels.
    HLS2RGB_Blend(-1, 0.5, 0.7, &r, &g, &b);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 127);
}

TEST(ColorModelsTest, HclKeepsLumaAndRoundTrips) {
    double h, c, l;
    RGB2HCL(Bpp32(0xFFFFFFFF), &h, &c, &l);
    EXPECT_EQ(l, 1.0); // exactly
    EXPECT_EQ(h, -1);
    RGB2HCL(Bpp32(0xFFFF0000), &h, &c, &l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(c, 1);
    EXPECT_DOUBLE_EQ(l, 0.3);

    for (TBpp32 p : ColourGrid()) {
        RGB2HCL(p, &h, &c, &l);
        int r, g, b;
        HCL2RGB(h, c, l, &r, &g, &b);
        EXPECT_TRUE(Near(p, r, g, b, 1));
    }
    // Out-of-cube requests shrink the chroma and keep the luma.
    for (double hue : {0.0, 45.0, 100.0, 170.0, 200.0, 250.0, 300.0, 359.0}) {
        for (double luma : {0.05, 0.5, 0.95}) {
            int r, g, b;
            HCL2RGB(hue, 1.0, luma, &r, &g, &b);
            const double got = (0.3 * r + 0.59 * g + 0.11 * b) / 255;
            // The weights add up to 1, so channels that are each less than one step off move the
            // luma by less than 1/255.
            EXPECT_NEAR(got, luma, 1.0 / 255) << hue << " " << luma;
            HCL2RGB(hue, 0.4, 1.0, &r, &g, &b);
            EXPECT_EQ(r + g + b, 3 * 255) << hue; // full luma only as white
        }
    }
    int r, g, b;
    HCL2RGB(-1, 0.5, 0.4, &r, &g, &b);
    EXPECT_EQ(r, 102);
    EXPECT_EQ(g, 102);
    EXPECT_EQ(b, 102);
    // Unlike HSV2RGB, which takes 360 as red, this conversion gives black at 360, so callers must
    // wrap the hue first.
    HCL2RGB(360, 0.5, 0.4, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}

} // namespace
} // namespace kiln
