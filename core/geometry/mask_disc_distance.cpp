#include "core/geometry/mask_disc_distance.h"

#include "core/base/parallel.h"
#include "core/geometry/mask_row_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace kiln {

namespace {

constexpr int kSide = CImageTile8::kSide;
static_assert(CImageTile1::kSide == kSide);

// Pixels 0 .. kSide - 1 of row y of cell (col, y / kSide) as bytes, a flat cell spread into
// spare.
template <MaskTile T> const uint8_t* CellRow(const T& img, int col, int y, uint8_t* spare) {
    uint8_t flat = 0;
    if (const uint8_t* row = LoadMaskRow(img, col, y, spare, &flat)) return row;
    std::memset(spare, flat, kSide);
    return spare;
}

// The vertical distance of every pixel to the nearest deciding pixel of its column, capped at
// cap (more than the radius: too far to count), rows top to bottom.
template <MaskTile T, class Distance> struct TPasses {
    const T* src;
    T* out;
    TDiscMorphology kind;
    int radius, width, height;
    Distance cap;
    std::vector<Distance> distance;
    std::vector<int> chord; // half-width of the disc row at each height 0 .. radius

    bool Deciding(uint8_t v) const { return kind == TDiscMorphology::Grow ? v != 0 : v == 0; }

    // Column pass over one tile column: a sweep down, then one up.
    void Columns(int col) {
        const int x0 = col * kSide, n = std::min(kSide, width - x0);
        uint8_t spare[kSide];
        Distance run[kSide];
        std::fill(run, run + n, cap);
        for (int y = 0; y < height; ++y) {
            const uint8_t* px = CellRow(*src, col, y, spare);
            Distance* d = &distance[size_t(y) * width + x0];
            for (int i = 0; i < n; ++i)
                d[i] = run[i] = Deciding(px[i]) ? 0 : Distance(std::min<int>(run[i] + 1, cap));
        }
        std::fill(run, run + n, cap);
        for (int y = height - 1; y >= 0; --y) {
            Distance* d = &distance[size_t(y) * width + x0];
            for (int i = 0; i < n; ++i) {
                run[i] = d[i] == 0 ? 0 : Distance(std::min<int>(run[i] + 1, cap));
                d[i] = std::min(d[i], run[i]);
            }
        }
    }

    // Marks in reached every x that a column's nearest deciding pixel reaches within the half
    // width half(distance); extra is a vertical distance every column has besides its own.
    template <class Half>
    void Reach(const Distance* d, int extra, Half half, std::vector<uint8_t>& reached) const {
        int right = std::numeric_limits<int>::min();
        for (int x = 0; x < width; ++x) {
            const int k = std::min<int>(d[x], extra);
            if (k <= radius) right = std::max(right, x + half(k));
            reached[x] = right >= x;
        }
        int left = std::numeric_limits<int>::max();
        for (int x = width - 1; x >= 0; --x) {
            const int k = std::min<int>(d[x], extra);
            if (k <= radius) left = std::min(left, x - half(k));
            reached[x] |= left <= x;
        }
    }

    // Row pass over one tile row: each row's result written straight into its tiles.
    bool Rows(int row) {
        std::vector<uint8_t> disc, square, result;
        try {
            disc.resize(size_t(width));
            square.resize(size_t(width));
            result.resize(size_t(width));
        } catch (const std::bad_alloc&) {
            return false;
        }
        const bool grow = kind == TDiscMorphology::Grow;
        auto discHalf = [this](int k) { return chord[size_t(k)]; };
        const int y0 = row * kSide, y1 = std::min(height, y0 + kSide);
        bool ok = true;
        for (int y = y0; y < y1; ++y) {
            const Distance* d = &distance[size_t(y) * width];
            // A shrink reads pixels outside the image as empty: the border is a deciding pixel
            // straight above or below, and beside the row.
            const int border = grow ? std::numeric_limits<int>::max() : std::min(y + 1, height - y);
            Reach(d, border, discHalf, disc);
            if (!grow)
                for (int x = 0; x < std::min(radius, width); ++x) disc[x] = disc[width - 1 - x] = 1;
            if (kind == TDiscMorphology::ShrinkHoldSquare)
                Reach(
                    d, std::numeric_limits<int>::max(), [this](int) { return radius; }, square);
            for (int x = 0; x < width; ++x) {
                const bool full =
                    grow ? disc[x] : !disc[x] || (kind == TDiscMorphology::ShrinkHoldSquare && !square[x]);
                result[x] = full ? 255 : 0;
            }
            if (!StoreMaskRow(out, y, result.data(), width)) ok = false;
        }
        for (int col = 0; col < out->Cols(); ++col) out->Optimize(col, row);
        return ok;
    }
};

template <MaskTile T, class Distance> struct TItem {
    TPasses<T, Distance>* passes;
    int index;
    bool columns;
    bool ok;
};

template <MaskTile T, class Distance> void RunItem(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<TItem<T, Distance>*>(GetParallelFuncParam(param, slot, batch, sequence));
    if (item->columns)
        item->passes->Columns(item->index);
    else
        item->ok = item->passes->Rows(item->index);
}

// Runs one item per tile column (columns) or tile row; false when an item failed.
template <MaskTile T, class Distance> bool RunPass(TPasses<T, Distance>& passes, int count, bool columns) {
    std::vector<TItem<T, Distance>> items(size_t(count), TItem<T, Distance>{&passes, 0, columns, true});
    std::vector<void*> list;
    for (int i = 0; i < count; ++i) {
        items[size_t(i)].index = i;
        list.push_back(&items[size_t(i)]);
    }
    NRun(RunItem<T, Distance>, list, nullptr);
    return std::all_of(items.begin(), items.end(), [](const TItem<T, Distance>& i) { return i.ok; });
}

template <MaskTile T, class Distance>
bool Run(const T& src, T& out, int radius, TDiscMorphology kind, TProgressCallback callback) {
    try {
        TPasses<T, Distance> passes{&src, &out, kind, radius, src.Width(), src.Height(), Distance(radius + 1),
                                    {},   {}};
        passes.distance.resize(size_t(passes.width) * size_t(passes.height));
        passes.chord.resize(size_t(radius) + 1);
        for (int k = 0; k <= radius; ++k) { // the disc rows of the sampler: dx^2 + k^2 <= r^2
            const int64_t rest = int64_t(radius) * radius - int64_t(k) * k;
            int64_t a = int64_t(std::sqrt(double(rest)));
            while (a * a > rest) --a;
            while ((a + 1) * (a + 1) <= rest) ++a;
            passes.chord[size_t(k)] = int(a);
        }
        if (!out.Resize(src.Width(), src.Height())) return false;
        out.Clear();
        if (!RunPass(passes, src.Cols(), true) || !CallbackPercent(callback, 50.0)) return false;
        return RunPass(passes, src.Rows(), false) && CallbackPercent(callback, 100.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

template <MaskTile T> bool IsTwoLevelMask(const T& mask) {
    if constexpr (T::kOneBit) {
        return true;
    } else {
        auto twoLevel = [](uint8_t v) { return v == 0 || v == 255; };
        for (int row = 0; row < mask.Rows(); ++row)
            for (int col = 0; col < mask.Cols(); ++col) {
                const CImage8* tile = mask.Tile(col, row);
                if (!tile) {
                    if (!twoLevel(mask.Flat(col, row).v)) return false;
                    continue;
                }
                for (int y = 0; y < kSide; ++y) {
                    const uint8_t* p = &tile->PixelAddressNC(0, y)->v;
                    if (!std::all_of(p, p + kSide, twoLevel)) return false;
                }
            }
        return true;
    }
}

bool DiscDistanceServes(int radius) {
    return radius >= 0 && radius < 65535;
}

template <MaskTile T>
bool DiscByDistance(const T& src, T& out, int radius, TDiscMorphology kind, TProgressCallback callback) {
    if (!DiscDistanceServes(radius)) return false;
    // One byte a pixel where the radius allows: the distance buffer is the pass's whole cost in memory.
    return radius < 255 ? Run<T, uint8_t>(src, out, radius, kind, callback)
                        : Run<T, uint16_t>(src, out, radius, kind, callback);
}

#define KILN_DISC_DISTANCE_MEMBERS(T)                                                                        \
    template bool IsTwoLevelMask(const T&);                                                                  \
    template bool DiscByDistance(const T&, T&, int, TDiscMorphology, TProgressCallback);

KILN_DISC_DISTANCE_MEMBERS(CImageTile8)
KILN_DISC_DISTANCE_MEMBERS(CImageTile1)

} // namespace kiln
