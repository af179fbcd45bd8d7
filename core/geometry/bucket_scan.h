#pragma once
// The scanline flood of the bucket fill, shared by the layer and page forms. A continuing pixel
// found is widened at once to its whole run along its row, written into the mask and queued; a
// queued span's rows above and below are scanned once over it for runs not filled yet. Writing at
// discovery means no run is ever queued twice. The fill is 4-connected and ends when no span is
// left.
//
// Probe: bool BeginRow(int y) prepares row y (false: no row to scan), and bool Continues(int x,
// int dy) tests pixel (x, y + dy) for dy = -1, 0, 1. Mask: PixelGet(x, y) and DrawXLine(x1, x2, y,
// TBpp8, opacity), as 8-bit plain and tiled images offer them; a non-zero mask pixel is filled.
#include "core/base/ipoint.h"
#include "core/base/nrect.h"
#include "core/geometry/bucket_seeds.h"
#include "core/image/pixel_types.h"

#include <algorithm>
#include <cstring>

namespace kiln {

namespace bucket_detail {

// The first x from x toward end (step 1 or -1, end itself excluded) whose pixel (x, y + dy)
// continues (want true) or stops (want false); end when there is none. A probe with its own Find
// (the tiled layers: whole flat cells in one step) answers itself.
template <class Probe> int FindPixel(Probe& probe, int x, int dy, int step, int end, bool want) {
    if constexpr (requires { probe.Find(x, dy, step, end, want); }) {
        return probe.Find(x, dy, step, end, want);
    } else {
        for (; x != end; x += step)
            if (probe.Continues(x, dy) == want) return x;
        return end;
    }
}

// Whether any of the n bytes at p is 0; the short rows most spans have are checked in line.
inline bool AnyZero(const TBpp8* p, int n) {
    if (n > 16) return std::memchr(p, 0, size_t(n)) != nullptr;
    for (int i = 0; i < n; ++i)
        if (p[i].v == 0) return true;
    return false;
}

// Sets pixels first .. last of row y to value: straight into the tile rows of a tiled mask or
// the row of a plain one, else through DrawXLine. False when a tile cannot be allocated.
template <class Mask> bool WriteSpan(Mask& mask, int first, int last, int y, TBpp8 value) {
    if constexpr (requires {
                      mask.TileAlloc(0, 0)->PixelAddressNC(0, 0);
                      Mask::kSide;
                  }) {
        constexpr int side = Mask::kSide;
        for (int x = first; x <= last;) {
            const int col = x / side, end = std::min(last + 1, (col + 1) * side);
            auto* tile = mask.Tile(col, y / side);
            if (!tile && !(tile = mask.TileAlloc(col, y / side))) return false;
            std::memset(tile->PixelAddressNC(x - col * side, y % side), value.v, size_t(end - x));
            x = end;
        }
        return true;
    } else if constexpr (requires { mask.PixelAddressNC(0, 0)->v; }) {
        std::memset(mask.PixelAddressNC(first, y), value.v, size_t(last - first + 1));
        return true;
    } else {
        mask.DrawXLine(first, last, y, value, 255);
        return mask.PixelGet(first, y).v != 0;
    }
}

// Whether pixel (x, y) of the mask is filled, read in place from a tiled mask's cell.
template <class Mask> bool Filled(const Mask& mask, int x, int y) {
    if constexpr (requires {
                      mask.Tile(0, 0)->PixelAddressNC(0, 0);
                      Mask::kSide;
                  }) {
        constexpr int side = Mask::kSide;
        const int col = x / side, row = y / side;
        if (const auto* tile = mask.Tile(col, row)) return tile->PixelAddressNC(x % side, y % side)->v != 0;
        return mask.Flat(col, row).v != 0;
    } else {
        return mask.PixelGet(x, y).v != 0;
    }
}

// Whether pixels first .. last of row y are all filled. A span's row above or below that is
// filled all along its length holds no run to fill from it: every run met there starts filled.
template <class Mask> bool AllFilled(const Mask& mask, int first, int last, int y) {
    if constexpr (requires {
                      mask.Tile(0, 0)->PixelAddressNC(0, 0);
                      Mask::kSide;
                  }) {
        constexpr int side = Mask::kSide;
        for (int x = first; x <= last;) {
            const int col = x / side, end = std::min(last + 1, (col + 1) * side);
            if (const auto* tile = mask.Tile(col, y / side)) {
                if (AnyZero(tile->PixelAddressNC(x - col * side, y % side), end - x)) return false;
            } else if (mask.Flat(col, y / side).v == 0) {
                return false;
            }
            x = end;
        }
        return true;
    } else if constexpr (requires { mask.PixelAddressNC(0, 0)->v; }) {
        return !AnyZero(mask.PixelAddressNC(first, y), last - first + 1);
    } else {
        for (int x = first; x <= last; ++x)
            if (mask.PixelGet(x, y).v == 0) return false;
        return true;
    }
}

} // namespace bucket_detail

// area: the columns and rows spans may cover (the source, cut to the caller's limit). afterSpan
// is called with every span written; a false answer stops the fill. True when the fill ran to its
// end; false when it was stopped or the mask could not store a span.
template <class Probe, class Mask, class AfterSpan>
bool BucketScan(Probe& probe, Mask& mask, const NRECT& area, IPOINT start, TBpp8 value, CBucketSeeds& seeds,
                AfterSpan&& afterSpan) {
    using bucket_detail::FindPixel;
    const int top = area.y, bottom = int(area.Bottom()), left = area.x, right = int(area.Right());
    // Writes pixels first .. last of row s.y + dy, a whole run, and queues them.
    auto fill = [&](int first, int last, const TBucketSpan& s, int dy) {
        // A span the mask could not store (no memory for its tile) would be found again and
        // again: give up instead.
        if (!bucket_detail::WriteSpan(mask, first, last, s.y + dy, value)) return false;
        seeds.Push({first, last, s.y + dy, s.first, s.last, -dy});
        return afterSpan(NRECT(first, s.y + dy, last - first + 1, 1));
    };
    // Every run of continuing pixels in row s.y + dy over columns a .. b that is not filled yet
    // where it enters the columns. A run starting after a begins there (the pixel before it
    // stops); only one reaching a is widened to the left, and any may reach past b.
    auto scan = [&](const TBucketSpan& s, int dy, int a, int b) {
        if (a > b || bucket_detail::AllFilled(mask, a, b, s.y + dy)) return true;
        for (int k = a; (k = FindPixel(probe, k, dy, 1, b + 1, true)) <= b;) {
            if (bucket_detail::Filled(mask, k, s.y + dy)) {
                k = FindPixel(probe, k, dy, 1, b + 1, false);
                continue;
            }
            const int first = k == a ? FindPixel(probe, k, dy, -1, left - 1, false) + 1 : k;
            const int stop = FindPixel(probe, k, dy, 1, right, false);
            if (!fill(first, stop - 1, s, dy)) return false;
            k = std::min(stop, b + 1);
        }
        return true;
    };
    if (!area.Inside(start.x, start.y) || mask.PixelGet(start.x, start.y).v != 0 ||
        !probe.BeginRow(start.y) || !probe.Continues(start.x, 0))
        return true;
    if (!scan(TBucketSpan{start.x, start.x, start.y, 0, -1, 0}, 0, start.x, start.x)) return false;
    TBucketSpan s;
    while (seeds.Pop(s)) {
        if (!probe.BeginRow(s.y)) continue;
        for (int dy : {-1, 1}) {
            const int y = s.y + dy;
            if (y < top || y >= bottom) continue;
            // The parent span is filled and its run ends where it ends: of the parent's row only
            // the columns beyond it can hold a new run.
            const bool ok = dy == s.parent ? scan(s, dy, s.first, std::min(s.last, s.parentFirst - 1)) &&
                                                 scan(s, dy, std::max(s.first, s.parentLast + 1), s.last)
                                           : scan(s, dy, s.first, s.last);
            if (!ok) return false;
        }
    }
    return true;
}

} // namespace kiln
