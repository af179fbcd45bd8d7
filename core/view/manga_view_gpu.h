#pragma once
// The tile cache of a canvas view's tile-cache display path: 128 x 128 tiles of the page's
// display at a mip scale, kept across repaints. For now it holds the slots, which the view sizes
// with the client area, and drops or dirties tiles when the page under them changes; tiles are
// drawn and looked up by the tile-cache repaint.
#include "core/base/nrect.h"
#include "core/image/image32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

struct TGPUCacheSlot {
    // 128 x 128; null while the slot is free.
    std::unique_ptr<CImage32> image;
    // Page pixels the tile covers: a square of int(128 / scale) at a multiple of it.
    NRECT tile;
    double scale = 1.0;
    int64_t stamp = 0;
    // What changed since the tile was drawn, relative to its corner; null when it is up to date.
    NRECT dirty;
};

class CMangaViewGPU {
public:
    static constexpr int kTile = 128;

    CMangaViewGPU() { Resize(kTile, kTile); }

    // Free slots for a client of w x h: four per 128-pixel step each way, plus a border. False,
    // and no slots, when the table cannot be had.
    bool Resize(int w, int h);
    int SlotCount() const { return int(m_slots.size()); }
    const TGPUCacheSlot& Slot(int i) const { return m_slots[size_t(i)]; }

    // Every tile dropped.
    void ClearCache();
    // The tiles meeting the square of one tile at (x, y) at scale s.
    void ClearCache(int x, int y, double s);
    // The page rectangle changed: tiles of another scale under it are dropped, tiles it covers
    // whole are dropped, the others remember the changed part.
    void DirtCache(const NRECT& r, double s);

private:
    std::vector<TGPUCacheSlot> m_slots;
};

} // namespace kiln
