/*
 * Paints histograms into a 32-bit image column by column, and counts an image's histograms. The
 * two THistogram forms fill the background, scale their bars to the largest bin and lay the grey
 * of ShadeClipped on top last; bars and shading both use BinOfColumn, so they agree on the bin a
 * column shows. The pointer form keeps the chart's content and gives each bin a column of its own.
 * GetHistogramAll draws nothing and fills four histograms in a single pass.
 */
#include "core/filters/histogram_chart.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kChartWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kChartDark = Bpp32(0xFF404040);
constexpr TBpp32 kClippedShade = Bpp32(0xFFA0A0A0);
constexpr uint8_t kClippedOpacity = 64;
constexpr uint8_t kChannelOpacity = 162;

// Maps columns 0 .. width - 1 to bins 0 .. 255 by truncation. At width 512, columns 0 and 1 share
// bin 0 and column 511 gives 255; at width 128, column 1 gives bin 2 and odd bins are not shown.
// An x equal to width would give 256, outside the table.
int BinOfColumn(int x, int width) {
    return int(double(x) / width * 256);
}

uint64_t Largest(const THistogram& bins) {
    return *std::max_element(bins.begin(), bins.end());
}

// Rows a bar of this count reaches, the largest count filling the chart's height times scale.
int BarHeight(uint64_t count, uint64_t largest, int height, double scale) {
    // The caller must rule out largest = 0. A count of 50 against a largest of 200, height 100 and
    // scale 0.5 gives int(12.5) = 12.
    return int(height * double(count) / double(largest) * scale);
}

void ShadeClipped(CImage32& chart, int lowBin, int highBin) {
    for (int x = 0; x < chart.width; ++x) {
        const int bin = BinOfColumn(x, chart.width);
        // The bounds themselves stay unshaded, so lowBin 0 with highBin 255 shades nothing.
        if (bin < lowBin) chart.DrawYLine(x, 0, chart.height - 1, kClippedShade, kClippedOpacity);
        if (bin > highBin) chart.DrawYLine(x, 0, chart.height - 1, kClippedShade, kClippedOpacity);
    }
}

} // namespace

void DrawHistogram(const THistogram& bins, CImage32& chart, double scale, TBpp32 color, int lowBin,
                   int highBin) {
    const uint64_t largest = Largest(bins);
    chart.Fill(kChartWhite);
    if (largest != 0) {
        for (int x = 0; x < chart.width; ++x) {
            const int n = BarHeight(bins[BinOfColumn(x, chart.width)], largest, chart.height, scale);
            chart.DrawYLine(x, chart.height - 1 - n, chart.height - 1, color, 255);
        }
    }
    ShadeClipped(chart, lowBin, highBin);
}

void DrawHistogram(const THistogram& red, const THistogram& green, const THistogram& blue, CImage32& chart,
                   double scale, int lowBin, int highBin) {
    // One maximum for all three channels keeps their bars comparable: a channel peaking at half of
    // it rises half as high.
    const uint64_t largest = std::max({Largest(red), Largest(green), Largest(blue)});
    chart.Fill(kChartDark);
    if (largest != 0) {
        const std::pair<const THistogram*, TBpp32> channels[] = {
            {&red, Bpp32(0xFFFF0000)}, {&green, Bpp32(0xFF00FF00)}, {&blue, Bpp32(0xFF0000FF)}};
        for (int x = 0; x < chart.width; ++x) {
            const int bin = BinOfColumn(x, chart.width);
            for (const auto& [bins, color] : channels) {
                // A scale above 1 can make a bar taller than the chart; the cut keeps y from
                // running below 0 in the loop. A bar of 0 rows paints nothing here.
                const int n = std::min(BarHeight((*bins)[bin], largest, chart.height, scale), chart.height);
                for (int y = chart.height - 1; y >= chart.height - n; --y)
                    chart.PixelSetAdd(x, y, color, kChannelOpacity);
            }
        }
    }
    ShadeClipped(chart, lowBin, highBin);
}

void DrawHistogram(const uint64_t* bins, int binCount, CImage32& chart, TBpp32 color, uint8_t opacity,
                   THistogramColumns mode) {
    if (binCount <= 0) return;
    uint64_t sum = 0;
    uint64_t largest = 0;
    for (int i = 0; i < binCount; ++i) {
        sum += bins[i];
        largest = std::max(largest, bins[i]);
    }
    // Empty bins take part in the mean, so sparse histograms get taller bars in that mode.
    const double mean = double(sum) / binCount;
    if (mean == 0 || largest == 0) return;
    const int height = chart.height;
    for (int i = 0; i < binCount; ++i) {
        // Skipped because even u = 0 would paint the bottom row.
        if (bins[i] == 0) continue;
        // By maximum the fullest bin reaches 0.8 of the height. By mean a bin at the mean reaches
        // half: counts 0, 0, 4, 4 have mean 2, so the last two bins get u = height.
        const int u = mode == HistogramByMax ? int(double(bins[i]) / double(largest) * height * 0.8)
                                             : int(double(bins[i]) / mean * height * 0.5);
        chart.DrawYLine(i, height - 1 - u, height - 1, color, opacity);
    }
}

double GetHistogramAll(const CImage32& image, THistogram& combined, THistogram& red, THistogram& green,
                       THistogram& blue) {
    combined.fill(0);
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        const TBpp32* row = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x) {
            const TBpp32 p = row[x];
            combined[p.r] += 1;
            combined[p.g] += 1;
            combined[p.b] += 1;
            red[p.r] += 1;
            green[p.g] += 1;
            blue[p.b] += 1;
            sum += (p.r + p.g + p.b) / 3.0;
        }
    }
    const double pixels = double(image.width) * image.height;
    // An image without pixels answers 0 instead of dividing by zero.
    return pixels > 0 ? sum / pixels : 0;
}

} // namespace kiln
