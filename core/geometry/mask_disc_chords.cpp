#include "core/geometry/mask_disc_chords.h"

#include "core/base/parallel.h"
#include "core/geometry/circle_misc.h"
#include "core/geometry/mask_row_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace kiln {

namespace {

static_assert(CImageTile1::kSide == kLayerTileSide);

// r[i] = op(r[i], p[i]) for i < n, or op(r[i], flat) where the cell has no tile (p null).
template <class Op> void FoldRun(uint8_t* r, const uint8_t* p, uint8_t flat, int n, Op op) {
    if (p)
        for (int i = 0; i < n; ++i) r[i] = op(r[i], p[i]);
    else
        for (int i = 0; i < n; ++i) r[i] = op(r[i], flat);
}

template <MaskTile T> struct TChordPasses {
    const T* src;
    const T* hold;
    T* out;
    int radius, width, height;
    bool maximum;
    std::vector<int> widen; // widen[d]: a(d - 1) - a(d), for d = 1 .. radius

    // row[x] = extreme(row[x], pixel (x, y) of img) over the image's width, the largest when
    // larger, else the smallest; a row outside the image reads 0.
    void Fold(const T& img, bool larger, uint8_t* row, int y) const {
        if (y < 0 || y >= height) {
            if (!larger) std::memset(row, 0, size_t(width));
            return;
        }
        uint8_t spare[kLayerTileSide];
        for (int col = 0; col < img.Cols(); ++col) {
            const int x0 = col * kLayerTileSide, n = std::min(kLayerTileSide, width - x0);
            uint8_t* r = row + x0;
            uint8_t flat = 0;
            const uint8_t* p = LoadMaskRow(img, col, y, spare, &flat);
            if (larger)
                FoldRun(r, p, flat, n, [](uint8_t a, uint8_t b) { return std::max(a, b); });
            else
                FoldRun(r, p, flat, n, [](uint8_t a, uint8_t b) { return std::min(a, b); });
        }
    }

    // to[x] = extreme of from[x - 1 .. x + 1] over x in [first, last).
    void Widen(const uint8_t* from, uint8_t* to, int first, int last) const {
        if (maximum)
            for (int x = first; x < last; ++x) to[x] = std::max(from[x - 1], std::max(from[x], from[x + 1]));
        else
            for (int x = first; x < last; ++x) to[x] = std::min(from[x - 1], std::min(from[x], from[x + 1]));
    }

    // One tile row of the result, each row written straight into its tiles.
    bool Rows(int row) {
        // Rows padded by radius + 1 pixels of 0 (outside the image) on each side: widening
        // spreads at most radius pixels, so the outermost padding never matters.
        const int pad = radius + 1;
        std::vector<uint8_t> bufferA, bufferB, held;
        try {
            bufferA.assign(size_t(width) + 2 * size_t(pad), 0);
            bufferB.assign(bufferA.size(), 0);
            if (hold) held.resize(size_t(width));
        } catch (const std::bad_alloc&) {
            return false;
        }
        bool ok = true;
        const int y0 = row * kLayerTileSide, y1 = std::min(height, y0 + kLayerTileSide);
        for (int y = y0; y < y1; ++y) {
            uint8_t* cur = bufferA.data() + pad;
            uint8_t* next = bufferB.data() + pad;
            std::fill(bufferA.begin(), bufferA.end(), 0);
            std::fill(bufferB.begin(), bufferB.end(), 0);
            if (!maximum) std::memset(cur, 255, size_t(width));
            Fold(*src, maximum, cur, y);
            for (int d = 1; d <= radius; ++d) {
                for (int step = 0; step < widen[size_t(d)]; ++step) {
                    Widen(cur, next, -radius, width + radius);
                    std::swap(cur, next);
                }
                Fold(*src, maximum, cur, y - d);
                Fold(*src, maximum, cur, y + d);
            }
            if (hold) {
                std::memset(held.data(), 255, held.size());
                Fold(*hold, false, held.data(), y);
                for (int x = 0; x < width; ++x)
                    if (held[size_t(x)] == 255) cur[x] = 255;
            }
            if (!StoreMaskRow(out, y, cur, width)) ok = false;
        }
        for (int col = 0; col < out->Cols(); ++col) out->Optimize(col, row);
        return ok;
    }
};

template <MaskTile T> struct TItem {
    TChordPasses<T>* passes;
    int row;
    bool ok;
};

template <MaskTile T> void RunChordRowsItem(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<TItem<T>*>(GetParallelFuncParam(param, slot, batch, sequence));
    item->ok = item->passes->Rows(item->row);
}

} // namespace

template <MaskTile T>
bool DiscByChords(const T& src, T& out, int radius, bool maximum, const std::type_identity_t<T>* hold,
                  TProgressCallback callback) {
    if (radius < 0) return false;
    try {
        std::vector<IPOINT> edge;
        CCircleMisc::GetCircleEdge(edge, radius);
        if (edge.size() != 2 * (size_t(radius) * 2 + 1)) return false;
        // Row i of the edge is height i - radius; heights d and -d share one half-width.
        TChordPasses<T> passes{&src, hold, &out, radius, src.Width(), src.Height(), maximum, {}};
        passes.widen.assign(size_t(radius) + 1, 0);
        for (int d = 1; d <= radius; ++d)
            passes.widen[size_t(d)] =
                edge[2 * size_t(radius + d - 1) + 1].x - edge[2 * size_t(radius + d) + 1].x;
        if (!out.Resize(src.Width(), src.Height())) return false;
        out.Clear();
        std::vector<TItem<T>> items(size_t(src.Rows()), TItem<T>{&passes, 0, true});
        std::vector<void*> list;
        for (int i = 0; i < src.Rows(); ++i) {
            items[size_t(i)].row = i;
            list.push_back(&items[size_t(i)]);
        }
        NRun(RunChordRowsItem<T>, list, nullptr);
        return std::all_of(items.begin(), items.end(), [](const TItem<T>& i) { return i.ok; }) &&
               CallbackPercent(callback, 100.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template bool DiscByChords(const CImageTile8&, CImageTile8&, int, bool, const CImageTile8*,
                           TProgressCallback);
template bool DiscByChords(const CImageTile1&, CImageTile1&, int, bool, const CImageTile1*,
                           TProgressCallback);

} // namespace kiln
