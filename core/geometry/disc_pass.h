#pragma once
// The disc step shared by the round grow and the round shrink: the disc extreme of img at
// every pixel its owner asks for, row by row, with the sampler stepping along each run of
// consecutive pixels and starting afresh after a gap. Runs on the calling thread and reports
// progress after rows 0, 10, 20, ...; an answer other than true stops it.
#include "core/base/progress.h"
#include "core/geometry/circle_misc.h"
#include "core/geometry/circle_sampler.h"

#include <new>

namespace kiln {

// skipCell(col, row): no pixel of that tile needs the disc. wanted(x, y): this pixel does.
// store(x, y, v): receives the disc extreme. False when cancelled or out of memory.
template <MaskTile T, class SkipCell, class Wanted, class Store>
bool RunDiscPass(const T& img, int radius, bool maximum, TProgressCallback callback, SkipCell skipCell,
                 Wanted wanted, Store store) {
    constexpr int kSide = T::kSide;
    try {
        CCircleSampler<T> sampler;
        sampler.maximum = maximum;
        CCircleMisc::GetCircleEdge(sampler.edge, radius);
        const int width = img.Width(), height = img.Height();
        for (int y = 0; y < height; ++y) {
            int prev = -999;
            for (int x = 0; x < width;) {
                if (x % kSide == 0 && skipCell(x / kSide, y / kSide)) {
                    x += kSide;
                    continue;
                }
                if (wanted(x, y)) {
                    if (prev + 1 == x)
                        sampler.Next(&img, x, y);
                    else
                        sampler.InitCue(&img, x, y);
                    prev = x;
                    store(x, y, sampler.Extreme());
                }
                ++x;
            }
            if (y % 10 == 0 && !CallbackPercent(callback, double(y) / height * 100.0)) return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace kiln
