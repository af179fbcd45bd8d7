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

} // namespace bucket_detail

// area: the columns and rows spans may cover (the source, cut to the caller's limit). afterSpan
// is called with every span written; a false answer stops the fill. True when the fill ran to its
// end; false when it was stopped or the mask could not store a span.
template <class Probe, class Mask, class AfterSpan>
bool BucketScan(Probe& probe, Mask& mask, const NRECT& area, IPOINT start, TBpp8 value, CBucketSeeds& seeds,
                AfterSpan&& afterSpan) {
    using bucket_detail::FindPixel;
    const int top = area.y, bottom = int(area.Bottom()), left = area.x, right = int(area.Right());
    // Widens the continuing, unfilled pixel x of row y + dy (the probe standing on row y) to its
    // whole run, writes it and queues it; the end of the run comes back in last.
    auto fill = [&](int x, int y, int dy, int& last) {
        const int first = FindPixel(probe, x, dy, -1, left - 1, false) + 1;
        last = FindPixel(probe, x, dy, 1, right, false) - 1;
        // A span the mask could not store (no memory for its tile) would be found again and
        // again: give up instead.
        if (!bucket_detail::WriteSpan(mask, first, last, y + dy, value)) return false;
        seeds.Push(first, last, y + dy);
        return afterSpan(NRECT(first, y + dy, last - first + 1, 1));
    };
    if (!area.Inside(start.x, start.y) || mask.PixelGet(start.x, start.y).v != 0 ||
        !probe.BeginRow(start.y) || !probe.Continues(start.x, 0))
        return true;
    int end;
    if (!fill(start.x, start.y, 0, end)) return false;
    TBucketSpan s;
    while (seeds.Pop(s)) {
        if (!probe.BeginRow(s.y)) continue;
        // Every run of continuing pixels above and below the span that is not filled yet.
        for (int dy : {-1, 1}) {
            const int y = s.y + dy;
            if (y < top || y >= bottom) continue;
            for (int k = s.first; (k = FindPixel(probe, k, dy, 1, s.last + 1, true)) <= s.last;) {
                if (!bucket_detail::Filled(mask, k, y)) {
                    if (!fill(k, s.y, dy, end)) return false;
                    k = std::min(end + 1, s.last + 1); // the run may reach past the span
                } else {
                    k = FindPixel(probe, k, dy, 1, s.last + 1, false);
                }
            }
        }
    }
    return true;
}

} // namespace kiln
