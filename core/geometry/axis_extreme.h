#pragma once
// The shared engine of the grow and shrink passes along one axis: every pixel of the
// destination becomes the largest (grow) or smallest (shrink) source value among the 2r + 1
// pixels around it along the row (horizontal pass) or the column (vertical pass).
//
// The pass is tile-parallel. Each work item owns one destination tile and computes it from
// the source pixels within reach (a gather), so a worker writes only into its own tile, which
// the planning step allocated before the run: no two workers touch one pixel, one byte of
// 1-bit pixels, or the tile table. The result is that of running the items one after another.
#include "core/base/ipoint.h"
#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/geometry/mask_tile.h"

#include <new>
#include <vector>

namespace kiln {

struct TAxisRule {
    bool maximum;     // the largest value (grow), else the smallest (shrink)
    bool outsideFull; // pixels outside the image read as the full value, else as 0
};

// Grow: pixels outside the image take no part, which for a maximum is reading them as 0.
inline constexpr TAxisRule kGrowRule{true, false};
// Shrink that lets the mask shrink away from the image border.
inline constexpr TAxisRule kShrinkRule{false, false};
// Shrink that holds the border.
inline constexpr TAxisRule kShrinkHoldBorderRule{false, true};

// Lists the destination tiles that need a work item and allocates each of them in dst; every
// other tile position already holds its answer as a flat value when this returns. dst has the
// source's size and holds, as the pass's starting point, either nothing (grow) or a copy of
// the source (shrink). A tile that cannot be allocated gets no item and keeps what it holds.
template <MaskTile T>
void PlanAxisPass(const T& src, T& dst, int radius, bool horizontal, TAxisRule rule,
                  std::vector<IPOINT>& cells);

// Computes destination tile (col, row), which must be allocated, from the source.
template <MaskTile T>
void AxisPassTile(const T& src, T& dst, int col, int row, int radius, bool horizontal, TAxisRule rule);

// Plans the pass and runs one item per listed tile through the parallel runner with
// Thread::Func. Param is the thread's work item {horizontal, source, destination, column, row,
// radius}. False when the item lists cannot be allocated, and then no item has run, or when the
// callback asked the runner to stop between its batches.
template <class Thread, MaskTile T>
bool RunAxisPass(const T* src, T* dst, int radius, bool horizontal, TAxisRule rule,
                 TProgressCallback callback) {
    try {
        std::vector<IPOINT> cells;
        PlanAxisPass(*src, *dst, radius, horizontal, rule, cells);
        std::vector<typename Thread::Param> items;
        items.reserve(cells.size());
        for (const IPOINT& c : cells) items.push_back({horizontal, src, dst, c.x, c.y, radius});
        std::vector<void*> pointers;
        pointers.reserve(items.size());
        for (auto& item : items) pointers.push_back(&item);
        return NRunUntilCancelled(&Thread::Func, pointers, callback);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace kiln
