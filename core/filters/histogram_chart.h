#pragma once
// Histograms drawn as bar charts into a 32-bit image: the levels dialog's chart above its input
// slider (clipped input ranges shaded grey) and the object panel's view of a raster layer. The
// chart's width maps onto the 256 bins, its height onto the largest count.
#include "core/engine/histogram_counter.h"
#include "core/image/image32.h"

namespace kiln {

// Single colour on white; bins below lowBin or above highBin are shaded. An empty bin of a
// non-empty histogram still fills the bottom row.
void DrawHistogram(const THistogram& bins, CImage32& chart, double scale, TBpp32 color, int lowBin,
                   int highBin);
// Red, green and blue added onto dark grey, so that overlapping bars mix towards white.
void DrawHistogram(const THistogram& red, const THistogram& green, const THistogram& blue, CImage32& chart,
                   double scale, int lowBin, int highBin);

enum THistogramColumns : int { HistogramByMean = 0, HistogramByMax = 1 };
// One column per bin (the first binCount bins) painted over what the chart holds, heights
// relative to the mean count or to the largest one.
void DrawHistogram(const uint64_t* bins, int binCount, CImage32& chart, TBpp32 color, uint8_t opacity,
                   THistogramColumns mode);

// Counts every pixel of the image, whatever its alpha, into the combined histogram (cleared
// first) and into the channels' own (the caller clears those); answers the mean of (R + G + B) / 3.
double GetHistogramAll(const CImage32& image, THistogram& combined, THistogram& red, THistogram& green,
                       THistogram& blue);

} // namespace kiln
