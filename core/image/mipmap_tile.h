#pragma once
// Mipmaps of tiled images: seven reduced copies of a layer, selection, merged page or texture,
// each half the size of the one before, refreshed from the level above when the owner reports
// a change. CMipmapTile rounds level sizes up to even; CMipmapTile2 is the same over a 1-bit
// level 0 whose levels hold 8-bit coverage; CMipmapTileLoop (repeating textures) rounds them
// down so that every level still tiles. The owner creates the level images, points level 0 at
// its own image and releases the levels with FreeMipmap.
#include "core/base/nrect.h"
#include "core/base/parallel_lanes.h"
#include "core/image/image_tile.h"
#include "core/image/mipmap_blt.h"
#include "core/image/mipmap_size.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace kiln {

namespace mipmap_detail {

// A source pixel as a level pixel: 1-bit ink becomes full or no coverage.
template <class Pixel> Pixel LevelValue(Pixel v) {
    return v;
}
inline TBpp8 LevelValue(TBpp1 v) {
    return TBpp8{uint8_t(v.v & 1 ? 255 : 0)};
}

// Fills the 64 x 64 quarter at (64 c, 64 r) of dst with v.
template <class Tile> void FillQuarter(Tile* dst, int c, int r, typename Tile::PixelType v) {
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    fill.color = v;
    dst->Fill(&fill, 64 * c, 64 * r, 64, 64);
}

// Reduces cell (c, r) of src into its quarter of dst. With writeZeros off, zero results are
// not written (dst was emptied first).
template <class Tile, class Src> void ReduceCell(Tile* dst, const Src* src, int c, int r, bool writeZeros) {
    using Pixel = typename Tile::PixelType;
    const auto* t = src->Tile(c, r);
    typename Src::PixelType flat = src->Flat(c, r);
    if (!t || t->IsFlat(&flat)) {
        const Pixel v = LevelValue(flat);
        if (writeZeros || !(v == Pixel{})) FillQuarter(dst, c, r, v);
        return;
    }
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            const Pixel a = t->PixelGetAverage2x2NC(2 * i, 2 * j);
            if (writeZeros || !(a == Pixel{})) dst->PixelSet(64 * c + i, 64 * r + j, a);
        }
}

// The 2 x 2 reduction at (x, y) of src, read within its cell; 0 outside src.
template <class Pixel, class Src> Pixel Reduce2x2(const Src* src, int x, int y) {
    if (unsigned(x) >= unsigned(src->Width()) || unsigned(y) >= unsigned(src->Height())) return Pixel{};
    const auto* t = src->Tile(x >> 7, y >> 7);
    return t ? t->PixelGetAverage2x2(x & 127, y & 127) : LevelValue(src->Flat(x >> 7, y >> 7));
}

// Rebuilds cell (l, m) of dst from the up to four source cells under it, writing straight into
// that cell alone, so cells can be reduced on several threads at once. A tile the cell already
// has is written over rather than freed and allocated again: a level rebuilt whole would
// otherwise give back and fault in all of its memory each time. A cell whose pixels all reduce
// to zero is left flat (zero) and one with any other pixel gets a tile, zero outside the pixels
// the source covers, as when every pixel was set into an emptied level.
template <class Tile, class Src> void ReduceIntoCell(Tile* dst, const Src* src, int l, int m) {
    using Pixel = typename Tile::PixelType;
    static_assert(!Tile::kOneBit, "levels hold 8- or 32-bit pixels");
    struct TQuarter {
        const typename Src::TileType* tile;
        Pixel value;
        int w, h; // the quarter's pixels inside dst, none for a cell outside src
    };
    TQuarter quarters[4] = {
        {nullptr, {}, 0, 0}, {nullptr, {}, 0, 0}, {nullptr, {}, 0, 0}, {nullptr, {}, 0, 0}};
    bool mayHoldInk = false;
    for (int q = 0; q < 4; ++q) {
        const int c = 2 * l + (q & 1), r = 2 * m + (q >> 1);
        if (!src->CellInGrid(c, r)) continue;
        const auto* t = src->Tile(c, r);
        typename Src::PixelType flat = src->Flat(c, r);
        const bool uniform = !t || t->IsFlat(&flat);
        const int w = std::max(0, std::min(64, dst->Width() - 64 * c)),
                  h = std::max(0, std::min(64, dst->Height() - 64 * r));
        quarters[q] = {uniform ? nullptr : t, LevelValue(flat), w, h};
        mayHoldInk = mayHoldInk || !uniform || !(quarters[q].value == Pixel{});
    }
    auto* tile = mayHoldInk ? dst->Tile(l, m) : nullptr;
    if (mayHoldInk && !tile && !(tile = Tile::NewTile())) mayHoldInk = false;
    bool ink = false;
    for (int q = 0; mayHoldInk && q < 4; ++q) {
        const TQuarter& part = quarters[q];
        for (int j = 0; j < 64; ++j) {
            Pixel* row =
                reinterpret_cast<Pixel*>(tile->pixels + size_t(64 * (q >> 1) + j) * Tile::kChunkBytes) +
                64 * (q & 1);
            if constexpr (std::is_same_v<Pixel, TBpp32> && std::is_same_v<typename Src::PixelType, TBpp32>) {
                if (part.tile && j < part.h) {
                    constexpr size_t stride = Src::kSide;
                    const auto* top =
                        reinterpret_cast<const TBpp32*>(part.tile->pixels) + 2 * size_t(j) * stride;
                    ReduceRow2x2(row, top, top + stride, part.w);
                    std::fill(row + part.w, row + 64, Pixel{});
                    ink = ink || std::any_of(row, row + part.w, [](Pixel p) { return !(p == Pixel{}); });
                    continue;
                }
            }
            for (int i = 0; i < 64; ++i) {
                const Pixel a = i >= part.w || j >= part.h ? Pixel{}
                                : part.tile                ? part.tile->PixelGetAverage2x2NC(2 * i, 2 * j)
                                                           : part.value;
                ink = ink || !(a == Pixel{});
                row[i] = a;
            }
        }
    }
    if (ink) {
        dst->AdoptTile(l, m, tile);
        return;
    }
    if (tile && tile != dst->Tile(l, m)) delete tile;
    dst->SetFlat(l, m, dst->DefaultValue());
}

// Rebuilds all of dst from src, the level above, its cells shared out over the worker pool.
template <class Tile, class Src> void ReduceLevel(Tile* dst, const Src* src) {
    if (!dst || !src) return;
    const size_t cols = size_t(dst->Cols());
    // A level of a few cells (a small picture's, or the last levels of a page) is done here.
    RunLanes(
        cols * size_t(dst->Rows()),
        [&](size_t i, int) { ReduceIntoCell(dst, src, int(i % cols), int(i / cols)); }, kParallelBatchSize);
}

// Rebuilds the cells of dst under the cells of src flagged in changed (one flag per cell of src,
// in rows), as ReduceLevel rebuilds every cell; returns the flags of the cells of dst rebuilt.
template <class Tile, class Src>
std::vector<uint8_t> ReduceCells(Tile* dst, const Src* src, const std::vector<uint8_t>& changed) {
    std::vector<uint8_t> rebuilt(size_t(dst->Cols()) * size_t(dst->Rows()), 0);
    std::vector<size_t> cells;
    for (int r = 0; r < src->Rows(); ++r)
        for (int c = 0; c < src->Cols(); ++c) {
            const size_t cell = size_t(r / 2) * size_t(dst->Cols()) + size_t(c / 2);
            if (changed[size_t(r) * size_t(src->Cols()) + size_t(c)] && dst->CellInGrid(c / 2, r / 2) &&
                !rebuilt[cell]) {
                rebuilt[cell] = 1;
                cells.push_back(cell);
            }
        }
    const size_t cols = size_t(dst->Cols());
    RunLanes(
        cells.size(),
        [&](size_t i, int) { ReduceIntoCell(dst, src, int(cells[i] % cols), int(cells[i] / cols)); },
        kParallelBatchSize);
    return rebuilt;
}

// Rebuilds the part of dst under the rectangle (x, y, w, h) of src, in src pixels.
template <class Tile, class Src> void ReduceRect(Tile* dst, const Src* src, int x, int y, int w, int h) {
    if (!dst || !src) return;
    TClipFillInfo box{x, y, w, h};
    if (!ClipFillInfo(TClipSize{src->Width(), src->Height()}, box)) return;
    box.w = std::max(box.w, 2);
    box.h = std::max(box.h, 2);
    if (box.w + box.h <= 255) {
        for (int sy = box.y; sy < box.y + box.h; sy += 2)
            for (int sx = box.x; sx < box.x + box.w; sx += 2)
                dst->PixelSet(sx / 2, sy / 2, Reduce2x2<typename Tile::PixelType>(src, sx, sy));
        return;
    }
    NRECT cells(box.x, box.y, box.w, box.h);
    cells.Align(128);
    cells.Div(128);
    for (int r = cells.y; r < cells.Bottom(); ++r)
        for (int c = cells.x; c < cells.Right(); ++c)
            if (src->CellInGrid(c, r)) ReduceCell(dst, src, c, r, true);
}

template <class Tile> void ResizeLevels(Tile* const* level, int width, int height, int (*size)(int, int)) {
    for (int i = 1; i <= kMipmapLevels; ++i)
        if (level[i]) level[i]->Resize(size(width, i), size(height, i));
}

// Empties levels 1..N, keeping their sizes.
template <class Tile, int K> void ClearLevels(Tile* (&level)[K]) {
    for (int i = 1; i < K; ++i)
        if (level[i]) level[i]->Clear();
}

// Frees and deletes levels 1..N; level 0 belongs to the owner.
template <class Tile, int K> void FreeLevels(Tile* (&level)[K]) {
    for (int i = 1; i < K; ++i) {
        if (!level[i]) continue;
        level[i]->Free();
        delete level[i];
        level[i] = nullptr;
    }
}

// Where level 0 lives: entry 0 of the level array when it has the levels' type, else a
// pointer of its own (entry 0 then stays null).
template <class Base, class Tile, int N> struct TMipmapLevels {
    Base* m_base = nullptr;
    Tile* m_level[N + 1] = {};
    Base* Level0() const { return m_base; }
    void SetLevel0(Base* img) { m_base = img; }
};
template <class Tile, int N> struct TMipmapLevels<Tile, Tile, N> {
    Tile* m_level[N + 1] = {};
    Tile* Level0() const { return m_level[0]; }
    void SetLevel0(Tile* img) { m_level[0] = img; }
};

} // namespace mipmap_detail

// Levels 1..N of type Tile over a level 0 of type Base (the owner's image, not owned).
template <class Tile, int N, class Base = Tile>
class CMipmapTile : public mipmap_detail::TMipmapLevels<Base, Tile, N> {
public:
    using Pixel = typename Tile::PixelType;
    using LevelTile = Tile;
    using BaseTile = Base;
    using mipmap_detail::TMipmapLevels<Base, Tile, N>::m_level;
    using mipmap_detail::TMipmapLevels<Base, Tile, N>::Level0;

    bool Resize() {
        if (Level0())
            mipmap_detail::ResizeLevels(m_level, Level0()->Width(), Level0()->Height(), &MipmapTileSize);
        return true;
    }
    void Clear() {
        if (Level0()) mipmap_detail::ClearLevels(m_level);
    }
    void Fill(Pixel v) {
        if (!Level0()) return;
        for (int i = 1; i <= N; ++i)
            if (m_level[i]) m_level[i]->Fill(v);
    }
    void FreeMipmap() { mipmap_detail::FreeLevels(m_level); }

    // Rebuilds all of dst from src, the level above.
    static void CreateMipmap(Tile* dst, Tile* src) { mipmap_detail::ReduceLevel(dst, src); }
    // Rebuilds the part of dst under the rectangle (x, y, w, h) of src, in src pixels.
    static void CreateMipmap(Tile* dst, Tile* src, int x, int y, int w, int h) {
        mipmap_detail::ReduceRect(dst, src, x, y, w, h);
    }
    // Level 1 from level 0, whole or for a rectangle (the same as CreateMipmap when both have
    // one type; from the bits of a 1-bit level 0, coverage 0, 64, 128, 192 or 255).
    static void CreateMipmapFirst(Tile* dst, Base* src) { mipmap_detail::ReduceLevel(dst, src); }
    static void CreateMipmapFirst(Tile* dst, Base* src, int x, int y, int w, int h) {
        mipmap_detail::ReduceRect(dst, src, x, y, w, h);
    }

    // Refreshes levels 1..n for a changed rectangle of level 0; false when level 0 is not set
    // or the rectangle misses it.
    bool Update(int x, int y, int w, int h, int n) {
        if (!Level0()) return false;
        TClipFillInfo box{x, y, w, h};
        if (!ClipFillInfo(TClipSize{Level0()->Width(), Level0()->Height()}, box)) return false;
        for (int i = 0; i < n && i < N; ++i) {
            NRECT rect(box.x, box.y, box.w, box.h);
            rect.Align(2 << i);
            rect.Div(1 << i);
            if (i == 0)
                CreateMipmapFirst(m_level[1], Level0(), rect.x, rect.y, rect.width, rect.height);
            else
                CreateMipmap(m_level[i + 1], m_level[i], rect.x, rect.y, rect.width, rect.height);
        }
        return true;
    }
    // Rebuilds level i + 1 whole from level i; false when level 0 is not set.
    bool Update(int i) {
        if (!Level0()) return false;
        if (i == 0)
            CreateMipmapFirst(m_level[1], Level0());
        else if (i > 0 && i < N)
            CreateMipmap(m_level[i + 1], m_level[i]);
        return true;
    }
    // Rebuilds, on every level, the cells under the cells of level 0 flagged in changed (one flag
    // per cell, in rows), as Update rebuilds them all; the other cells are kept. False when
    // level 0 is not set or changed does not flag its cells.
    bool UpdateCells(std::vector<uint8_t> changed) {
        if (!Level0() || !m_level[1] || changed.size() != size_t(Level0()->Cols()) * size_t(Level0()->Rows()))
            return false;
        changed = mipmap_detail::ReduceCells(m_level[1], Level0(), changed);
        for (int i = 1; i < N && m_level[i] && m_level[i + 1]; ++i)
            changed = mipmap_detail::ReduceCells(m_level[i + 1], m_level[i], changed);
        return true;
    }
    // Rebuilds every level whole; false when level 0 is not set.
    bool Update() {
        if (!Level0()) return false;
        for (int i = 0; i < N; ++i) Update(i);
        return true;
    }

    // Returns uniform tiles of the changed area of every level to flat values.
    void Optimize(int x, int y, int w, int h) {
        for (int j = 1; j <= N; ++j) {
            if (!m_level[j]) continue;
            NRECT rect(x, y, w, h);
            rect.Align(1 << j);
            rect.Div(1 << j);
            m_level[j]->Optimize(&rect);
        }
    }

    void Copy(const CMipmapTile& other) {
        for (int i = 1; i <= N; ++i)
            if (m_level[i] && other.m_level[i]) m_level[i]->Copy(*other.m_level[i]);
    }
};

// The mipmap of 1-bit layers: a 1-bit level 0 with 8-bit coverage levels.
template <class Tile1, class Tile8, int N> using CMipmapTile2 = CMipmapTile<Tile8, N, Tile1>;

template <class Tile, int N> class CMipmapTileLoop : public mipmap_detail::TMipmapLevels<Tile, Tile, N> {
public:
    using Pixel = typename Tile::PixelType;
    using mipmap_detail::TMipmapLevels<Tile, Tile, N>::m_level;

    bool Resize() {
        if (m_level[0])
            mipmap_detail::ResizeLevels(m_level, m_level[0]->Width(), m_level[0]->Height(), &MipmapLoopSize);
        return true;
    }
    void Clear() {
        if (m_level[0]) mipmap_detail::ClearLevels(m_level);
    }
    void FreeMipmap() { mipmap_detail::FreeLevels(m_level); }
    static void CreateMipmap(Tile* dst, Tile* src) { mipmap_detail::ReduceLevel(dst, src); }
};

// Fast refresh of every level for a changed rectangle of level 0, cell by cell (after every
// brush segment of 32- and 8-bit layers).
void UpdateMipmapFast(CMipmapTile<CImageTile32, kMipmapLevels>& m, int x, int y, int w, int h);
void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, int x, int y, int w, int h);
// The same for several changed rectangles at once, which may overlap.
void UpdateMipmapFast(CMipmapTile<CImageTile32, kMipmapLevels>& m, const std::vector<NRECT>& rects);
void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, const std::vector<NRECT>& rects);
// Full rebuilds: every level resized, then built from the one above cell by cell.
void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m);
void UpdateMipmapFast(CMipmapTileLoop<CImageTile8, kMipmapLevels>& m);
void UpdateMipmapFast(CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>& m);

} // namespace kiln
