/*
 * Keeps a composited copy of the page in tiles and tracks which of them are stale. A reported
 * rectangle grows the dirty union and clears the flags of the tiles under it; a build then
 * rasterizes each stale tile through the page's rasterPart, stores it in merged, sets its flag and
 * refreshes the mipmap there. Building runs either one tile per call, with m_roundNext holding the
 * place between calls, or in one sweep. OnResize must come first, since it sizes the flags to the
 * grid.
 */
#include "core/engine/manga_engine_merged.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/tile_count.h"
#include "core/image/blt_rect.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kOutline = Bpp32(0xff008000);

// What the merged image shows: drafts included, vector layers as on screen, on transparent.
CRasterizeOption MergedOption() {
    CRasterizeOption option;
    option.background = TBpp32{};
    option.draft = true;
    option.screen = true;
    return option;
}

// The tile's frame, a thin half-transparent green line on each edge.
void OutlineTile(CImage32& tile) {
    const int right = std::max(tile.width - 1, 1), bottom = std::max(tile.height - 1, 1);
    tile.DrawXLine(0, right, 0, kOutline, 128);
    tile.DrawXLine(0, right, bottom, kOutline, 128);
    // The vertical lines leave out the first and last row, so the half-transparent corners are not
    // blended twice.
    tile.DrawYLine(0, 1, bottom - 1, kOutline, 128);
    tile.DrawYLine(right, 1, bottom - 1, kOutline, 128);
}

} // namespace

void CMangaEngineMerged::OnResize(int w, int h) {
    merged.Resize(w, h);
    mipmap.Resize();
    // The flag count comes from the grid merged has after its Resize, so this has to follow it.
    upToDate.assign(size_t(merged.Cols()) * size_t(merged.Rows()), false);
    // A position kept from the old grid could skip tiles of the new one.
    m_roundNext = 0;
}

void CMangaEngineMerged::AddDirty() {
    dirty.Add(NRECT(0, 0, m_page->width, m_page->height));
    UpdateMerged();
    if (autoBuild) BuildMergedAll();
}

void CMangaEngineMerged::AddDirty(int x, int y, int w, int h, bool build) {
    dirty.Add(NRECT(x, y, w, h));
    UpdateMerged(x, y, w, h);
    if (build && autoBuild) BuildMergedAll();
}

void CMangaEngineMerged::UpdateMerged(int x, int y, int w, int h) {
    if (!enabled) return;
    NRECT cells(x, y, w, h);
    // Pixels become whole cells: with 128-pixel tiles, x 100 and width 60 reach from 100 to 160
    // and so touch columns 0 and 1.
    cells.Align(kLayerTileSide);
    cells.Div(kLayerTileSide);
    // Clamping to the grid keeps the flag index in range; a rectangle wholly outside leaves the
    // loops empty.
    const int64_t left = std::max<int64_t>(cells.x, 0),
                  right = std::min<int64_t>(cells.Right(), merged.Cols());
    const int64_t top = std::max<int64_t>(cells.y, 0),
                  bottom = std::min<int64_t>(cells.Bottom(), merged.Rows());
    for (int64_t row = top; row < bottom; ++row)
        for (int64_t col = left; col < right; ++col) upToDate[size_t(row * merged.Cols() + col)] = false;
}

void CMangaEngineMerged::UpdateMerged() {
    std::fill(upToDate.begin(), upToDate.end(), false);
}

bool CMangaEngineMerged::MergedReady() const {
    return enabled && std::all_of(upToDate.begin(), upToDate.end(), [](bool ready) { return ready; });
}

bool CMangaEngineMerged::TileUpToDate(int col, int row) const {
    // The grid test has to come first, as it guards the flag lookup.
    return merged.CellInGrid(col, row) && upToDate[size_t(row) * size_t(merged.Cols()) + size_t(col)];
}

void CMangaEngineMerged::BuildMerged(int col, int row) {
    const CRasterizeOption option = MergedOption();
    BuildTile(col, row, CRasterPlan(*m_page, option));
}

void CMangaEngineMerged::BuildTile(int col, int row, const CRasterPlan& plan) {
    if (!merged.CellInGrid(col, row)) return;
    const size_t index = size_t(row) * size_t(merged.Cols()) + size_t(col);
    // The tile is emptied and marked stale before any step that can fail, so each early return
    // below leaves it to be tried again.
    merged.SetFlat(col, row, merged.DefaultValue());
    upToDate[index] = false;
    CImage32 image;
    if (!image.Resize(kLayerTileSide, kLayerTileSide)) return;
    if (!m_page->rasterPart->RasterizeWindow(plan, &image, row, -kLayerTileSide * col, -1)) return;
    // With a null image the tile stays flat at the default value and still counts as built.
    if (!image.IsNull()) {
        CImage32* tile = merged.TileAllocNC(col, row);
        if (!tile) return;
        CBltInfo<TBpp32> info;
        info.op = BltOr;
        tile->Blt(&info, 0, 0, &image);
        OutlineTile(*tile);
    }
    upToDate[index] = true;
    mipmap.Update(kLayerTileSide * col, kLayerTileSide * row, kLayerTileSide, kLayerTileSide, kMipmapLevels);
}

int CMangaEngineMerged::StaleFrom(size_t first) const {
    for (size_t i = first; i < upToDate.size(); ++i)
        if (!upToDate[i]) return int(i);
    return -1;
}

bool CMangaEngineMerged::BuildMerged(int* percent) {
    *percent = 100;
    if (!enabled) return true;
    // Tiles already up to date are skipped, so a call costs at most one build.
    const int index = StaleFrom(m_roundNext);
    if (index < 0) {
        m_roundNext = 0;
        m_page->rasterPart->ReleaseSlotBuffers();
        return true;
    }
    // Flags run row by row: with 3 columns, index 7 is column 1, row 2.
    BuildMerged(index % merged.Cols(), index / merged.Cols());
    // The position moves on even if the build failed, so one failing tile cannot stall the round.
    m_roundNext = size_t(index) + 1;
    *percent = int(float(index) / float(upToDate.size()) * 100.0f);
    return false;
}

void CMangaEngineMerged::BuildMergedAll() {
    const CRasterizeOption option = MergedOption();
    // One plan serves the whole sweep, where BuildMerged(col, row) makes one for each tile.
    const CRasterPlan plan(*m_page, option);
    // The search resumes after the tile just tried; starting from 0 again would loop forever on a
    // tile that cannot be built.
    for (int index = StaleFrom(0); enabled && index >= 0; index = StaleFrom(size_t(index) + 1))
        BuildTile(index % merged.Cols(), index / merged.Cols(), plan);
    m_page->rasterPart->ReleaseSlotBuffers();
}

uint64_t CMangaEngineMerged::Size() const {
    return AllocatedTileBytes(merged) + MipmapTileBytes(mipmap);
}

} // namespace kiln
