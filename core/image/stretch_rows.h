#pragma once
// The area average of Stretch32 for 32-bit sources whose rows can be read whole (plain and
// tiled 32-bit images): each source row is fetched once into a row buffer (zero outside the
// image, flat values of absent tiles), the covered columns of every destination pixel are
// worked out once per call, and destination rows are shared out over the worker pool in
// bands, each band then written in order. Every sum is the one CoveredPixel32 makes, so the
// pixels are the same.
#include "core/base/parallel_lanes.h"
#include "core/base/progress.h"
#include "core/image/image32.h"
#include "core/image/image_size.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_write.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace kiln {

namespace stretch_detail {

// Coverage 0..255 of source column (or row) c within the 16.16 span [a0, a1).
inline int Coverage(int64_t c, int64_t a0, int64_t a1) {
    int w = 255;
    if (c == a0 >> 16) w -= int(a0 >> 8) & 255;
    if (c == a1 >> 16) w -= 255 - (int(a1 >> 8) & 255);
    return w;
}

template <class Src>
constexpr bool kRowReadable = std::is_same_v<Src, CImage32> || std::is_same_v<Src, CImageTile32>;

// Row y of src into row[0, n): its pixels, then zeros.
inline void FetchRow(const CImage32* src, int y, TBpp32* row, int n) {
    const int w = std::min(n, src->width);
    if (y >= 0 && y < src->height && w > 0) {
        std::memcpy(row, src->pixels + size_t(y) * size_t(src->bytesPerLine), size_t(w) * 4);
        std::fill(row + w, row + n, TBpp32{});
    } else {
        std::fill(row, row + n, TBpp32{});
    }
}

inline void FetchRow(const CImageTile32* src, int y, TBpp32* row, int n) {
    std::fill(row, row + n, TBpp32{});
    if (y < 0 || y >= src->Height()) return;
    const int w = std::min(n, src->Width());
    for (int col = 0; col * 128 < w; ++col) {
        const int x = col * 128, count = std::min(128, w - x);
        if (const unsigned char* bytes = src->TileRowNC(col, y))
            std::memcpy(row + x, bytes, size_t(count) * 4);
        else
            std::fill(row + x, row + x + count, src->Flat(col, y / 128));
    }
}

// The covered columns of one destination pixel: c0..c1, the first and last with their
// coverage (inner columns have 255).
struct TCoveredColumns {
    int c0, c1, first, last;
};

struct TAverageSums {
    int64_t M, T, S0, S1, S2;
};

template <class Src>
void AverageRow(const Src* src, const std::vector<TCoveredColumns>& columns, int64_t stepY, int Y,
                TBpp32* row, int n, TAverageSums* sums, TBpp32* out) {
    const size_t count = columns.size();
    std::fill(sums, sums + count, TAverageSums{});
    const int64_t b0 = Y * stepY, b1 = b0 + stepY, r0 = b0 >> 16, r1 = b1 >> 16;
    for (int64_t r = r0; r <= r1; ++r) {
        const int hv = Coverage(r, b0, b1);
        const bool innerRow = r != r0 && r != r1;
        FetchRow(src, int(r), row, n);
        for (size_t k = 0; k < count; ++k) {
            const TCoveredColumns& cc = columns[k];
            TAverageSums& s = sums[k];
            const auto edge = [&](int c, int coverage) {
                const TBpp32 p = row[c];
                const int u = coverage * hv / 255;
                const int64_t m = p.a * u / 255;
                s.M += m, s.T += u;
                s.S0 += p.b * m, s.S1 += p.g * m, s.S2 += p.r * m;
            };
            edge(cc.c0, cc.first);
            if (cc.c1 == cc.c0) continue;
            if (innerRow) {
                for (int c = cc.c0 + 1; c < cc.c1; ++c) {
                    const TBpp32 p = row[c];
                    s.M += p.a;
                    s.S0 += p.b * p.a, s.S1 += p.g * p.a, s.S2 += p.r * p.a;
                }
                s.T += int64_t(255) * (cc.c1 - cc.c0 - 1);
            } else {
                for (int c = cc.c0 + 1; c < cc.c1; ++c) edge(c, 255);
            }
            edge(cc.c1, cc.last);
        }
    }
    for (size_t k = 0; k < count; ++k) {
        const TAverageSums& s = sums[k];
        out[k] = s.M == 0 ? TBpp32{}
                          : TBpp32{uint8_t(s.S0 / s.M), uint8_t(s.S1 / s.M), uint8_t(s.S2 / s.M),
                                   uint8_t(s.M * 255 / s.T)};
    }
}

// Bands that read fewer source pixels are averaged on the calling thread.
constexpr int64_t kSmallSource = int64_t(1) << 18;

// Destination rows computed at a time before they are written in order.
constexpr int kAverageBand = 64;

// Writes the average of destination pixels x0..x0 + cw - 1 of rows y0..y0 + ch - 1; false,
// writing nothing, when its buffers cannot be had (the caller then takes the pixel road). A
// callback that asks to stop ends it after the row it answered on, with stopped set.
template <class Dst, class Src>
bool StretchAverageRows(Dst* dst, const Src* src, int x0, int y0, int cw, int ch, int64_t stepX,
                        int64_t stepY, TProgressCallback callback, bool& stopped) {
    std::vector<TCoveredColumns> columns;
    int n = 1;
    try {
        columns.resize(size_t(cw));
        for (int i = 0; i < cw; ++i) {
            const int64_t a0 = int64_t(x0 + i) * stepX, a1 = a0 + stepX;
            const int c0 = int(a0 >> 16), c1 = int(a1 >> 16);
            columns[size_t(i)] = {c0, c1, Coverage(c0, a0, a1), Coverage(c1, a0, a1)};
            n = std::max(n, c1 + 1);
        }
        n += n % 2; // the sums after the row stay 8-byte aligned
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int lanes = kParallelBatchSize;
    const size_t laneBytes = size_t(n) * sizeof(TBpp32) + size_t(cw) * sizeof(TAverageSums);
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[laneBytes * lanes]);
    std::unique_ptr<TBpp32[]> band(new (std::nothrow) TBpp32[size_t(cw) * kAverageBand]);
    if (!scratch || !band) return false;
    for (int first = 0; first < ch; first += kAverageBand) {
        const int rows = std::min(kAverageBand, ch - first);
        // Few source pixels to read (an object's picture, a thumbnail's few rows under a stroke)
        // are averaged here: the pool would cost more.
        const int64_t sourceRows = (int64_t(rows) * stepY >> 16) + 1;
        const int64_t sourcePixels =
            std::min(sourceRows * (cw > 0 ? columns.back().c1 - columns.front().c0 + 1 : 0),
                     int64_t(ImageWidth(src)) * ImageHeight(src));
        RunLanes(
            size_t(rows),
            [&](size_t i, int slot) {
                unsigned char* mine = scratch.get() + laneBytes * size_t(slot);
                auto* row = reinterpret_cast<TBpp32*>(mine);
                auto* sums = reinterpret_cast<TAverageSums*>(mine + size_t(n) * sizeof(TBpp32));
                AverageRow(src, columns, stepY, y0 + first + int(i), row, n, sums,
                           band.get() + i * size_t(cw));
            },
            sourcePixels < kSmallSource ? SIZE_MAX : 2);
        for (int j = 0; j < rows; ++j) {
            const TBpp32* values = band.get() + size_t(j) * size_t(cw);
            const int Y = y0 + first + j;
            for (int i = 0; i < cw; ++i) dst->PixelSet(x0 + i, Y, values[i]);
            if (!CallbackPercent(callback, first + j, ch)) {
                stopped = true;
                return true;
            }
        }
    }
    return true;
}

} // namespace stretch_detail

} // namespace kiln
