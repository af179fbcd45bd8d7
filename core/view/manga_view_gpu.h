#pragma once
// The tile cache of a canvas view's tile-cache display path: 128 x 128 tiles of the page's
// display at a mip scale, kept across repaints and evicted least recently used. The view sizes
// the slots with the client area; page changes drop or dirty the tiles under them, and the
// tile-cache repaint looks tiles up, choosing beforehand the ones its workers draw.
#include "core/base/nrect.h"
#include "core/image/image32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class CMangaViewDraw;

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

    // Page pixels one tile covers at mip scale s.
    static int TileSide(double s);
    // The slot count Resize gives a client of w x h.
    static int64_t SlotsFor(int w, int h);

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

    // The tile at page corner (x, y) drawn at level (scale s), up to date: found in any slot
    // (clean set when it needed no drawing), else drawn into a free slot, else into the slot of
    // the least recently used tile. Null only when no slot or no image can be had.
    CImage32* GetCache(CMangaViewDraw* draw, int x, int y, int level, double s, bool& clean);
    // The same choice without drawing, for the workers: -1 when the tile is cached clean (or
    // nothing can be had), else the slot that RasterCacheMT must draw.
    int CandidateCache(int x, int y, int level, double s);
    // Draws the slot's tile (only its dirty part when part of it is dirty) with the worker's
    // slot of the compositor; it is then up to date. Touches nothing but that slot.
    void RasterCacheMT(CMangaViewDraw* draw, int slot, int x, int y, int level, double s, int thread);
    // Frees the least recently used tile when no slot is free.
    void FreeOldest();

    // Megabytes held by tile images, and held by a full cache.
    double MB() const;
    double MaxMB() const { return double(int64_t(SlotCount()) * 65536) / 1000 / 1000; }
    // Share of the last repaint's tiles that needed no drawing, 0..100.
    int HitPercent() const { return m_hitPercent; }
    void SetHitPercent(int percent) { m_hitPercent = percent; }

    // The work lists of the repaint in progress: the page rectangles of its tiles, and where
    // each goes in the image the repaint draws into.
    std::vector<NRECT> tiles;
    std::vector<NRECT> destinations;

private:
    enum class TLookup { Clean, Dirty, Fresh, None };
    // Finds or makes the slot for a tile; Fresh and Dirty slots still need drawing.
    TLookup Lookup(int x, int y, double s, int* slot);

    std::vector<TGPUCacheSlot> m_slots;
    int64_t m_clock = 0;
    int m_hitPercent = 0;
};

// One tile drawn on the worker pool through NRun.
class CGPUCacheTread {
public:
    struct Param {
        int x = 0;
        int y = 0;
        int level = 0;
        double scale = 1.0;
        int slot = -1;
        CMangaViewGPU* cache = nullptr;
        CMangaViewDraw* draw = nullptr;
    };
    static void Func(void* param);
};

} // namespace kiln
