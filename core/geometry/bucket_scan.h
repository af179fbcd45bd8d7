#pragma once
// The scanline flood of the bucket fill, shared by the layer and page forms. From each seed it
// scans left and right along the row while the probe says the source continues, writes that span
// into the mask, and pushes one seed for every run of continuing pixels in the rows above and
// below. The fill is 4-connected and ends when no seed is left.
//
// Probe: bool BeginRow(int y) prepares row y (false: no row to scan), and bool Continues(int x,
// int dy) tests pixel (x, y + dy) for dy = -1, 0, 1. Mask: PixelGet(x, y) and DrawXLine(x1, x2, y,
// TBpp8, opacity), as 8-bit plain and tiled images offer them; a non-zero mask pixel is filled.
#include "core/base/nrect.h"
#include "core/geometry/bucket_seeds.h"
#include "core/image/pixel_types.h"

namespace kiln {

// area: the columns and rows spans may cover (the source, cut to the caller's limit). afterSeed
// is called with the span written for each seed taken (the null rectangle when the seed was
// skipped or gave no span); a false answer stops the fill. True when the fill ran to its end;
// false when it was stopped or the mask could not store a span.
template <class Probe, class Mask, class AfterSeed>
bool BucketScan(Probe& probe, Mask& mask, const NRECT& area, IPOINT start, TBpp8 value, CBucketSeeds& seeds,
                AfterSeed&& afterSeed) {
    const int top = area.y, bottom = int(area.Bottom()), left = area.x, right = int(area.Right());
    seeds.Push(start.x, start.y);
    IPOINT s;
    while (seeds.Pop(s)) {
        NRECT span;
        const int y = s.y;
        if (area.Inside(s.x, y) && mask.PixelGet(s.x, y).v == 0 && probe.BeginRow(y)) {
            // One seed per run of continuing neighbours. A run whose first pixel is already
            // filled lies inside a span written before, so it is not pushed at all: the seed
            // would only be dropped when taken.
            const auto neighbour = [&](int k, int dy, bool& open) {
                if (!probe.Continues(k, dy)) {
                    open = true;
                } else if (open) {
                    if (mask.PixelGet(k, y + dy).v == 0) seeds.Push(k, y + dy);
                    open = false;
                }
            };
            const auto scan = [&](int k, int step, int end) {
                bool up = true, down = true;
                int last = k - step;
                for (; k != end && probe.Continues(k, 0); k += step) {
                    if (y > top) neighbour(k, -1, up);
                    if (y + 1 < bottom) neighbour(k, 1, down);
                    last = k;
                }
                return last;
            };
            const int first = scan(s.x, -1, left - 1);
            const int last = scan(s.x, 1, right);
            if (first <= last) {
                mask.DrawXLine(first, last, y, value, 255);
                // A span the mask could not store (no memory for its tile) would be seeded
                // again and again: give up instead.
                if (mask.PixelGet(first, y).v == 0) return false;
                span.Set(first, y, last - first + 1, 1);
            }
        }
        if (!afterSeed(span)) return false;
    }
    return true;
}

} // namespace kiln
