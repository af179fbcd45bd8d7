/*
 * Keeps rendered square cells of the page, each kCell pixels a side, and assembles the shown image
 * from them so that scrolling redraws only the cells not yet held. DrawShownRows works out which
 * cells the image needs; each is looked up by position and scale, drawn on a miss, and copied into
 * place. With several threads, DrawShownMT first records the lookups of the whole pass in m_stack,
 * then draws the misses in parallel, then copies. A running clock stamps each use for eviction,
 * and a frame tag marks what the current pass has filled.
 */
#include "core/view/manga_view_sc.h"

#include "core/base/nrect.h"
#include "core/base/numeric.h"
#include "core/base/parallel.h"

#include <algorithm>
#include <new>

namespace kiln {

// An unchanged count keeps the table and only empties its entries. Otherwise the table is rebuilt,
// a negative n giving an empty one, and a failed allocation leaves it empty and returns false.
bool CMangaViewSC::InitScrollCache(int n) {
    if (n == Count()) {
        ClearScrollCache();
        return true;
    }
    // The repaint's stack points into the old table.
    m_stack.clear();
    m_entries.clear();
    m_clock = 0;
    try {
        m_entries.resize(size_t(n < 0 ? 0 : n));
    } catch (const std::bad_alloc&) {
        std::vector<TScrollCache>().swap(m_entries);
        return false;
    }
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].index = int(i);
    return true;
}

void CMangaViewSC::ClearScrollCache() {
    m_clock = 0;
    for (TScrollCache& entry : m_entries) FreeCache(&entry);
}

// Drops the cells that a changed page rectangle touches. A cell's side in page pixels depends on
// the scale it was drawn at (at 0.5 it is twice kCell), so the rectangle is aligned to each
// entry's own grid, after which testing the cell's corner is enough.
void CMangaViewSC::ClearScrollCache(int x, int y, int w, int h) {
    for (TScrollCache& entry : m_entries) {
        if (entry.x == TScrollCache::kFree) continue;
        const int side = int(kCell / entry.scale);
        NRECT covered(x, y, w, h);
        covered.Align(side > 0 ? side : 1);
        if (covered.Inside(entry.x, entry.y)) FreeCache(&entry);
    }
}

// Restoring the kFree position matters as much as releasing the image: the rectangle clear
// recognises an empty entry by it, while lookups go by the missing image.
void CMangaViewSC::FreeCache(TScrollCache* entry) {
    entry->image.reset();
    entry->stamp = 0;
    entry->x = entry->y = TScrollCache::kFree;
    entry->scale = TScrollCache::kFreeScale;
}

void CMangaViewSC::SetScrollCacheUsedFlag(bool used) {
    for (TScrollCache& entry : m_entries) entry.used = used;
}

// Scales are compared exactly, which works because an entry stores the very value it was requested
// with; a cell drawn at a slightly different scale counts as a miss.
TScrollCache* CMangaViewSC::FindCell(const NRECT& cell, double s) {
    for (TScrollCache& entry : m_entries)
        if (entry.image && entry.x == cell.x && entry.y == cell.y && entry.scale == s) return &entry;
    return nullptr;
}

// An entry without an image is taken first, then the one with the lowest stamp, the least recently
// used. While recording, entries filled or hit in this pass are passed over, since their images
// are still waiting to be drawn or copied. If that excludes all of them the result is null and the
// cell goes uncached.
TScrollCache* CMangaViewSC::ChooseEntry(bool record) {
    TScrollCache* victim = nullptr;
    for (TScrollCache& entry : m_entries) {
        if (!entry.image) return &entry;
        if (record && (entry.frameTag == m_frameTag || entry.used)) continue;
        if (!victim || entry.stamp < victim->stamp) victim = &entry;
    }
    return victim;
}

// On a miss the entry is already labelled with the new cell but its image is not drawn yet, so the
// caller must draw it whenever found comes back false. A null result means the cell has to be
// drawn elsewhere.
TScrollCache* CMangaViewSC::GetScrollCache(const NRECT& cell, int level, double s, bool* found, bool record,
                                           int column, int row) {
    *found = false;
    if (m_entries.empty()) return nullptr;
    TScrollCacheStack lookup;
    lookup.cell = cell;
    lookup.level = level;
    lookup.scale = s;
    lookup.column = column;
    lookup.row = row;
    TScrollCache* entry = FindCell(cell, s);
    if (entry) {
        *found = true;
        entry->used = true;
        entry->stamp = ++m_clock;
        ++entry->hits;
    } else {
        entry = ChooseEntry(record);
        if (entry) {
            // The evicted cell's image is replaced by a new one. If that cannot be allocated or
            // sized, the entry is freed, so that no later lookup matches a cell without pixels.
            entry->image.reset(new (std::nothrow) CImage32());
            if (!entry->image || !entry->image->Resize(kCell, kCell)) {
                FreeCache(entry);
                entry = nullptr;
            }
        }
        if (entry) {
            entry->x = cell.x;
            entry->y = cell.y;
            entry->scale = s;
            entry->stamp = ++m_clock;
            entry->frameTag = m_frameTag;
            entry->hits = 0;
            entry->index = int(entry - m_entries.data());
        }
    }
    if (record) {
        lookup.entry = entry;
        lookup.found = *found;
        lookup.uncached = !entry;
        m_stack.push_back(lookup);
    }
    return entry;
}

namespace {

struct TCellWork {
    const TDrawScrollCell* draw;
    CImage32* target;
    NRECT cell;
    int level;
    double scale;
};

void DrawCellWorker(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* work = static_cast<TCellWork*>(GetParallelFuncParam(param, slot, batch, sequence));
    (*work->draw)(work->target, work->cell, work->level, work->scale, slot);
}

} // namespace

void CMangaViewSC::DrawShownRows(CImage32* shown, const NRECT& rect, int level, double s,
                                 const TDrawScrollCell& draw, int firstRow, int endRow) {
    // A new tag for each pass separates entries filled now from those left by earlier passes,
    // which may be evicted.
    ++m_frameTag;
    const int side = std::max(TruncToInt(kCell / s), 1);
    const NRECT first(RectPosAlign(rect.x, side), RectPosAlign(rect.y, side), side, side);
    // Where the first cell starts in the shown image, zero or negative when it begins left of or
    // above the rectangle. With rect.x 100 page pixels past first.x and s at 0.5, dx is -50.
    const int dx = TruncToInt(-(rect.x - first.x) * s), dy = TruncToInt(-(rect.y - first.y) * s);
    // The cells that reach into the shown image: one past its right or bottom edge would be
    // drawn for nothing (two fifths of a fitted page's cells).
    const int nx = std::min(shown->width / kCell + 2, CellsBefore(shown->width - dx));
    firstRow = std::max(firstRow, 0);
    endRow = std::min({endRow, CellRows(*shown), CellsBefore(shown->height - dy)});
    // Besides skipping empty ranges, this keeps the hit percentage below from dividing by zero.
    if (firstRow >= endRow || nx <= 0) return;
    int hits = 0;
    if (NMultiThread()) {
        DrawShownMT(shown, first, nx, firstRow, endRow, dx, dy, level, s, draw, &hits);
    } else {
        CImage32 direct;
        for (int row = firstRow; row < endRow; ++row)
            for (int col = 0; col < nx; ++col) {
                const NRECT cell(first.x + col * side, first.y + row * side, side, side);
                bool found = false;
                // Nothing is recorded here: the cell is drawn and copied before the next lookup,
                // so that lookup may evict any entry.
                TScrollCache* entry = GetScrollCache(cell, level, s, &found, false, col, row);
                hits += found ? 1 : 0;
                CImage32* image = entry ? entry->image.get() : &direct;
                if (!entry && !direct.Resize(kCell, kCell)) continue;
                if (!found) draw(image, cell, level, s, -1);
                shown->Blt(dx + col * kCell, dy + row * kCell, image);
            }
    }
    m_hitPercent = hits * 100 / (nx * (endRow - firstRow));
}

// All lookups are made on this thread before any drawing, so the workers never touch the table,
// and each missed cell has an image of its own to draw into.
void CMangaViewSC::DrawShownMT(CImage32* shown, const NRECT& first, int nx, int firstRow, int endRow, int dx,
                               int dy, int level, double s, const TDrawScrollCell& draw, int* hits) {
    m_stack.clear();
    SetScrollCacheUsedFlag(false);
    // A single index runs over the cells row by row: with nx at 4 and firstRow at 1, i starts at
    // 4, and i = 6 is column 2 of row 1.
    for (int i = firstRow * nx; i < endRow * nx; ++i) {
        const int col = i % nx, row = i / nx;
        const NRECT cell(first.x + col * first.width, first.y + row * first.height, first.width,
                         first.height);
        bool found = false;
        GetScrollCache(cell, level, s, &found, true, col, row);
        *hits += found ? 1 : 0;
    }
    std::vector<TCellWork> work;
    work.reserve(m_stack.size());
    for (const TScrollCacheStack& lookup : m_stack)
        if (lookup.entry && !lookup.found)
            work.push_back({&draw, lookup.entry->image.get(), lookup.cell, lookup.level, lookup.scale});
    // The items point into work, which therefore must not grow or move until the workers are done.
    std::vector<void*> items;
    items.reserve(work.size());
    for (TCellWork& w : work) items.push_back(&w);
    NRun(DrawCellWorker, items, nullptr);

    // Cells that got no entry share this one buffer, so they are drawn one after another, each
    // copied out before the next overwrites it.
    CImage32 direct;
    for (const TScrollCacheStack& lookup : m_stack) {
        const int x = dx + lookup.column * kCell, y = dy + lookup.row * kCell;
        if (lookup.entry) {
            shown->Blt(x, y, lookup.entry->image.get());
        } else if (direct.Resize(kCell, kCell)) {
            draw(&direct, lookup.cell, lookup.level, lookup.scale, -1);
            shown->Blt(x, y, &direct);
        }
    }
}

// Counts four bytes a pixel, widened to 64 bits before multiplying. The used count covers entries
// holding an image, while count is the size of the table.
uint64_t CMangaViewSC::Size(int& used, int& count) const {
    uint64_t bytes = 0;
    used = 0;
    count = Count();
    for (const TScrollCache& entry : m_entries) {
        if (!entry.image) continue;
        ++used;
        bytes += uint64_t(entry.image->width) * 4 * uint64_t(entry.image->height);
    }
    return bytes;
}

} // namespace kiln
