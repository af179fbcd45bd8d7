/*
 * Turns strength and angle into one list of weighted source offsets, then sums those samples a
 * whole output row at a time. PrepareJob builds the list and the scratch windows before the shared
 * tile split allocates or changes anything. The split then calls MotionTile for each planned tile,
 * which copies the reachable source into a window, adds up the samples in TRowSums, divides, and
 * leaves mask mixing and storing to StoreRow. Workers share one job and only read it, apart from
 * the window of their own slot.
 */
#include "core/filters/motion_blur.h"

#include "core/filters/motion_blur_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace kiln {

namespace {

// Samples that fall on one source offset, their weights summed: the offsets are the same for
// every pixel, and samples k and k + 1 often share one (half-pixel steps).
struct TTap {
    int dx, dy;
    uint32_t weight;
};

template <class Tile> struct TMotionJob {
    using Pixel = typename Tile::PixelType;
    const CFilterInfo* info;
    const Tile* src;
    // In the order of k = -length .. +length; the last one holds k = +length.
    std::vector<TTap> taps;
    // The extremes of the tap offsets, starting at 0 so that the tile itself is covered as well.
    // PrepareJob sizes the windows from them and MotionTile places the windows by them, so both
    // must use the same values.
    int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
    // Per worker slot: the source around one tile, as far as its samples reach, cut to the image.
    mutable std::array<typename Tile::TileType, kParallelBatchSize> windows;
};

// The taps for a length and the 16.16 half-pixel steps: sample k lies at (k step) >> 16, an
// arithmetic shift, so negative offsets round down.
std::vector<TTap> Taps(int length, double angle) {
    // Half a pixel is 32768 in 16.16, so angle 0 gives stepX = 32768 and stepY = 0. At the largest
    // length k * step stays within about 16.8 million, well inside an int.
    const int stepX = int(std::cos(angle) * 65536 * 0.5), stepY = int(std::sin(angle) * 65536 * 0.5);
    const std::vector<uint32_t> weights = MotionBlurWeights(length);
    std::vector<TTap> taps;
    // At angle 0 and length 3 the dx for k = -3 .. 3 are -2, -1, -1, 0, 0, 1, 1, which makes four
    // taps.
    for (int k = -length; k <= length; ++k) {
        const TTap tap{(k * stepX) >> 16, (k * stepY) >> 16, weights[size_t(std::abs(k))]};
        // Comparing with the last tap alone is enough: each coordinate moves in one direction as k
        // grows, so equal offsets are neighbours.
        if (!taps.empty() && taps.back().dx == tap.dx && taps.back().dy == tap.dy)
            taps.back().weight += tap.weight;
        else
            taps.push_back(tap);
    }
    return taps;
}

// The source rows y0 .. y1 - 1, columns x0 .. x1 - 1 (inside the image) into window row 0 on.
template <class Tile>
void CopyWindow(const Tile& src, int x0, int x1, int y0, int y1, typename Tile::TileType& window) {
    using Pixel = typename Tile::PixelType;
    const size_t pitch = size_t(window.bytesPerLine) / sizeof(Pixel);
    for (int y = y0; y < y1; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(window.pixels) + size_t(y - y0) * pitch - x0;
        // Each step stays within one source cell: x0 = 100 and x1 = 300 are copied as 100 .. 127,
        // 128 .. 255 and 256 .. 299.
        for (int x = x0; x < x1;) {
            const int col = x / kLayerTileSide, end = std::min(x1, (col + 1) * kLayerTileSide);
            // A cell without a tile is filled with its flat value, so the summing code never has
            // to ask whether a tile exists.
            if (const unsigned char* cells = src.TileRowNC(col, y))
                std::memcpy(row + x, cells + size_t(x % kLayerTileSide) * sizeof(Pixel),
                            size_t(end - x) * sizeof(Pixel));
            else
                std::fill(row + x, row + end, src.Flat(col, y / kLayerTileSide));
            x = end;
        }
    }
}

// Running sums of one output row, per pixel: the weights of the samples inside the image and
// their weighted alphas and colours (32 bits hold them: lengths are capped).
template <class Pixel> struct TRowSums;

// At length 512 the weights add up to about 42,000, and 42,000 x 255 x 255 is about 2.7 billion,
// under the 4.29 billion a uint32_t holds. A much higher length cap or centre weight would
// overflow the colour sums.
template <> struct TRowSums<TBpp32> {
    uint32_t w[kLayerTileSide], a[kLayerTileSide], r[kLayerTileSide], g[kLayerTileSide], b[kLayerTileSide];
    void Clear(int n) {
        for (uint32_t* s : {w, a, r, g, b}) std::fill(s, s + n, 0u);
    }
    // src points at the sample for pixel i0, not for pixel 0, hence the index i - i0.
    void Add(const TBpp32* src, int i0, int i1, uint32_t weight) {
        for (int i = i0; i < i1; ++i) {
            const TBpp32 p = src[i - i0];
            const uint32_t wa = weight * p.a;
            w[i] += weight;
            a[i] += wa;
            r[i] += wa * p.r;
            g[i] += wa * p.g;
            b[i] += wa * p.b;
        }
    }
    // Alpha the weighted mean, colour the alpha-weighted one; with no alpha at all, the colour
    // of the sample at k = +length (last, or 0 when it is outside).
    TBpp32 Value(int i, TBpp32 last) const {
        // This test also guards the divisions below, since an alpha sum above 0 implies a weight
        // sum above 0.
        if (a[i] == 0) return TBpp32{last.b, last.g, last.r, 0};
        // An opaque sample with r = 255 and a clear one, both of weight 100, give a = 25500 and w
        // = 200: alpha 127, with r still 255.
        return TBpp32{uint8_t(b[i] / a[i]), uint8_t(g[i] / a[i]), uint8_t(r[i] / a[i]), uint8_t(a[i] / w[i])};
    }
};

template <> struct TRowSums<TBpp8> {
    uint32_t w[kLayerTileSide], v[kLayerTileSide];
    void Clear(int n) {
        std::fill(w, w + n, 0u);
        std::fill(v, v + n, 0u);
    }
    void Add(const TBpp8* src, int i0, int i1, uint32_t weight) {
        for (int i = i0; i < i1; ++i) {
            w[i] += weight;
            v[i] += weight * src[i - i0].v;
        }
    }
    // The second parameter is unused; it keeps the signature the same as the 32-bit one, so
    // MotionTile can call either.
    TBpp8 Value(int i, TBpp8) const { return TBpp8{uint8_t(w[i] ? v[i] / w[i] : 0)}; }
};

template <class Tile> void MotionTile(void* param) {
    using Pixel = typename Tile::PixelType;
    int slot, batch, sequence;
    const auto* item = static_cast<const directional_blur::TTileItem<TMotionJob<Tile>, Tile>*>(
        GetParallelFuncParam(param, slot, batch, sequence));
    const TMotionJob<Tile>& job = *item->job;
    const Tile& src = *job.src;
    const int W = src.Width(), H = src.Height();
    const int x0 = item->work.col * kLayerTileSide, y0 = item->work.row * kLayerTileSide;
    const int w = std::min(kLayerTileSide, W - x0), h = std::min(kLayerTileSide, H - y0);
    // For a tile at x0 = 128 with offsets -64 .. 63 the window spans columns 64 .. 318, less where
    // the image ends sooner.
    const int wx0 = std::max(0, x0 + job.minDx), wx1 = std::min(W, x0 + w + job.maxDx);
    const int wy0 = std::max(0, y0 + job.minDy), wy1 = std::min(H, y0 + h + job.maxDy);
    // The slot picks the scratch window, so workers running at the same time do not write into
    // each other's pixels.
    typename Tile::TileType& window = job.windows[size_t(slot)];
    CopyWindow(src, wx0, wx1, wy0, wy1, window);
    const size_t pitch = size_t(window.bytesPerLine) / sizeof(Pixel);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Pixel*>(window.pixels) + size_t(y - wy0) * pitch + (x - wx0);
    };

    const TTap& lastTap = job.taps.back();
    TRowSums<Pixel> sums;
    Pixel row[kLayerTileSide];
    for (int j = 0; j < h; ++j) {
        const int y = y0 + j;
        sums.Clear(w);
        // Taps are the outer loop, so each Add runs over adjacent pixels of one source row and the
        // bounds are tested once per tap, not per pixel.
        for (const TTap& tap : job.taps) {
            const int sy = y + tap.dy, sx = x0 + tap.dx;
            if (sy < 0 || sy >= H) continue;
            // The pixels whose sample lies inside the image: with sx = -5 the first five are
            // skipped. Their weight sum then lacks this tap, so dividing by it keeps the borders
            // from darkening.
            const int i0 = std::max(0, -sx), i1 = std::min(w, W - sx);
            if (i0 < i1) sums.Add(at(sx + i0, sy), i0, i1, tap.weight);
        }
        for (int i = 0; i < w; ++i) {
            // The test is made per pixel because this sample can leave the image partway along the
            // row.
            const int lx = x0 + i + lastTap.dx, ly = y + lastTap.dy;
            const bool inside = lx >= 0 && ly >= 0 && lx < W && ly < H;
            row[i] = sums.Value(i, inside ? *at(lx, ly) : Pixel{});
        }
        directional_blur::StoreRow(*job.info, src, item->work, j, row);
    }
}

template <class Tile>
bool PrepareJob(TMotionJob<Tile>& job, const CFilterInfo* info, const Tile& src, double strength,
                double angle) {
    job.info = info;
    job.src = &src;
    job.taps = Taps(MotionBlurLength(strength), angle);
    for (const TTap& tap : job.taps) {
        job.minDx = std::min(job.minDx, tap.dx), job.maxDx = std::max(job.maxDx, tap.dx);
        job.minDy = std::min(job.minDy, tap.dy), job.maxDy = std::max(job.maxDy, tap.dy);
    }
    // A horizontal blur of length 512 has offsets -256 .. 256 and needs windows of 640 x 128.
    const int ww = kLayerTileSide + job.maxDx - job.minDx, wh = kLayerTileSide + job.maxDy - job.minDy;
    for (auto& window : job.windows)
        if (!window.Resize(ww, wh)) return false;
    return true;
}

template <class Tile>
bool MotionBlurInPlaceT(const CFilterInfo* info, Tile& image, double strength, double angle) {
    if (!info) return false;
    TMotionJob<Tile> job;
    if (!PrepareJob(job, info, image, strength, angle)) return false;
    // The tiles are built aside from the image, so workers can keep reading it as the unchanged
    // source.
    return directional_blur::BlurInPlace(*info, image, MotionBlurMargin(MotionBlurLength(strength)), job,
                                         &MotionTile<Tile>);
}

template <class Tile>
bool MotionBlurIntoT(const CFilterInfo* info, const Tile& source, Tile& destination, double strength,
                     double angle) {
    if (!info) return false;
    TMotionJob<Tile> job;
    if (!PrepareJob(job, info, source, strength, angle)) return false;
    return directional_blur::BlurInto(*info, source, destination,
                                      MotionBlurMargin(MotionBlurLength(strength)), job, &MotionTile<Tile>);
}

} // namespace

int MotionBlurLength(double strength) {
    const double length = 2 * strength;
    // Written as a negation so that NaN also gives 0. The cap below is compared before the
    // conversion, which keeps huge values out of int; a strength of 10.3 gives 20.
    if (!(length >= 1)) return 0;
    return length >= kMotionBlurMaxLength ? kMotionBlurMaxLength : int(length);
}

// Samples reach half the length in pixels, so length 512 reaches 256 pixels, or two cells. A
// margin too small would leave out tiles that content should smear into; a larger one only plans
// more tiles.
int MotionBlurMargin(int length) {
    return length <= 127 ? 1 : length <= 255 ? 2 : 3;
}

std::vector<uint32_t> MotionBlurWeights(int length) {
    if (length <= 0) return {100};
    const double spread = 0.33 * length;
    std::vector<uint32_t> weights(size_t(length) + 1);
    // Length 2 has a spread of 0.66 and gives {100, 31, 1}.
    for (int i = 0; i <= length; ++i)
        weights[size_t(i)] = uint32_t(100 * std::exp(-(i * i) / (2 * (spread * spread))));
    return weights;
}

bool MotionBlur(const CFilterInfo* info, CImageTile32& image, double strength, double angle) {
    return MotionBlurInPlaceT(info, image, strength, angle);
}

bool MotionBlur(const CFilterInfo* info, CImageTile8& image, double strength, double angle) {
    return MotionBlurInPlaceT(info, image, strength, angle);
}

bool MotionBlur(const CFilterInfo* info, const CImageTile32& source, CImageTile32& destination,
                double strength, double angle) {
    return MotionBlurIntoT(info, source, destination, strength, angle);
}

bool MotionBlur(const CFilterInfo* info, const CImageTile8& source, CImageTile8& destination, double strength,
                double angle) {
    return MotionBlurIntoT(info, source, destination, strength, angle);
}

} // namespace kiln
