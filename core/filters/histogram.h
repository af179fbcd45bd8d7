#pragma once
// Counting 256-bin histograms of layer pixels, for the levels dialog and a layer's own
// histograms. Each form adds to the bins, which the caller clears first. 32-bit forms count the
// pixels whose alpha is not 0; the 8-bit form counts every pixel, empty ones at 0. Tiled images
// count their uniform cells by their flat value, without reading pixels.
#include "core/engine/histogram_counter.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

namespace kiln {

// R, G and B of every counted pixel into one histogram (three counts per pixel).
void GetHistBuf(THistogram& bins, const CImageTile32& image);
void GetHistBuf(THistogram& bins, const CImage32& image);
// R, G and B each into its own histogram.
void GetHistBuf(THistogram& red, THistogram& green, THistogram& blue, const CImageTile32& image);
void GetHistBuf(THistogram& red, THistogram& green, THistogram& blue, const CImage32& image);
// Every value.
void GetHistBuf(THistogram& bins, const CImageTile8& image);
void GetHistBuf(THistogram& bins, const CImage8& image);

// The counters the engine's layers use.
THistogramCounters HistogramCountersOfFilters();

} // namespace kiln
