#pragma once
// The composite of the layers under a stroke's layer, kept between the stroke's repaints. While
// a pen inks one layer nothing else on the page changes, so what the layers below it give does
// not either: each repaint copies it from here and composites only the inked layer and what
// lies above, instead of the whole stack. It is kept in level pixels, in square tiles made the
// first time a repaint reaches them, and serves only while its key (the level, the structure and
// blending of the layers below, the page's background) stays the same; the view drops it at any
// repaint that is not a stroke's own.
//
// Exact by construction: the kept part ends at a step where nothing is pending (no folder buffer
// or clipping group spans it), so compositing the rest over the kept pixels gives what the whole
// loop gives.
#include "core/base/nrect.h"
#include "core/engine/raster_plan.h"
#include "core/image/image32.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;

class CStrokeUnder {
public:
    static constexpr int kTile = 32;
    // Past this many bytes of tiles everything kept is dropped and started again.
    static constexpr uint64_t kBudget = uint64_t(64) << 20;

    // What the layers below a step show by, one record per step.
    struct TStepKey {
        const CMangaLayer* layer = nullptr;
        bool skip = false, draws = false;
        int target = -1, groupBase = -1, mergeBase = -1;
        TRasterRole role = RolePlain;
        TBltType op{}, op32{}, mergeOp{};
        uint8_t opacity = 0;
        TBpp32 paint{};
        int type = 0, halftone = 0, ofsX = 0, ofsY = 0, textX = 0, textY = 0;
        double movingX = 0, movingY = 0;
        bool operator==(const TStepKey&) const = default;
    };
    struct TKey {
        const CMangaEngine* page = nullptr;
        int level = -1;
        bool skipVector = false;
        TBpp32 background{};
        std::vector<TStepKey> steps;
        bool operator==(const TKey&) const = default;
    };

    // The highest step at or below active before which no folder buffer and no clipping group is
    // open, so that the steps from it on can be composited over the kept result of those before;
    // 0 when there is none above the first.
    static int Cut(const CRasterPlan& plan, int active);
    // The key of the steps before cut.
    static TKey KeyOf(const CMangaEngine& page, const CRasterPlan& plan, int cut, int level, bool skipVector);

    // Makes the kept image the one of key over a page of levelWidth x levelHeight level pixels:
    // what was kept under another key is dropped.
    void Use(TKey key, int levelWidth, int levelHeight);
    // The steps of the key end here; 0 before Use.
    int CutStep() const { return int(m_key.steps.size()); }
    // Makes every tile under area (level pixels) and marks it as what the repaints read: draw
    // composites the kept steps into an image of a run of missing tiles whose level rectangle it
    // gets. False, nothing marked, for an area off the tile grid.
    bool Fill(const NRECT& area, const std::function<void(CImage32&, const NRECT&)>& draw);
    // The kept pixels of the filled area into dst, whose pixel (0, 0) is level pixel (-ox, -oy);
    // dst keeps what it holds elsewhere.
    void CopyInto(CImage32& dst, int ox, int oy) const;
    void Drop();
    uint64_t Size() const { return m_bytes; }

private:
    CImage32* Tile(int col, int row) const {
        return m_tiles[size_t(row) * size_t(m_cols) + size_t(col)].get();
    }

    TKey m_key;
    int m_cols = 0, m_rows = 0;
    std::vector<std::unique_ptr<CImage32>> m_tiles;
    uint64_t m_bytes = 0;
    // The area of the last Fill.
    NRECT m_area;
};

} // namespace kiln
