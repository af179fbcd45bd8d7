#pragma once
// The tile split the directional blurs share (motion and radial): one work item per 128 x 128
// destination tile that has source content within a margin of cells, run over the worker pool;
// each worker computes every pixel of its tile from the unchanged source and mixes it with the
// source pixel by the selection mask. Every output tile is had before any pixel changes, so a
// tile that cannot be allocated leaves the image as it was and the blur answers false.
#include "core/base/parallel.h"
#include "core/filters/filter_info.h"
#include "core/filters/mask_mix.h"
#include "core/image/image_tile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiln::directional_blur {

// The source pixel at (x, y) inside the image, from its tile or its cell's flat value.
template <class Tile> typename Tile::PixelType SourceAt(const Tile& src, int x, int y) {
    const auto* tile = src.Tile(x / kLayerTileSide, y / kLayerTileSide);
    if (!tile) return src.Flat(x / kLayerTileSide, y / kLayerTileSide);
    return reinterpret_cast<const typename Tile::PixelType*>(
        tile->pixels)[(y % kLayerTileSide) * kLayerTileSide + x % kLayerTileSide];
}

// One tile's work: its cell and where its pixels go (a tile-sized plain image).
template <class Tile> struct TTileWork {
    int col, row;
    typename Tile::TileType* out;
};

// What a worker of a blur gets: the shared job and its tile.
template <class Job, class Tile> struct TTileItem {
    const Job* job;
    TTileWork<Tile> work;
};

// The tiles of the info's range (GetFilterRange) inside the grid that have, within margin cells
// around them, a cell with a tile or a flat value other than the default; row by row.
template <class Tile>
std::vector<TTileWork<Tile>> PlanTiles(const CFilterInfo& info, const Tile& src, int margin) {
    int tx, ty, cols, rows;
    GetFilterRange(info.rect, &tx, &ty, &cols, &rows);
    std::vector<TTileWork<Tile>> plan;
    for (int row = ty; row < ty + rows; ++row)
        for (int col = tx; col < tx + cols; ++col) {
            if (!src.CellInGrid(col, row)) continue;
            bool content = false;
            for (int r = row - margin; r <= row + margin && !content; ++r)
                for (int c = col - margin; c <= col + margin && !content; ++c)
                    content =
                        src.CellInGrid(c, r) && (src.Tile(c, r) || src.Flat(c, r) != src.DefaultValue());
            if (content) plan.push_back({col, row, nullptr});
        }
    return plan;
}

// Writes row j of a tile, as far as it lies inside the source: the blurred values mixed by the
// mask with the source pixels.
template <class Tile>
void StoreRow(const CFilterInfo& info, const Tile& src, const TTileWork<Tile>& work, int j,
              const typename Tile::PixelType* blurred) {
    using Pixel = typename Tile::PixelType;
    const int x0 = work.col * kLayerTileSide, y = work.row * kLayerTileSide + j;
    const int w = std::min(kLayerTileSide, src.Width() - x0);
    Pixel* out = reinterpret_cast<Pixel*>(work.out->pixels) + j * kLayerTileSide;
    if (!info.mask) {
        std::copy(blurred, blurred + w, out);
        return;
    }
    for (int i = 0; i < w; ++i) {
        const int x = x0 + i;
        out[i] =
            MixByMask(blurred[i], SourceAt(src, x, y), info.mask->PixelGet(x + info.ofsX, y + info.ofsY).v);
    }
}

// Runs worker over the planned tiles (items of TTileItem<Job, Tile>) with the info's callback.
template <class Job, class Tile>
void RunTiles(const CFilterInfo& info, const Job& job, const std::vector<TTileWork<Tile>>& plan,
              TParallelFunc worker) {
    std::vector<TTileItem<Job, Tile>> items;
    items.reserve(plan.size());
    for (const TTileWork<Tile>& work : plan) items.push_back({&job, work});
    std::vector<void*> pointers;
    pointers.reserve(items.size());
    for (auto& item : items) pointers.push_back(&item);
    NRun(worker, pointers, info.callback);
}

// The source-to-destination form: dst (the source's size) gets its planned tiles; false, with
// no pixel changed, when one cannot be allocated.
template <class Job, class Tile>
bool BlurInto(const CFilterInfo& info, const Tile& src, Tile& dst, int margin, const Job& job,
              TParallelFunc worker) {
    if (dst.Width() != src.Width() || dst.Height() != src.Height()) return false;
    std::vector<TTileWork<Tile>> plan = PlanTiles(info, src, margin);
    for (TTileWork<Tile>& work : plan)
        if (!(work.out = dst.TileAlloc(work.col, work.row))) return false;
    RunTiles(info, job, plan, worker);
    return true;
}

// The in-place form: the planned tiles are built aside as copies of the image's cells and take
// their places once all are computed, so every pixel is computed from the picture as it was.
// False, with the image as it was, when a copy cannot be had.
template <class Job, class Tile>
bool BlurInPlace(const CFilterInfo& info, Tile& image, int margin, const Job& job, TParallelFunc worker) {
    std::vector<TTileWork<Tile>> plan = PlanTiles(info, image, margin);
    if (plan.empty()) return true;
    Tile aside;
    if (!aside.Resize(image.Width(), image.Height())) return false;
    for (TTileWork<Tile>& work : plan)
        if (!aside.CopyTile(work.col, work.row, image) || !(work.out = aside.TileAlloc(work.col, work.row)))
            return false;
    RunTiles(info, job, plan, worker);
    for (const TTileWork<Tile>& work : plan)
        image.AdoptTile(work.col, work.row, aside.ReleaseTile(work.col, work.row));
    return true;
}

} // namespace kiln::directional_blur
