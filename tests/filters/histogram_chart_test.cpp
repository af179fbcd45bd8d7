// Histogram charts: which bin a column shows, the bottom row of empty bins, the grey shading of
// clipped ranges, the additive three-colour bars and the one-column-per-bin form.
#include "core/filters/histogram_chart.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

CImage32 Chart(int w, int h) {
    CImage32 chart;
    chart.Resize(w, h);
    return chart;
}

// Rows from the bottom that a column's bar covers in the bar's colour.
int BarRows(const CImage32& chart, int x, TBpp32 bar) {
    int rows = 0;
    for (int y = chart.height - 1; y >= 0 && chart.PixelGetNC(x, y) == bar; --y) ++rows;
    return rows;
}

TEST(HistogramChart, A256WideChartShowsBinXInColumnXAndEmptyBinsTheirBottomRow) {
    THistogram bins{};
    for (int i = 0; i < 256; i += 2) bins[i] = i; // odd bins empty, bin 254 the largest
    CImage32 chart = Chart(256, 100);
    const TBpp32 black = Bpp32(0xFF000000);
    DrawHistogram(bins, chart, 1.0, black, 0, 255);
    EXPECT_EQ(BarRows(chart, 254, black), 100); // n = 100: rows -1..99 clipped to the chart
    EXPECT_EQ(BarRows(chart, 127, black), 1);   // empty bin: its bottom row only
    EXPECT_EQ(BarRows(chart, 100, black), 1 + int(100 * 100.0 / 254));
    EXPECT_EQ(chart.PixelGetNC(100, 0), Bpp32(0xFFFFFFFF));
}

TEST(HistogramChart, ClippedRangesAreShadedAndAnEmptyHistogramLeavesWhite) {
    const THistogram empty{};
    CImage32 chart = Chart(256, 20);
    DrawHistogram(empty, chart, 1.0, Bpp32(0xFF000000), 10, 201);
    const TBpp32 white = Bpp32(0xFFFFFFFF);
    const TBpp32 shaded = chart.PixelGetNC(0, 0);
    EXPECT_NE(shaded, white);
    EXPECT_NEAR(shaded.r, 255 - (255 - 0xA0) * 64 / 255.0, 1.0);
    for (int x : {0, 9, 202, 255})
        for (int y : {0, 19}) EXPECT_EQ(chart.PixelGetNC(x, y), shaded) << x << "," << y;
    for (int x : {10, 128, 201})
        for (int y : {0, 19}) EXPECT_EQ(chart.PixelGetNC(x, y), white) << x << "," << y;
}

TEST(HistogramChart, ThreeColourBarsAddTowardsWhite) {
    THistogram red{}, green{}, blue{};
    red[0] = red[1] = red[2] = 4;
    green[1] = green[2] = 4;
    blue[2] = 4;
    CImage32 chart = Chart(256, 10);
    DrawHistogram(red, green, blue, chart, 1.0, 0, 255);
    EXPECT_EQ(chart.PixelGetNC(0, 9), Bpp32(0xFFE24040));
    EXPECT_EQ(chart.PixelGetNC(1, 9), Bpp32(0xFFE2E240));
    EXPECT_EQ(chart.PixelGetNC(2, 0), Bpp32(0xFFE2E2E2)); // full height
    EXPECT_EQ(chart.PixelGetNC(3, 9), Bpp32(0xFF404040)); // empty bins add nothing
}

TEST(HistogramChart, OneColumnPerBinByMeanOrByLargest) {
    const uint64_t bins[4] = {0, 2, 4, 6}; // mean 3, largest 6
    const TBpp32 red = Bpp32(0xFFFF0000);
    CImage32 byMax = Chart(4, 100);
    byMax.Fill(Bpp32(0xFFFFFFFF));
    DrawHistogram(bins, 4, byMax, red, 255, HistogramByMax);
    EXPECT_EQ(BarRows(byMax, 3, red), 81); // u = 80: rows 19..99
    EXPECT_EQ(BarRows(byMax, 1, red), 1 + int(2 / 6.0 * 100 * 0.8));
    EXPECT_EQ(BarRows(byMax, 0, red), 0);
    CImage32 byMean = Chart(4, 100);
    byMean.Fill(Bpp32(0xFFFFFFFF));
    DrawHistogram(bins, 4, byMean, red, 255, HistogramByMean);
    EXPECT_EQ(BarRows(byMean, 1, red), 1 + int(2 / 3.0 * 100 * 0.5));

    const uint64_t none[4] = {};
    CImage32 untouched = Chart(4, 10);
    untouched.Fill(Bpp32(0xFF123456));
    DrawHistogram(none, 4, untouched, red, 255, HistogramByMax);
    DrawHistogram(bins, 0, untouched, red, 255, HistogramByMax);
    EXPECT_EQ(untouched.PixelGetNC(3, 9), Bpp32(0xFF123456));
}

TEST(HistogramChart, CountingAllPixelsClearsOnlyTheCombinedHistogramAndAnswersTheMean) {
    CImage32 image = Chart(2, 1);
    image.PixelSet(0, 0, Bpp32(0x00FF0000)); // counted though transparent
    image.PixelSet(1, 0, Bpp32(0xFF3060C0));
    THistogram combined{}, red{}, green{}, blue{};
    combined[7] = 99;
    red[7] = 5;
    const double mean = GetHistogramAll(image, combined, red, green, blue);
    EXPECT_DOUBLE_EQ(mean, (255 / 3.0 + (0x30 + 0x60 + 0xC0) / 3.0) / 2);
    EXPECT_EQ(combined[7], 0u);
    EXPECT_EQ(combined[0], 2u); // green and blue of the first
    EXPECT_EQ(red[7], 5u);      // the caller's job to clear
    EXPECT_EQ(red[255], 1u);
    EXPECT_EQ(green[0x60], 1u);
    EXPECT_EQ(blue[0xC0], 1u);
}

} // namespace
} // namespace kiln
