#include "core/geometry/axis_extreme.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace kiln {

namespace {

// The extreme over every window of w consecutive elements of in (n elements of E bytes):
// out[k] combines in[k .. k + w - 1], for k = 0 .. n - w. Running extremes from the start (g)
// and from the end (h) of each block of w elements cover any window with two of them, so the
// cost per element does not grow with the radius.
template <size_t E, class Combine>
void WindowExtreme(const uint8_t* in, int n, int w, uint8_t* g, uint8_t* h, uint8_t* out, Combine combine) {
    auto at = [](auto* base, int i) { return base + size_t(i) * E; };
    for (int i = 0; i < n; ++i) {
        if (i % w == 0) {
            std::memcpy(at(g, i), at(in, i), E);
        } else {
            for (size_t e = 0; e < E; ++e) at(g, i)[e] = combine(at(g, i - 1)[e], at(in, i)[e]);
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        if (i % w == w - 1 || i == n - 1) {
            std::memcpy(at(h, i), at(in, i), E);
        } else {
            for (size_t e = 0; e < E; ++e) at(h, i)[e] = combine(at(h, i + 1)[e], at(in, i)[e]);
        }
    }
    for (int k = 0; k + w <= n; ++k)
        for (size_t e = 0; e < E; ++e) at(out, k)[e] = combine(at(h, k)[e], at(g, k + w - 1)[e]);
}

template <MaskTile T> const uint8_t* TileRow(const typename T::TileType* tile, int y) {
    return reinterpret_cast<const uint8_t*>(tile->CacheMT(0, y));
}
template <MaskTile T> uint8_t* TileRow(typename T::TileType* tile, int y) {
    return reinterpret_cast<uint8_t*>(tile->CacheMT(0, y));
}

// Pixels p0 .. p0 + n - 1 of row y, one value per byte; outside the image the value outside.
template <MaskTile T> void ReadRow(const T& src, int y, int p0, int n, uint8_t* out, uint8_t outside) {
    const int width = src.Width();
    const int end = p0 + n;
    int p = p0;
    while (p < end) {
        if (p < 0 || p >= width) {
            const int stop = p < 0 ? std::min(0, end) : end;
            std::memset(out + (p - p0), outside, size_t(stop - p));
            p = stop;
            continue;
        }
        const int col = p / kLayerTileSide;
        const int stop = std::min({(col + 1) * kLayerTileSide, width, end});
        uint8_t* dst = out + (p - p0);
        if (const auto* tile = src.Tile(col, y / kLayerTileSide)) {
            const uint8_t* row = TileRow<T>(tile, y % kLayerTileSide);
            if constexpr (T::kOneBit) {
                for (int q = p; q < stop; ++q) dst[q - p] = (row[(q % kLayerTileSide) >> 3] >> (q & 7)) & 1;
            } else {
                std::memcpy(dst, row + p % kLayerTileSide, size_t(stop - p));
            }
        } else {
            std::memset(dst, src.Flat(col, y / kLayerTileSide).v, size_t(stop - p));
        }
        p = stop;
    }
}

// Rows p0 .. p0 + n - 1 of tile column col as whole tile rows (packed bits for 1-bit masks).
template <MaskTile T> void ReadColumn(const T& src, int col, int p0, int n, uint8_t* out, uint8_t outside) {
    constexpr size_t kBytes = T::kChunkBytes;
    const uint8_t outsideByte = T::kOneBit ? (outside ? 0xff : 0) : outside;
    for (int i = 0; i < n; ++i) {
        const int p = p0 + i;
        uint8_t* dst = out + size_t(i) * kBytes;
        if (p < 0 || p >= src.Height()) {
            std::memset(dst, outsideByte, kBytes);
        } else if (const auto* tile = src.Tile(col, p / kLayerTileSide)) {
            std::memcpy(dst, TileRow<T>(tile, p % kLayerTileSide), kBytes);
        } else {
            const uint8_t flat = src.Flat(col, p / kLayerTileSide).v;
            std::memset(dst, T::kOneBit ? (flat ? 0xff : 0) : flat, kBytes);
        }
    }
}

// Stores the first count pixels of a tile row, leaving the pixels past them as they are.
template <MaskTile T> void WriteRowPixels(uint8_t* row, const uint8_t* values, int count) {
    if constexpr (T::kOneBit) {
        for (int x = 0; x < count; ++x) {
            const uint8_t bit = uint8_t(1u << (x & 7));
            row[x >> 3] = values[x] ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
        }
    } else {
        std::memcpy(row, values, size_t(count));
    }
}

// Stores the first count pixels of a packed tile row.
template <MaskTile T> void WriteRowBytes(uint8_t* row, const uint8_t* bytes, int count) {
    if constexpr (T::kOneBit) {
        std::memcpy(row, bytes, size_t(count / 8));
        if (count % 8) {
            const uint8_t keep = uint8_t(0xff << (count % 8));
            row[count / 8] = uint8_t((row[count / 8] & keep) | (bytes[count / 8] & ~keep));
        }
    } else {
        std::memcpy(row, bytes, size_t(count));
    }
}

} // namespace

template <MaskTile T>
void PlanAxisPass(const T& src, T& dst, int radius, bool horizontal, TAxisRule rule,
                  std::vector<IPOINT>& cells) {
    const int full = MaskFull<T>;
    const int outside = rule.outsideFull ? full : 0;
    // Outside pixels matter only when they can win: 0 in a minimum, full in a maximum.
    const int neutral = rule.maximum ? 0 : full;
    const bool outsideCounts = outside != neutral;
    const int extent = horizontal ? src.Width() : src.Height();
    for (int row = 0; row < src.Rows(); ++row) {
        for (int col = 0; col < src.Cols(); ++col) {
            // The pixels along the axis that any pixel of this tile can reach.
            const int p0 = (horizontal ? col : row) * kLayerTileSide;
            const int64_t lo = int64_t{p0} - radius;
            const int64_t hi = int64_t{std::min(p0 + kLayerTileSide, extent)} - 1 + radius;
            // The tile's answer is one value when everything in reach reads as one value.
            int value = -1;
            bool uniform = true;
            if (outsideCounts && (lo < 0 || hi >= extent)) value = outside;
            const int first = int(std::max<int64_t>(lo, 0) / kLayerTileSide);
            const int last = int(std::min<int64_t>(hi, extent - 1) / kLayerTileSide);
            for (int t = first; uniform && t <= last; ++t) {
                const int c = horizontal ? t : col, r = horizontal ? row : t;
                if (src.Tile(c, r)) {
                    uniform = false;
                } else {
                    const int flat = src.Flat(c, r).v;
                    if (value < 0) value = flat;
                    uniform = value == flat;
                }
            }
            if (uniform) {
                // The source tile itself lies in reach, so it is flat with that value.
                if (dst.Tile(col, row) || dst.Flat(col, row).v != value) dst.CopyTile(col, row, src);
            } else if (dst.TileAlloc(col, row)) {
                cells.push_back({col, row});
            }
        }
    }
}

namespace {

template <bool kMax, MaskTile T>
void ExtremeTile(const T& src, typename T::TileType* tile, int col, int row, int radius, bool horizontal,
                 uint8_t outside) {
    const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
    const int cols = std::min(kLayerTileSide, src.Width() - x0);
    const int rows = std::min(kLayerTileSide, src.Height() - y0);
    if (cols <= 0 || rows <= 0) return;
    // Beyond the image's extent every window already spans the whole line and the outside.
    radius = std::min(radius, horizontal ? src.Width() : src.Height());
    const int window = 2 * radius + 1;
    auto pick = [](uint8_t a, uint8_t b) { return kMax ? std::max(a, b) : std::min(a, b); };
    if (horizontal) {
        const int n = cols + 2 * radius;
        std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[size_t(n) * 3 + kLayerTileSide]);
        if (!scratch) return;
        uint8_t *in = scratch.get(), *g = in + n, *h = g + n, *out = h + n;
        for (int y = 0; y < rows; ++y) {
            ReadRow(src, y0 + y, x0 - radius, n, in, outside);
            WindowExtreme<1>(in, n, window, g, h, out, pick);
            WriteRowPixels<T>(TileRow<T>(tile, y), out, cols);
        }
        return;
    }
    constexpr size_t kBytes = T::kChunkBytes;
    const int n = rows + 2 * radius;
    std::unique_ptr<uint8_t[]> scratch(new (std::nothrow)
                                           uint8_t[size_t(n) * kBytes * 3 + kLayerTileSide * kBytes]);
    if (!scratch) return;
    uint8_t* in = scratch.get();
    uint8_t* g = in + size_t(n) * kBytes;
    uint8_t* h = g + size_t(n) * kBytes;
    uint8_t* out = h + size_t(n) * kBytes;
    ReadColumn(src, col, y0 - radius, n, in, outside);
    if constexpr (T::kOneBit) {
        // Packed bits: the bitwise or is the maximum of eight pixels at once, the and the minimum.
        auto bits = [](uint8_t a, uint8_t b) { return kMax ? uint8_t(a | b) : uint8_t(a & b); };
        WindowExtreme<kBytes>(in, n, window, g, h, out, bits);
    } else {
        WindowExtreme<kBytes>(in, n, window, g, h, out, pick);
    }
    for (int y = 0; y < rows; ++y) WriteRowBytes<T>(TileRow<T>(tile, y), out + size_t(y) * kBytes, cols);
}

} // namespace

template <MaskTile T>
void AxisPassTile(const T& src, T& dst, int col, int row, int radius, bool horizontal, TAxisRule rule) {
    auto* tile = dst.Tile(col, row);
    if (!tile || radius < 0) return;
    const uint8_t outside = uint8_t(rule.outsideFull ? MaskFull<T> : 0);
    if (rule.maximum)
        ExtremeTile<true>(src, tile, col, row, radius, horizontal, outside);
    else
        ExtremeTile<false>(src, tile, col, row, radius, horizontal, outside);
}

template void PlanAxisPass(const CImageTile8&, CImageTile8&, int, bool, TAxisRule, std::vector<IPOINT>&);
template void PlanAxisPass(const CImageTile1&, CImageTile1&, int, bool, TAxisRule, std::vector<IPOINT>&);
template void AxisPassTile(const CImageTile8&, CImageTile8&, int, int, int, bool, TAxisRule);
template void AxisPassTile(const CImageTile1&, CImageTile1&, int, int, int, bool, TAxisRule);

} // namespace kiln
