/*
 * Keeps the composited result of the lowest plan steps as a grid of tiles that later repaints copy
 * from. Cut chooses where the kept steps end and KeyOf records what they depend on; Use then
 * adopts that key, Fill makes the missing tiles and CopyInto reads them. Use has to come before
 * Fill because it sizes the grid, and CopyInto gives only the area of the last successful Fill.
 */
#include "core/view/stroke_under.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <algorithm>
#include <utility>

namespace kiln {

// A cut at c separates step c - 1 from step c, so it is allowed only where no link joins the two
// sides. If step 1 has target 3, cuts 2 and 3 are closed: active 3 then falls back to 1, while
// active 4 stays at 4.
int CStrokeUnder::Cut(const CRasterPlan& plan, int active) {
    if (active <= 0 || size_t(active) >= plan.steps.size()) return 0;
    // open[c]: something started before step c is still pending at it (a folder buffer its
    // members draw into, a clipping group its base started).
    std::vector<bool> open(size_t(active) + 1, false);
    const auto spans = [&](int a, int b) {
        if (a < 0 || b < 0) return;
        const int lo = std::min(a, b), hi = std::min(std::max(a, b), active);
        for (int c = lo + 1; c <= hi; ++c) open[size_t(c)] = true;
    };
    // Steps above active are scanned too, since a link from one of them may reach below it.
    for (size_t j = 0; j < plan.steps.size(); ++j) {
        const TRasterStep& step = plan.steps[j];
        if (step.skip) continue;
        spans(int(j), step.target);
        spans(int(j), step.groupBase);
        spans(int(j), step.mergeBase);
    }
    int cut = active;
    while (cut > 0 && open[size_t(cut)]) --cut;
    return cut;
}

// Needs cut to be no more than the number of steps. The key holds layer addresses and settings but
// no pixels, so painting on a lower layer does not change it; Drop has to be called for that.
CStrokeUnder::TKey CStrokeUnder::KeyOf(const CMangaEngine& page, const CRasterPlan& plan, int cut, int level,
                                       bool skipVector) {
    TKey key{&page, level, skipVector, plan.background, {}};
    key.steps.reserve(size_t(cut));
    for (int i = 0; i < cut; ++i) {
        const TRasterStep& step = plan.steps[size_t(i)];
        const CMangaLayer& layer = *step.layer;
        // Values go in by position, so their order must match the fields of TStepKey; many
        // neighbours are ints, and a swap would still compile. Skipped steps are recorded as well,
        // which keeps the record count equal to the cut that CutStep reports.
        key.steps.push_back({&layer,
                             step.skip,
                             step.draws,
                             step.target,
                             step.groupBase,
                             step.mergeBase,
                             step.role,
                             step.info.op,
                             step.info32.op,
                             step.mergeOp,
                             step.info.opacity,
                             step.info.paintColor,
                             int(layer.type),
                             int(layer.prop.halftoneType),
                             layer.OfsX(),
                             layer.OfsY(),
                             layer.tofsx,
                             layer.tofsy,
                             layer.MovingX(),
                             layer.MovingY()});
    }
    return key;
}

void CStrokeUnder::Use(TKey key, int levelWidth, int levelHeight) {
    // Rounded up, so a level 100 pixels wide gets 4 columns and the last tile reaches past the
    // page edge.
    const int cols = (levelWidth + kTile - 1) / kTile, rows = (levelHeight + kTile - 1) / kTile;
    // The budget is checked only here, so a Fill may pass it and the tiles last until the next
    // Use.
    if (key == m_key && cols == m_cols && rows == m_rows && m_bytes <= kBudget) return;
    Drop();
    m_key = std::move(key);
    m_cols = cols;
    m_rows = rows;
    m_tiles.resize(size_t(cols) * size_t(rows));
}

bool CStrokeUnder::Fill(const NRECT& area, const std::function<void(CImage32&, const NRECT&)>& draw) {
    // Cleared first, so that a failure below leaves CopyInto nothing to copy.
    m_area.SetNull();
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.Right() > m_cols * kTile ||
        area.Bottom() > m_rows * kTile)
        return false;
    const int col0 = area.x / kTile, col1 = int((area.Right() - 1) / kTile);
    const int row0 = area.y / kTile, row1 = int((area.Bottom() - 1) / kTile);
    CImage32 run;
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1;) {
            if (Tile(col, row)) {
                ++col;
                continue;
            }
            // One composite for each run of missing tiles along the row.
            int end = col;
            while (end <= col1 && !Tile(end, row)) ++end;
            // Whole tiles are composited even where area covers only part of them, so later areas
            // can reuse the rest.
            const NRECT cells(col * kTile, row * kTile, (end - col) * kTile, kTile);
            if (!run.Resize(cells.width, cells.height)) return false;
            draw(run, cells);
            for (; col < end; ++col) {
                auto tile = std::make_unique<CImage32>();
                if (!tile->Resize(kTile, kTile)) return false;
                tile->Blt(0, 0, &run, col * kTile - cells.x, 0, kTile, kTile);
                m_bytes += uint64_t(tile->height) * uint64_t(tile->bytesPerLine);
                m_tiles[size_t(row) * size_t(m_cols) + size_t(col)] = std::move(tile);
            }
        }
    }
    // Set only once all tiles under area exist, because CopyInto uses them without checking. Tiles
    // made before a failure stay and are reused.
    m_area = area;
    return true;
}

// Adding ox and oy turns a level pixel into a dst pixel. With ox = -50, level pixel 70 is read
// from column 2 at tile pixel 6 and lands at dst pixel 20.
void CStrokeUnder::CopyInto(CImage32& dst, int ox, int oy) const {
    // The part of the filled area that dst shows, in level pixels.
    const int x0 = std::max(m_area.x, -ox), x1 = std::min(int(m_area.Right()), dst.width - ox);
    const int y0 = std::max(m_area.y, -oy), y1 = std::min(int(m_area.Bottom()), dst.height - oy);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
        const int top = std::max(y0, row * kTile), bottom = std::min(y1, (row + 1) * kTile);
        for (int col = x0 / kTile; col <= (x1 - 1) / kTile; ++col) {
            const int left = std::max(x0, col * kTile), right = std::min(x1, (col + 1) * kTile);
            dst.Blt(left + ox, top + oy, Tile(col, row), left - col * kTile, top - row * kTile, right - left,
                    bottom - top);
        }
    }
}

void CStrokeUnder::Drop() {
    // An empty key has no page, so it equals none that KeyOf builds, and the next Use sets up the
    // grid again.
    m_key = TKey{};
    m_cols = m_rows = 0;
    m_tiles.clear();
    m_tiles.shrink_to_fit();
    m_bytes = 0;
    m_area.SetNull();
}

} // namespace kiln
