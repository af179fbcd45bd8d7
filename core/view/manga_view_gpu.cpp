/*
 * Keeps drawn page tiles in a fixed table of slots, so that a repaint draws only what is new or
 * changed. Lookup finds a tile by page square and scale or claims a slot for it; GetCache then
 * draws it at once, while CandidateCache returns the slot number for a later RasterCacheMT, which
 * CGPUCacheTread runs on a worker. DirtCache grows a slot's dirty rectangle and both drawing paths
 * clear it. Lookup changes the slots and the shared counter m_clock without a lock, so slots must
 * be chosen before the workers run.
 */
#include "core/view/manga_view_gpu.h"

#include "core/base/parallel.h"
#include "core/view/manga_view_draw.h"

#include <new>

namespace kiln {

namespace {

bool Overlap(const NRECT& a, const NRECT& b) {
    NRECT both;
    both.GetAnd(a, b);
    return !both.IsNull();
}

} // namespace

int CMangaViewGPU::TileSide(double s) {
    // At scale 0.5 a tile covers 256 page pixels; a scale above 128 would truncate to 0, so 1 is
    // the least.
    const int side = int(kTile / s);
    return side > 0 ? side : 1;
}

int64_t CMangaViewGPU::SlotsFor(int w, int h) {
    // A client of 800 x 600 gives (4 * 4 + 4) * (6 * 4 + 4) = 560 slots.
    return int64_t(h / kTile * 4 + 4) * int64_t(w / kTile * 4 + 4);
}

bool CMangaViewGPU::Resize(int w, int h) {
    m_slots.clear();
    try {
        m_slots.resize(size_t(SlotsFor(w, h)));
    } catch (const std::bad_alloc&) {
        // The swap also gives back the old table's memory; with no slots, Lookup answers None.
        std::vector<TGPUCacheSlot>().swap(m_slots);
        return false;
    }
    return true;
}

void CMangaViewGPU::ClearCache() {
    for (TGPUCacheSlot& slot : m_slots) slot.image.reset();
}

void CMangaViewGPU::ClearCache(int x, int y, double s) {
    const int side = TileSide(s);
    const NRECT square(x, y, side, side);
    for (TGPUCacheSlot& slot : m_slots)
        if (slot.image && Overlap(slot.tile, square)) slot.image.reset();
}

void CMangaViewGPU::DirtCache(const NRECT& r, double s) {
    NRECT cells = r;
    cells.Align(TileSide(s));
    if (cells.IsNull()) return;
    // Tiles of scale s are whole cells of the aligned grid, so each slot is settled on its own.
    for (TGPUCacheSlot& slot : m_slots) {
        if (!slot.image || !Overlap(slot.tile, cells)) continue;
        NRECT part;
        part.GetAnd(r, slot.tile);
        // A tile of another scale is dropped even when only the aligned cells, and not r itself,
        // reach it.
        if (slot.scale != s || part == slot.tile) {
            slot.image.reset();
        } else if (!part.IsNull()) {
            // For a tile at (256, 0), a change at (300, 10) is kept as (44, 10), the form
            // RasterCacheMT expects.
            slot.dirty.Add(NRECT(part.x - slot.tile.x, part.y - slot.tile.y, part.width, part.height));
        }
    }
}

void CMangaViewGPU::FreeOldest() {
    TGPUCacheSlot* oldest = nullptr;
    for (TGPUCacheSlot& slot : m_slots) {
        // One free slot is enough to leave every tile in place.
        if (!slot.image) return;
        if (!oldest || slot.stamp < oldest->stamp) oldest = &slot;
    }
    if (oldest) oldest->image.reset();
}

// The tile is looked for in every slot before a free one is taken, and a tile is evicted only
// when it is missing and no slot is free: a full cache repainted unchanged stays whole.
CMangaViewGPU::TLookup CMangaViewGPU::Lookup(int x, int y, double s, int* slot) {
    const int side = TileSide(s);
    const NRECT tile(x, y, side, side);
    int free = -1;
    for (int i = 0; i < SlotCount(); ++i) {
        TGPUCacheSlot& entry = m_slots[size_t(i)];
        if (!entry.image) {
            if (free < 0) free = i;
            continue;
        }
        if (entry.tile == tile && entry.scale == s) {
            entry.stamp = ++m_clock;
            *slot = i;
            return entry.dirty.IsNull() ? TLookup::Clean : TLookup::Dirty;
        }
    }
    if (free < 0) {
        FreeOldest();
        for (int i = 0; i < SlotCount() && free < 0; ++i)
            if (!m_slots[size_t(i)].image) free = i;
        if (free < 0) return TLookup::None;
    }
    TGPUCacheSlot& entry = m_slots[size_t(free)];
    entry.image.reset(new (std::nothrow) CImage32());
    if (!entry.image || !entry.image->Resize(kTile, kTile)) {
        entry.image.reset();
        return TLookup::None;
    }
    entry.scale = s;
    entry.tile = tile;
    // From here the slot looks clean although nothing is drawn in it: the caller must draw a Fresh
    // tile before the next lookup of it, which would answer Clean.
    entry.dirty = NRECT();
    entry.stamp = ++m_clock;
    *slot = free;
    return TLookup::Fresh;
}

CImage32* CMangaViewGPU::GetCache(CMangaViewDraw* draw, int x, int y, int level, double s, bool& clean) {
    clean = false;
    int slot = -1;
    const TLookup found = Lookup(x, y, s, &slot);
    if (found == TLookup::None) return nullptr;
    TGPUCacheSlot& entry = m_slots[size_t(slot)];
    if (found == TLookup::Clean) {
        clean = true;
        return entry.image.get();
    }
    // A dirty tile is drawn whole here; only the workers mend the dirty part alone.
    draw->GetMipmapTile(entry.image.get(), entry.tile, level, s, -1);
    entry.dirty = NRECT();
    return entry.image.get();
}

int CMangaViewGPU::CandidateCache(int x, int y, int, double s) {
    int slot = -1;
    const TLookup found = Lookup(x, y, s, &slot);
    return found == TLookup::Clean || found == TLookup::None ? -1 : slot;
}

void CMangaViewGPU::RasterCacheMT(CMangaViewDraw* draw, int slot, int x, int y, int level, double s,
                                  int thread) {
    if (slot < 0 || slot >= SlotCount()) return;
    TGPUCacheSlot& entry = m_slots[size_t(slot)];
    if (!entry.image) return;
    const int side = TileSide(s);
    const NRECT tile(x, y, side, side);
    // A null dirty rectangle here means a freshly claimed slot, so the whole tile is drawn.
    if (entry.dirty.IsNull() || (entry.dirty.width == side && entry.dirty.height == side)) {
        draw->GetMipmapTile(entry.image.get(), tile, level, s, thread);
    } else {
        NRECT d = entry.dirty;
        // The dirty part must start and end on whole tile pixels: at scale 0.25 the step is 4, so
        // page pixels 5 to 11 widen to 4 to 12, which is 2 tile pixels from pixel 1.
        d.Align(int(1.0 / s));
        d.GetAnd(d, NRECT(0, 0, side, side));
        const NRECT rect(x + d.x, y + d.y, d.width, d.height);
        CImage32 part;
        if (part.Resize(int(d.width * s), int(d.height * s))) {
            draw->GetMipmapTile(&part, rect, level, s, thread);
            entry.image->Blt(int(d.x * s), int(d.y * s), &part);
            draw->FillCanvasOuter(entry.image.get(), rect, level, s);
        } else {
            // Without memory for the part, the whole tile is drawn straight into the slot's own
            // image.
            draw->GetMipmapTile(entry.image.get(), tile, level, s, thread);
        }
    }
    entry.dirty = NRECT();
}

double CMangaViewGPU::MB() const {
    double bytes = 0;
    for (const TGPUCacheSlot& slot : m_slots)
        if (slot.image) bytes += int64_t(slot.image->width * 4.0 * slot.image->height);
    return bytes / 1000 / 1000;
}

void CGPUCacheTread::Func(void* param) {
    int index = 0, batch = 0, sequence = 0;
    // Of the three numbers only index is used: it picks the worker's slot of the compositor.
    auto* item = static_cast<Param*>(GetParallelFuncParam(param, index, batch, sequence));
    item->cache->RasterCacheMT(item->draw, item->slot, item->x, item->y, item->level, item->scale, index);
}

} // namespace kiln
