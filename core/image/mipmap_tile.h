#pragma once
// Mipmaps of tiled images: seven reduced copies of a layer, selection, merged page or texture,
// each half the size of the one before, refreshed from the level above when the owner reports
// a change. CMipmapTile rounds level sizes up to even; CMipmapTileLoop (repeating textures)
// rounds them down so that every level still tiles. The owner creates the level images,
// points level 0 at its own image and releases the levels with FreeMipmap.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"
#include "core/image/mipmap_size.h"

namespace kiln {

namespace mipmap_detail {

// Fills the 64 x 64 quarter at (64 c, 64 r) of dst with v.
template <class Tile> void FillQuarter(Tile* dst, int c, int r, typename Tile::PixelType v) {
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    fill.color = v;
    dst->Fill(&fill, 64 * c, 64 * r, 64, 64);
}

// Reduces cell (c, r) of src into its quarter of dst. With writeZeros off, zero results are
// not written (dst was emptied first).
template <class Tile> void ReduceCell(Tile* dst, Tile* src, int c, int r, bool writeZeros) {
    using Pixel = typename Tile::PixelType;
    const auto* t = src->Tile(c, r);
    Pixel v{};
    if (!t || t->IsFlat(&v)) {
        if (!t) v = src->Flat(c, r);
        if (writeZeros || !(v == Pixel{})) FillQuarter(dst, c, r, v);
        return;
    }
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            const Pixel a = t->PixelGetAverage2x2NC(2 * i, 2 * j);
            if (writeZeros || !(a == Pixel{})) dst->PixelSet(64 * c + i, 64 * r + j, a);
        }
}

template <class Tile> void ResizeLevels(Tile* const* level, int (*size)(int, int)) {
    for (int i = 1; i <= kMipmapLevels; ++i)
        if (level[i]) level[i]->Resize(size(level[0]->Width(), i), size(level[0]->Height(), i));
}

} // namespace mipmap_detail

template <class Tile, int N> class CMipmapTile {
public:
    using Pixel = typename Tile::PixelType;

    // Entry 0: the owner's image (not owned); 1..N: the levels.
    Tile* m_level[N + 1] = {};

    bool Resize() {
        if (m_level[0]) mipmap_detail::ResizeLevels(m_level, &MipmapTileSize);
        return true;
    }
    void Clear() {
        if (!m_level[0]) return;
        for (int i = 1; i <= N; ++i)
            if (m_level[i]) m_level[i]->Clear();
    }
    void Fill(Pixel v) {
        if (!m_level[0]) return;
        for (int i = 1; i <= N; ++i)
            if (m_level[i]) m_level[i]->Fill(v);
    }
    void FreeMipmap() {
        for (int i = 1; i <= N; ++i) {
            if (!m_level[i]) continue;
            m_level[i]->Free();
            delete m_level[i];
            m_level[i] = nullptr;
        }
    }

    // Rebuilds all of dst from src, the level above.
    static void CreateMipmap(Tile* dst, Tile* src) {
        if (!dst || !src) return;
        dst->Clear();
        for (int r = 0; r < src->Rows(); ++r)
            for (int c = 0; c < src->Cols(); ++c) mipmap_detail::ReduceCell(dst, src, c, r, false);
    }

    // Rebuilds the part of dst under the rectangle (x, y, w, h) of src, in src pixels.
    static void CreateMipmap(Tile* dst, Tile* src, int x, int y, int w, int h) {
        if (!dst || !src) return;
        TClipFillInfo box{x, y, w, h};
        if (!ClipFillInfo(TClipSize{src->Width(), src->Height()}, box)) return;
        box.w = std::max(box.w, 2);
        box.h = std::max(box.h, 2);
        if (box.w + box.h <= 255) {
            for (int sy = box.y; sy < box.y + box.h; sy += 2)
                for (int sx = box.x; sx < box.x + box.w; sx += 2)
                    dst->PixelSet(sx / 2, sy / 2, Reduce2x2(src, sx, sy));
            return;
        }
        NRECT cells(box.x, box.y, box.w, box.h);
        cells.Align(128);
        cells.Div(128);
        for (int r = cells.y; r < cells.Bottom(); ++r)
            for (int c = cells.x; c < cells.Right(); ++c)
                if (src->CellInGrid(c, r)) mipmap_detail::ReduceCell(dst, src, c, r, true);
    }

    // Refreshes levels 1..n for a changed rectangle of level 0; false when level 0 is not set
    // or the rectangle misses it.
    bool Update(int x, int y, int w, int h, int n) {
        if (!m_level[0]) return false;
        TClipFillInfo box{x, y, w, h};
        if (!ClipFillInfo(TClipSize{m_level[0]->Width(), m_level[0]->Height()}, box)) return false;
        for (int i = 0; i < n && i < N; ++i) {
            NRECT rect(box.x, box.y, box.w, box.h);
            rect.Align(2 << i);
            rect.Div(1 << i);
            CreateMipmap(m_level[i + 1], m_level[i], rect.x, rect.y, rect.width, rect.height);
        }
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

    void Copy(CMipmapTile& other) {
        for (int i = 1; i <= N; ++i)
            if (m_level[i] && other.m_level[i]) m_level[i]->Copy(*other.m_level[i]);
    }

private:
    // The 2 x 2 reduction at (x, y) of src, read within its cell; 0 outside src.
    static Pixel Reduce2x2(Tile* src, int x, int y) {
        if (unsigned(x) >= unsigned(src->Width()) || unsigned(y) >= unsigned(src->Height())) return Pixel{};
        const auto* t = src->Tile(x >> 7, y >> 7);
        return t ? t->PixelGetAverage2x2(x & 127, y & 127) : src->Flat(x >> 7, y >> 7);
    }
};

template <class Tile, int N> class CMipmapTileLoop {
public:
    using Pixel = typename Tile::PixelType;

    Tile* m_level[N + 1] = {};

    bool Resize() {
        if (m_level[0]) mipmap_detail::ResizeLevels(m_level, &MipmapLoopSize);
        return true;
    }
    void Clear() {
        if (!m_level[0]) return;
        for (int i = 1; i <= N; ++i)
            if (m_level[i]) m_level[i]->Clear();
    }
    void FreeMipmap() {
        for (int i = 1; i <= N; ++i) {
            if (!m_level[i]) continue;
            m_level[i]->Free();
            delete m_level[i];
            m_level[i] = nullptr;
        }
    }
    static void CreateMipmap(Tile* dst, Tile* src) { CMipmapTile<Tile, N>::CreateMipmap(dst, src); }
};

// Fast refresh of every level for a changed rectangle of level 0, cell by cell (after every
// brush segment of 32- and 8-bit layers).
void UpdateMipmapFast(CMipmapTile<CImageTile32, kMipmapLevels>& m, int x, int y, int w, int h);
void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, int x, int y, int w, int h);
// Full rebuilds: every level resized, then built from the one above cell by cell.
void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m);
void UpdateMipmapFast(CMipmapTileLoop<CImageTile8, kMipmapLevels>& m);

} // namespace kiln
