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

static_assert(CImageTile1::kSide == kLayerTileSide);

// Pixels 0 .. kLayerTileSide - 1 of row y of cell (col, y / kLayerTileSide) as bytes, a flat cell spread into
// spare.
template <MaskTile T> const uint8_t* CellRow(const T& img, int col, int y, uint8_t* spare) {
    uint8_t flat = 0;
    if (const uint8_t* row = LoadMaskRow(img, col, y, spare, &flat)) return row;
    std::memset(spare, flat, kLayerTileSide);
    return spare;
}

// The vertical distance of a pixel to the nearest deciding pixel of its column, capped at cap
// (more than the radius: too far to count), is the smaller of two running distances: down the
// column from the top, and up it from the bottom. The column pass keeps only the running
// distances where each tile row starts (from above) and ends (from below); each tile row then
// runs both again over its own rows from there, reading its pixels twice more instead of
// keeping a distance per pixel of the image.
template <MaskTile T, class Distance> struct TPasses {
    const T* src;
    T* out;
    TDiscMorphology kind;
    int radius, width, height;
    Distance cap;
    // fromAbove[r * width + x]: the distance from pixel x of the row just above tile row r up to
    // the nearest deciding pixel at or above it; fromBelow: from the row just below, downwards.
    std::vector<Distance> fromAbove, fromBelow;
    std::vector<int> chord; // half-width of the disc row at each height 0 .. radius

    // run[i] becomes the running distance at pixel i of a row of n pixels, 0 where the pixel
    // decides (a full one for a grow, an empty one for a shrink), else one more than before.
    void Step(const uint8_t* px, Distance* run, int n) const {
        const bool grow = kind == TDiscMorphology::Grow;
        for (int i = 0; i < n; ++i) {
            const Distance further = Distance(std::min<int>(run[i] + 1, cap));
            run[i] = (px[i] != 0) == grow ? Distance(0) : further;
        }
    }

    // Step over the whole of row y.
    void StepRow(int y, Distance* run) const {
        uint8_t spare[kLayerTileSide];
        for (int col = 0; col < src->Cols(); ++col) {
            const int x0 = col * kLayerTileSide;
            Step(CellRow(*src, col, y, spare), run + x0, std::min(kLayerTileSide, width - x0));
        }
    }

    // Column pass over one tile column: a sweep down, then one up, keeping the running
    // distances at the tile rows' edges.
    void Columns(int col) {
        const int x0 = col * kLayerTileSide, n = std::min(kLayerTileSide, width - x0);
        uint8_t spare[kLayerTileSide];
        Distance run[kLayerTileSide];
        std::fill(run, run + n, cap);
        for (int y = 0; y < height; ++y) {
            if (y % kLayerTileSide == 0)
                std::copy(run, run + n, &fromAbove[size_t(y / kLayerTileSide) * width + x0]);
            Step(CellRow(*src, col, y, spare), run, n);
        }
        std::fill(run, run + n, cap);
        for (int y = height - 1; y >= 0; --y) {
            if (y % kLayerTileSide == kLayerTileSide - 1 || y == height - 1)
                std::copy(run, run + n, &fromBelow[size_t(y / kLayerTileSide) * width + x0]);
            Step(CellRow(*src, col, y, spare), run, n);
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

    // Row pass over one tile row: the column distances of its rows, then each row's result
    // written straight into its tiles.
    bool Rows(int row) {
        const int y0 = row * kLayerTileSide, y1 = std::min(height, y0 + kLayerTileSide);
        std::vector<Distance> distance, run;
        std::vector<uint8_t> disc, square, result;
        try {
            distance.resize(size_t(y1 - y0) * width);
            run.resize(size_t(width));
            disc.resize(size_t(width));
            square.resize(size_t(width));
            result.resize(size_t(width));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Up the tile row from below, then down it from above, each row keeping the nearer.
        std::copy_n(&fromBelow[size_t(row) * width], width, run.data());
        for (int y = y1 - 1; y >= y0; --y) {
            StepRow(y, run.data());
            std::copy(run.begin(), run.end(), &distance[size_t(y - y0) * width]);
        }
        std::copy_n(&fromAbove[size_t(row) * width], width, run.data());
        const bool grow = kind == TDiscMorphology::Grow;
        auto discHalf = [this](int k) { return chord[size_t(k)]; };
        bool ok = true;
        for (int y = y0; y < y1; ++y) {
            StepRow(y, run.data());
            Distance* d = &distance[size_t(y - y0) * width];
            for (int x = 0; x < width; ++x) d[x] = std::min(d[x], run[size_t(x)]);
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

template <MaskTile T, class Distance> struct TDistanceItem {
    TPasses<T, Distance>* passes;
    int index;
    bool columns;
    bool ok;
};

template <MaskTile T, class Distance> void RunDistanceItem(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<TDistanceItem<T, Distance>*>(GetParallelFuncParam(param, slot, batch, sequence));
    if (item->columns)
        item->passes->Columns(item->index);
    else
        item->ok = item->passes->Rows(item->index);
}

// Runs one item per tile column (columns) or tile row; false when an item failed.
template <MaskTile T, class Distance> bool RunPass(TPasses<T, Distance>& passes, int count, bool columns) {
    std::vector<TDistanceItem<T, Distance>> items(size_t(count),
                                                  TDistanceItem<T, Distance>{&passes, 0, columns, true});
    std::vector<void*> list;
    for (int i = 0; i < count; ++i) {
        items[size_t(i)].index = i;
        list.push_back(&items[size_t(i)]);
    }
    NRun(RunDistanceItem<T, Distance>, list, nullptr);
    return std::all_of(items.begin(), items.end(), [](const TDistanceItem<T, Distance>& i) { return i.ok; });
}

template <MaskTile T, class Distance>
bool Run(const T& src, T& out, int radius, TDiscMorphology kind, TProgressCallback callback) {
    try {
        TPasses<T, Distance> passes{&src, &out, kind, radius, src.Width(), src.Height(), Distance(radius + 1),
                                    {},   {},   {}};
        passes.fromAbove.resize(size_t(src.Rows()) * size_t(passes.width));
        passes.fromBelow.resize(passes.fromAbove.size());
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
                for (int y = 0; y < kLayerTileSide; ++y) {
                    const uint8_t* p = &tile->PixelAddressNC(0, y)->v;
                    if (!std::all_of(p, p + kLayerTileSide, twoLevel)) return false;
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
    // One byte a distance where the radius allows: the distances are the passes' whole cost in memory.
    return radius < 255 ? Run<T, uint8_t>(src, out, radius, kind, callback)
                        : Run<T, uint16_t>(src, out, radius, kind, callback);
}

#define KILN_DISC_DISTANCE_MEMBERS(T)                                                                        \
    template bool IsTwoLevelMask(const T&);                                                                  \
    template bool DiscByDistance(const T&, T&, int, TDiscMorphology, TProgressCallback);

KILN_DISC_DISTANCE_MEMBERS(CImageTile8)
KILN_DISC_DISTANCE_MEMBERS(CImageTile1)

} // namespace kiln
