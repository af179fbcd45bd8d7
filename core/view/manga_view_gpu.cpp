#include "core/view/manga_view_gpu.h"

#include <new>

namespace kiln {

namespace {

int TileSide(double s) {
    const int side = int(CMangaViewGPU::kTile / s);
    return side > 0 ? side : 1;
}

bool Overlap(const NRECT& a, const NRECT& b) {
    NRECT both;
    both.GetAnd(a, b);
    return !both.IsNull();
}

} // namespace

bool CMangaViewGPU::Resize(int w, int h) {
    m_slots.clear();
    try {
        m_slots.resize(size_t(h / kTile * 4 + 4) * size_t(w / kTile * 4 + 4));
    } catch (const std::bad_alloc&) {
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
        if (slot.scale != s || part == slot.tile) {
            slot.image.reset();
        } else if (!part.IsNull()) {
            slot.dirty.Add(NRECT(part.x - slot.tile.x, part.y - slot.tile.y, part.width, part.height));
        }
    }
}

} // namespace kiln
