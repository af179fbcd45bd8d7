/*
 * Adds an image's pixel values to 256-bin tables in one pass. ForEachPixel hides how the image is
 * stored: its tiled form hands over a whole uniform cell as one value with a weight, the
 * plain-image forms hand over single pixels with weight 1. Combined, Channels and Values turn
 * those calls into bin increments, and the GetHistBuf overloads pick among them by argument types.
 * HistogramCountersOfFilters wraps the tiled overloads for the engine. Nothing here clears a bin,
 * so counts accumulate over successive calls.
 */
#include "core/filters/histogram.h"

#include <algorithm>

namespace kiln {

namespace {

// Calls count(pixel, n) for every pixel of the image: once per pixel of a tile (n = 1), once
// per uniform cell with the number of its pixels inside the image.
template <class Tile, class Count> void ForEachPixel(const Tile& image, Count count) {
    constexpr int kSide = Tile::kSide;
    for (int row = 0; row < image.Rows(); ++row) {
        // The last tile row and column can reach past the image, so h and w are cut to the part
        // inside. With a side of 128 and a height of 300, row 2 gets h = min(128, 300 - 256) = 44.
        const int h = std::min(kSide, image.Height() - row * kSide);
        for (int col = 0; col < image.Cols(); ++col) {
            const int w = std::min(kSide, image.Width() - col * kSide);
            const auto* tile = image.Tile(col, row);
            if (!tile) {
                // The flat value passes through the same callback as a pixel, so a 32-bit cell of
                // alpha 0 adds nothing, whatever its size.
                count(image.Flat(col, row), uint64_t(w) * uint64_t(h));
                continue;
            }
            for (int y = 0; y < h; ++y) {
                const auto* run = tile->PixelAddressNC(0, y);
                for (int x = 0; x < w; ++x) count(run[x], 1);
            }
        }
    }
}

template <class Count> void ForEachPixel(const CImage32& image, Count count) {
    for (int y = 0; y < image.height; ++y) {
        const TBpp32* run = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x) count(run[x], 1);
    }
}

template <class Count> void ForEachPixel(const CImage8& image, Count count) {
    for (int y = 0; y < image.height; ++y) {
        const TBpp8* run = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x) count(run[x], 1);
    }
}

template <class Image> void Combined(THistogram& bins, const Image& image) {
    ForEachPixel(image, [&](TBpp32 p, uint64_t n) {
        // Alpha decides only whether a pixel counts and is no weight: alpha 1 counts as much as
        // alpha 255.
        if (p.a == 0) return;
        bins[p.r] += n;
        bins[p.g] += n;
        bins[p.b] += n;
    });
}

template <class Image>
void Channels(THistogram& red, THistogram& green, THistogram& blue, const Image& image) {
    ForEachPixel(image, [&](TBpp32 p, uint64_t n) {
        if (p.a == 0) return;
        red[p.r] += n;
        green[p.g] += n;
        blue[p.b] += n;
    });
}

// There is no test for empty pixels, so a flat cell of value 0 raises bin 0 by its full area.
template <class Image> void Values(THistogram& bins, const Image& image) {
    ForEachPixel(image, [&](TBpp8 p, uint64_t n) { bins[p.v] += n; });
}

} // namespace

void GetHistBuf(THistogram& bins, const CImageTile32& image) {
    Combined(bins, image);
}
void GetHistBuf(THistogram& bins, const CImage32& image) {
    Combined(bins, image);
}
void GetHistBuf(THistogram& red, THistogram& green, THistogram& blue, const CImageTile32& image) {
    Channels(red, green, blue, image);
}
void GetHistBuf(THistogram& red, THistogram& green, THistogram& blue, const CImage32& image) {
    Channels(red, green, blue, image);
}
void GetHistBuf(THistogram& bins, const CImageTile8& image) {
    Values(bins, image);
}
void GetHistBuf(THistogram& bins, const CImage8& image) {
    Values(bins, image);
}

THistogramCounters HistogramCountersOfFilters() {
    THistogramCounters counters;
    // The parameter types of each lambda select the tiled overload. The lambdas capture nothing,
    // so the counters depend on no object's lifetime.
    counters.combined32 = [](THistogram& bins, const CImageTile32& image) { GetHistBuf(bins, image); };
    counters.channels32 = [](THistogram& r, THistogram& g, THistogram& b, const CImageTile32& image) {
        GetHistBuf(r, g, b, image);
    };
    counters.values8 = [](THistogram& bins, const CImageTile8& image) { GetHistBuf(bins, image); };
    return counters;
}

} // namespace kiln
