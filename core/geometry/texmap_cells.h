#pragma once
// Draws cells with TexmapOld, in their order, one destination square of 128 x 128 pixels per
// work item on the parallel runner: each item draws, clipped to its square, every cell whose
// bounds meet it. A pixel is drawn by the same cells in the same order as in one serial pass, so
// the pixels equal the serial run's; items write disjoint squares (and allocate only their own
// tiles), so they never touch the same memory. The free and mesh transforms draw this way.
#include "core/base/nrect.h"
#include "core/base/parallel.h"
#include "core/image/image_size.h"
#include "core/image/texmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace kiln {

namespace texmap_cells_detail {

constexpr int kSquare = 128;

// The squares (columns c0 .. c1, rows r0 .. r1) that a cell's pixels may fall in, with a pixel
// to spare on every side; false for a cell that draws nothing.
inline bool SquaresOf(const CTexMapVertex& cell, int cols, int rows, int& c0, int& r0, int& c1, int& r1) {
    if (cell.count < 3) return false;
    double x0 = cell.vertices[0].x, x1 = x0, y0 = cell.vertices[0].y, y1 = y0;
    for (int k = 1; k < cell.count; ++k) {
        x0 = std::min(x0, cell.vertices[k].x), x1 = std::max(x1, cell.vertices[k].x);
        y0 = std::min(y0, cell.vertices[k].y), y1 = std::max(y1, cell.vertices[k].y);
    }
    if (!(x1 >= -1 && y1 >= -1 && x0 <= double(cols) * kSquare && y0 <= double(rows) * kSquare)) return false;
    auto square = [](double v, int n) {
        return int(std::clamp(std::floor(v / kSquare), 0.0, double(n - 1)));
    };
    c0 = square(x0 - 1, cols), c1 = square(x1 + 1, cols), r0 = square(y0 - 1, rows),
    r1 = square(y1 + 1, rows);
    return true;
}

template <class Dst, class Src, class CellAt> struct TItem {
    Dst* dst;
    const Src* src;
    const CellAt* cellAt;
    const CTexmapInfo* info;
    NRECT square;
    std::vector<int> cells; // in drawing order
};

template <class Dst, class Src, class CellAt> void DrawSquare(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<TItem<Dst, Src, CellAt>*>(GetParallelFuncParam(param, slot, batch, sequence));
    for (int i : item->cells) {
        const CTexMapVertex cell = (*item->cellAt)(i);
        TexmapOld(item->dst, item->src, &cell, item->info, &item->square);
    }
}

} // namespace texmap_cells_detail

// cellAt(i) gives cell i of count; it is called from several threads at once.
template <class Dst, class Src, class CellAt>
void TexmapCells(Dst* dst, const Src* src, int count, const CellAt& cellAt, const CTexmapInfo* info) {
    using namespace texmap_cells_detail;
    const int width = ImageWidth(dst), height = ImageHeight(dst);
    const int cols = (width + kSquare - 1) / kSquare, rows = (height + kSquare - 1) / kSquare;
    using Item = TItem<Dst, Src, CellAt>;
    std::vector<Item> items;
    std::vector<void*> list;
    try {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                items.push_back({dst,
                                 src,
                                 &cellAt,
                                 info,
                                 NRECT(c * kSquare, r * kSquare, std::min(kSquare, width - c * kSquare),
                                       std::min(kSquare, height - r * kSquare)),
                                 {}});
        for (int i = 0; i < count; ++i) {
            int c0, r0, c1, r1;
            if (!SquaresOf(cellAt(i), cols, rows, c0, r0, c1, r1)) continue;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) items[size_t(r) * cols + c].cells.push_back(i);
        }
        for (Item& item : items)
            if (!item.cells.empty()) list.push_back(&item);
    } catch (const std::bad_alloc&) { // no room for the lists: one serial pass draws the same
        for (int i = 0; i < count; ++i) {
            const CTexMapVertex cell = cellAt(i);
            TexmapOld(dst, src, &cell, info);
        }
        return;
    }
    if (!info->stopped)
        NRun(DrawSquare<Dst, Src, CellAt>, list, info->progress);
    else if (!NRunUntilCancelled(DrawSquare<Dst, Src, CellAt>, list, info->progress))
        *info->stopped = true;
}

} // namespace kiln
