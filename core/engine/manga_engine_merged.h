#pragma once
// The page's merged image and dirty-rectangle accumulator. Views report every changed page
// rectangle with AddDirty; the navigator reads and resets the union through DirtyRect. When
// enabled, the page is also kept composited in 128 x 128 tiles with mipmaps and an up-to-date
// flag per tile, rebuilt tile by tile on request, so a view can draw from it while MergedReady
// holds. It starts disabled; only the developer timing runs switch it on. A tile that cannot
// be allocated stays out of date, so it is tried again instead of passing for transparent.
#include "core/base/nrect.h"
#include "core/engine/owned_mipmap.h"
#include "core/engine/raster_plan.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CMangaEngine;

class CMangaEngineMerged {
public:
    explicit CMangaEngineMerged(CMangaEngine* page) : m_page(page) {}
    CMangaEngineMerged(const CMangaEngineMerged&) = delete;
    CMangaEngineMerged& operator=(const CMangaEngineMerged&) = delete;

    // Sizes the merged image to the page, empty, every tile out of date.
    void OnResize(int w, int h);
    // The whole page changed: every tile out of date, enabled or not.
    void AddDirty();
    void AddDirty(int x, int y, int w, int h) { AddDirty(x, y, w, h, true); }
    // Grows the dirty rectangle and, when enabled, puts the tiles under it out of date; with
    // build and autoBuild the out-of-date tiles are rebuilt at once.
    void AddDirty(int x, int y, int w, int h, bool build);
    // The union reported since the last reset; the reader may reset it.
    NRECT* DirtyRect() { return &dirty; }
    // When enabled, the tiles the rectangle touches go out of date.
    void UpdateMerged(int x, int y, int w, int h);
    void UpdateMerged();
    // Enabled and every tile up to date.
    bool MergedReady() const;
    // Rebuilds one tile, enabled or not.
    void BuildMerged(int col, int row);
    // One step of an incremental rebuild: builds the next out-of-date tile of the current
    // round and answers false, or ends the round (true, *percent 100) when none is left after
    // the last tile built. Tiles put out of date behind the round's position wait for the next.
    bool BuildMerged(int* percent);
    // One round over every out-of-date tile; a tile that cannot be built stays out of date.
    void BuildMergedAll();
    // Bytes of the allocated tiles of the merged image and of its levels.
    uint64_t Size() const;
    bool TileUpToDate(int col, int row) const;

    // Union of the rectangles reported since the last reset; null at creation.
    NRECT dirty;
    bool enabled = false;
    // Rebuild at once whenever a rectangle is reported.
    bool autoBuild = false;
    // The composited page, straight alpha on transparent.
    CImageTile32 merged;
    CLayerMipmap32 mipmap{&merged};
    // One flag per tile of merged, column + row x columns.
    std::vector<bool> upToDate;

private:
    // The first out-of-date tile at or after index first; -1 when none.
    int StaleFrom(size_t first) const;
    void BuildTile(int col, int row, const CRasterPlan& plan);

    CMangaEngine* m_page;
    // Where the running round of BuildMerged(int*) goes on.
    size_t m_roundNext = 0;
};

} // namespace kiln
