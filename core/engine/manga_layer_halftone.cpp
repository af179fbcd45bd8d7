/*
 * Screens the grey values of an 8-bit layer into 1-bit dots: img8 stays the source, img1 receives
 * the result and mip1 is rebuilt from it. Choosing a tone only prepares the pattern cells; the
 * dots appear when an UpdateHalftone call runs. Those calls cut the area into 128-pixel cells,
 * allocate the target tiles on the calling thread and pass one job per cell left to screen to the
 * parallel runner. Each job finds its pattern position from its own column, row and the layer
 * offset, so the order in which tiles run does not matter.
 */
#include "core/base/parallel.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_cells.h"

#include <algorithm>

namespace kiln {

// One tile job of the parallel tone rebuild.
struct CUpdateHalftoneThread {
    struct Param {
        const CHalftoneCells* cells;
        CImageTile1* dst;
        // Null where the source cell is uniform.
        const CImage8* src;
        TBpp8 flat;
        int col, row;
        // The layer offset the pattern is anchored by.
        int ox, oy;
    };
    static void Func(void* param) {
        int slot, batchSize, sequence;
        const auto* job = static_cast<const Param*>(GetParallelFuncParam(param, slot, batchSize, sequence));
        CMangaLayer::UpdateHalftone_Tile(*job->cells, *job->dst, job->src, job->flat, job->col, job->row,
                                         job->ox, job->oy);
    }
};

// Fewer than 5 lines are raised to 5, so 3 is stored as 5. Both settings are kept even while there
// is no pattern object. No dots are drawn here; UpdateHalftone has to follow.
void CMangaLayer::SetHalftone(THalftoneType halftoneType, int lines, bool build) {
    if (type != Layer8bpp) return;
    prop.halftoneType = halftoneType;
    prop.halftoneLine = std::max(lines, 5);
    if (!halftone) return;
    if (halftoneType == HalftoneNone) {
        halftone->Clear();
        return;
    }
    halftone->Create(halftoneType, prop.halftoneLine, PageDpi());
    if (build) {
        img1.Resize(img8.Width(), img8.Height());
        mip1.Resize();
    }
}

// For a toned layer this reads the page resolution again and sizes img1 to img8.
void CMangaLayer::SetHalftone() {
    SetHalftone(prop.halftoneType, prop.halftoneLine, true);
}

bool CMangaLayer::Toned() const {
    return type == Layer8bpp && prop.halftoneType != HalftoneNone && halftone;
}

void CMangaLayer::UpdateHalftone() {
    if (type != Layer8bpp) return;
    // The old dots go first, so a layer whose tone was switched off ends up without them.
    img1.Clear();
    mip1.Clear();
    if (!Toned()) return;
    const NRECT r = img8.AllocatedRect();
    if (r.IsNull()) return;
    UpdateHalftone(*halftone, img1, img8, r.x, r.y, r.width, r.height, prop.ofsx, prop.ofsy);
    mip1.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
}

void CMangaLayer::UpdateHalftone(int x, int y, int w, int h) {
    if (!Toned()) return;
    UpdateHalftone(*halftone, img1, img8, x, y, w, h, prop.ofsx, prop.ofsy);
    mip1.Update(x, y, w, h, kMipmapLevels);
}

void CMangaLayer::UpdateHalftone(const CHalftoneCells& cells, CImageTile1& dst, const CImageTile8& src, int x,
                                 int y, int w, int h, int ox, int oy) {
    NRECT r(x, y, w, h);
    r.GetAnd(r, NRECT(0, 0, dst.Width(), dst.Height()));
    if (r.IsNull()) return;
    r.Align(128);
    r.Div(128);
    std::vector<CUpdateHalftoneThread::Param> jobs;
    jobs.reserve(size_t(r.width) * size_t(r.height));
    for (int row = r.y; row < r.Bottom(); ++row) {
        for (int col = r.x; col < r.Right(); ++col) {
            const CImage8* tile = src.Tile(col, row);
            const TBpp8 flat = src.Flat(col, row);
            // Uniform paper has no dots: the cell is dropped instead of screened.
            if (!tile && flat.v == 0) {
                ResetCell(dst, col, row);
                continue;
            }
            // Every destination tile exists before the workers start, so none of them allocates.
            if (dst.TileAlloc(col, row)) jobs.push_back({&cells, &dst, tile, flat, col, row, ox, oy});
        }
    }
    // Pointers into jobs are taken only after the last push_back, since a growing vector moves its
    // elements. jobs is local, so NRun must not return before the last job is done.
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (CUpdateHalftoneThread::Param& job : jobs) items.push_back(&job);
    NRun(&CUpdateHalftoneThread::Func, items, nullptr);
}

void CMangaLayer::UpdateHalftone_Tile(const CHalftoneCells& cells, CImageTile1& dst, const CImage8* srcTile,
                                      TBpp8 flat, int col, int row, int ox, int oy) {
    CImage1* tile = dst.Tile(col, row);
    if (!tile) return;
    int px, py;
    GetHalftoneOffset(cells, ox, oy, &px, &py);
    cells.ScreenTile(*tile, srcTile, flat, col * 128 + px, row * 128 + py);
}

void CMangaLayer::GetHalftoneOffset(const CHalftoneCells& cells, int x, int y, int* ox, int* oy) {
    const int doubled = cells.Type() == HalftoneCircle ? 2 : 1;
    // The phase that puts pattern position and page position on one grid for a layer whose
    // tile grid starts left of or above the page.
    auto phase = [](int offset, int period) {
        // Offset -128 with period 10 leaves rest 8 and phase 2: store pixel 128, which is page
        // pixel 0, then gets pattern position 130, a multiple of 10.
        if (offset >= 0 || period <= 0) return 0;
        const int rest = int((-int64_t{offset}) % period);
        return rest == 0 ? 0 : period - rest;
    };
    *ox = phase(x, cells.CellWidth() * doubled);
    *oy = phase(y, cells.CellHeight() * doubled);
}

} // namespace kiln
