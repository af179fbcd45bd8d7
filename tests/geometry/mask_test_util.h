#pragma once
// Helpers of the grow and shrink tests: masks with every kind of cell, their pixels as plain
// numbers, and straightforward reference answers computed pixel by pixel from those numbers.
#include "core/geometry/mask_tile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kiln::test {

struct TPlainMask {
    int width = 0;
    int height = 0;
    std::vector<int> v;

    int At(int x, int y) const { return v[size_t(y) * width + x]; }
    bool operator==(const TPlainMask&) const = default;
};

template <MaskTile T> TPlainMask Plain(const T& img) {
    TPlainMask m{img.Width(), img.Height(), {}};
    m.v.resize(size_t(m.width) * m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) m.v[size_t(y) * m.width + x] = MaskValue(img, x, y);
    return m;
}

// Which cells own a tile, and the flat value of the others.
template <MaskTile T> std::vector<int> CellState(const T& img) {
    std::vector<int> s;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) s.push_back(img.Tile(c, r) ? -1 : img.Flat(c, r).v);
    return s;
}

// A mask with scattered pixels of several values, a filled rectangle, a filled disc, a ragged
// edge and a corner of whole cells that are flat and full, on a size that is not a multiple
// of the tile side. 1-bit masks take every non-zero value as set.
template <MaskTile T> void MakeMask(T& img, int w, int h) {
    img.Resize(w, h);
    const int full = MaskFull<T>;
    auto put = [&](int x, int y, int v) { img.PixelSet(x, y, MaskPixel<T>(T::kOneBit ? (v ? 1 : 0) : v)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t hash = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
            if (hash % 97 == 0) put(x, y, int(hash >> 8) % 255 + 1);
        }
    for (int y = 20; y < 70; ++y)
        for (int x = 150; x < 230; ++x) put(x, y, full);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - 60, dy = y - 150;
            if (dx * dx + dy * dy <= 30 * 30) put(x, y, T::kOneBit ? 1 : 200);
            if (y >= 100 && x >= 250 && x < 250 + (y * 7) % 23) put(x, y, full);
        }
    // A corner of whole cells that are flat and full, reaching the right and bottom borders.
    for (auto [c, r] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
        if (auto* tile = img.TileAlloc(c, r)) tile->Fill(MaskPixel<T>(full));
        img.Optimize(c, r);
    }
}

// The reference answers: the extreme over the neighbourhood, pixels outside the image reading
// as outside, or taking no part when outside is negative.
struct TRule {
    bool maximum;
    int outside;

    int Start() const { return maximum ? 0 : 255; }
    int Pick(int a, int b) const { return maximum ? std::max(a, b) : std::min(a, b); }
};

// Extremes over runs of a row: a table of extremes over power-of-two spans answers any run
// with two look-ups.
class TRowExtremes {
public:
    TRowExtremes(const TPlainMask& src, TRule rule) : m_w(src.width), m_rule(rule), m_table{src.v} {
        for (int span = 1; 2 * span <= m_w; span *= 2) {
            const std::vector<int>& prev = m_table.back();
            std::vector<int> next(prev.size());
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x + 2 * span <= m_w; ++x)
                    next[Index(x, y)] = rule.Pick(prev[Index(x, y)], prev[Index(x + span, y)]);
            m_table.push_back(std::move(next));
        }
    }
    // Pixels lo .. hi of row y, both inside the row.
    int Range(int y, int lo, int hi) const {
        int k = 0;
        while ((2 << k) <= hi - lo + 1) ++k;
        return m_rule.Pick(m_table[k][Index(lo, y)], m_table[k][Index(hi - (1 << k) + 1, y)]);
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * m_w + x; }
    int m_w;
    TRule m_rule;
    std::vector<std::vector<int>> m_table;
};

inline TPlainMask Transposed(const TPlainMask& src) {
    TPlainMask out{src.height, src.width, std::vector<int>(src.v.size())};
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.v[size_t(x) * src.height + y] = src.At(x, y);
    return out;
}

// The extreme over the disc rows dy = -r .. r of half-width halfWidth(dy) around each pixel.
template <class HalfWidth>
TPlainMask RowsReference(const TPlainMask& src, int r, TRule rule, HalfWidth halfWidth) {
    const int w = src.width, h = src.height;
    const TRowExtremes rows(src, rule);
    TPlainMask out = src;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int e = rule.Start();
            for (int dy = -r; dy <= r; ++dy) {
                const int a = halfWidth(dy);
                if (a < 0) continue;
                const int sy = y + dy, lo = x - a, hi = x + a;
                const bool cut = sy < 0 || sy >= h || lo < 0 || hi >= w;
                if (cut && rule.outside >= 0) e = rule.Pick(e, rule.outside);
                if (sy >= 0 && sy < h) e = rule.Pick(e, rows.Range(sy, std::max(lo, 0), std::min(hi, w - 1)));
            }
            out.v[size_t(y) * w + x] = e;
        }
    return out;
}

// Along rows (or columns) over 2r + 1 pixels.
inline TPlainMask LineReference(const TPlainMask& src, int r, bool horizontal, TRule rule) {
    auto row = [r](int dy) { return dy == 0 ? r : -1; };
    return horizontal ? RowsReference(src, r, rule, row)
                      : Transposed(RowsReference(Transposed(src), r, rule, row));
}

inline TPlainMask SquareReference(const TPlainMask& src, int r, TRule rule) {
    return LineReference(LineReference(src, r, true, rule), r, false, rule);
}

inline TPlainMask CrossReference(const TPlainMask& src, int r, TRule rule) {
    TPlainMask a = LineReference(src, r, true, rule);
    const TPlainMask b = LineReference(src, r, false, rule);
    for (size_t i = 0; i < a.v.size(); ++i) a.v[i] = rule.Pick(a.v[i], b.v[i]);
    return a;
}

// Over every (dx, dy) with dx^2 + dy^2 <= r^2.
inline TPlainMask DiscReference(const TPlainMask& src, int r, TRule rule) {
    return RowsReference(src, r, rule,
                         [r](int dy) { return int(std::sqrt(double(int64_t{r} * r - int64_t{dy} * dy))); });
}

// The three disc operations the grow and shrink tests compare.
enum class TDiscKind { Grow, Shrink, ShrinkHoldBorder };

} // namespace kiln::test
