/*
 * Blurs a tiled image row by row with a disc-shaped window, in slices that can be resumed.
 * CLensBlur.Init copies the image into m_src and m_dst and tabulates the powers; Process or
 * ProcessMT then compute rows with a CLensBlurSampler, write them through StoreRow and move m_row
 * on through Advance. Rows are computed from m_src and written to m_dst, so no row depends on
 * another, which lets a batch run in parallel and the work pause between rows. Until Init succeeds
 * there is nothing to process.
 */
#include "core/filters/lens_blur.h"

#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/base/tick.h"
#include "core/geometry/circle_misc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace kiln {

namespace {

// Pixels x0 .. x0 + n - 1 of row y, each coordinate clamped into the image (y already is).
void ReadClampedLine(const CImageTile32& src, int y, int x0, int n, TBpp32* out) {
    const int width = src.Width();
    constexpr int kSide = CImageTile32::kSide;
    int i = 0;
    for (; i < n && x0 + i < 0; ++i) out[i] = src.PixelGet(0, y);
    while (i < n && x0 + i < width) {
        const int x = x0 + i;
        const int col = x / kSide;
        // A run ends at the nearest of the request's end, the image's edge and the tile's edge.
        // With a side of 128, x = 120 and 50 pixels wanted in a wide image, the run is 8 and the
        // next one starts in the following tile.
        const int run = std::min({n - i, width - x, kSide - x % kSide});
        if (const unsigned char* row = src.TileRowNC(col, y))
            std::memcpy(out + i, row + size_t(x % kSide) * sizeof(TBpp32), size_t(run) * sizeof(TBpp32));
        else
            std::fill_n(out + i, run, src.Flat(col, y / kSide));
        i += run;
    }
    if (i < n) std::fill(out + i, out + n, src.PixelGet(width - 1, y));
}

// The integer part of mean^(1/p): the highest level whose power the mean reaches. The margin
// covers the rounding of the sums, so a disc of one colour gives that colour back at any p.
uint8_t Root(const TLensPowers& powers, double mean) {
    const double reach = mean * (1.0 + 1e-12);
    // The search needs powers to rise with the index. At p 3 a mean of 1330 gives 10, as 11 cubed
    // is 1331.
    int lo = 0, hi = 255; // powers[lo] <= reach
    while (lo < hi) {
        // The midpoint is rounded up so the loop ends: with lo = 4 and hi = 5, rounding down would
        // give 4 again and lo = mid would change nothing.
        const int mid = (lo + hi + 1) / 2;
        if (powers[mid] <= reach)
            lo = mid;
        else
            hi = mid - 1;
    }
    return uint8_t(lo);
}

} // namespace

bool CLensBlurSampler::Init(int radius, int left, int width) {
    try {
        m_edge.clear();
        CCircleMisc::GetCircleEdge(m_edge, radius);
        m_radius = radius;
        m_left = left;
        m_width = width;
        // One radius extra on either side gives the first and last pixel their whole disc span
        // within the line.
        m_lineWidth = width + 2 * radius;
        m_line.resize(size_t(m_lineWidth));
        m_weighted.resize(size_t(m_lineWidth));
        m_total.resize(size_t(width));
        m_count = 0;
        // The second point of each pair holds the row's half-width a, and the row has 2a + 1
        // pixels: half-widths 0, 1, 0 make 1 + 3 + 1 = 5.
        for (size_t k = 0; k < m_edge.size() / 2; ++k) m_count += 2 * m_edge[2 * k + 1].x + 1;
        return true;
    } catch (const std::bad_alloc&) {
        // The members may be only partly set by now, so Row may follow only an Init that returned
        // true.
        return false;
    }
}

void CLensBlurSampler::Row(const CImageTile32& src, int y, const TLensPowers& powers, double bright,
                           TBpp32* out) {
    const int height = src.Height();
    std::fill(m_total.begin(), m_total.end(), TSums{0, 0, 0, 0});
    for (size_t k = 0; k < m_edge.size() / 2; ++k) {
        // Disc rows above or below the image repeat the border row, so the disc has m_count pixels
        // everywhere.
        const int sy = std::clamp(y + m_edge[2 * k].y, 0, height - 1);
        ReadClampedLine(src, sy, m_left - m_radius, m_lineWidth, m_line.data());
        for (int i = 0; i < m_lineWidth; ++i) {
            const TBpp32 p = m_line[i];
            // Weighting by alpha keeps the colour of transparent pixels out of the mean, while
            // their alpha of 0 still lowers the mean alpha.
            m_weighted[i] = TSums{double(p.a), powers[p.r] * p.a, powers[p.g] * p.a, powers[p.b] * p.a};
        }
        // The disc row's span about centre x is w[x - a] .. w[x + a].
        const TSums* w = m_weighted.data() + m_radius;
        const int a = m_edge[2 * k + 1].x;
        TSums s{0, 0, 0, 0};
        for (int i = -a; i <= a; ++i) {
            s.a += w[i].a;
            s.r += w[i].r;
            s.g += w[i].g;
            s.b += w[i].b;
        }
        TSums* total = m_total.data();
        for (int x = 0;;) {
            total[x].a += s.a;
            total[x].r += s.r;
            total[x].g += s.g;
            total[x].b += s.b;
            // Leaving before the slide matters: at x = m_width a span with a = m_radius would read
            // w[x + a], one past the end of m_weighted.
            if (++x == m_width) break;
            // The pixel leaving on the left, then the one entering on the right.
            const TSums& o = w[x - a - 1];
            const TSums& p = w[x + a];
            s.a = (s.a - o.a) + p.a;
            // Subtract first, then add, in all four sums. For a p whose powers are not exact,
            // another order could round differently and change an output level.
            s.r = (s.r - o.r) + p.r;
            s.g = (s.g - o.g) + p.g;
            s.b = (s.b - o.b) + p.b;
        }
    }
    // At p 2 the sums are exact integers and the square root is exact for squares.
    const bool square = bright == 2.0;
    for (int x = 0; x < m_width; ++x) {
        const TSums& t = m_total[x];
        // Alpha is averaged over the whole disc, colour over the alpha sum. At p 2, one opaque
        // pixel of red 200 among 5 otherwise transparent ones gives alpha 255 / 5 = 51 and red
        // sqrt(40000) = 200, undimmed.
        const double alpha = t.a / m_count;
        if (alpha <= 0) {
            out[x] = TBpp32{0, 0, 0, 0};
            continue;
        }
        // The alpha-weighted mean of channel^p, back by the p-th root.
        auto channel = [&](double sum) -> uint8_t {
            // Rounding in the running sums can leave a tiny negative rest where the true sum is 0,
            // which must not reach the root.
            if (sum <= 0) return 0;
            const double mean = sum / t.a;
            return square ? uint8_t(std::min(255.0, std::sqrt(mean))) : Root(powers, mean);
        };
        out[x] = TBpp32{channel(t.b), channel(t.g), channel(t.r), uint8_t(std::min(255.0, alpha))};
    }
}

bool CLensBlur::Init(const CFilterInfo& info, const CImageTile32& image, int radius, double bright) {
    Clear();
    // Set first and lifted only at the end, so that after a failure on the way Process returns at
    // once.
    m_done = true;
    m_aborted = false;
    m_info = info;
    m_radius = std::max(0, radius);
    m_bright = bright;
    m_range.GetAnd(info.rect, NRECT(0, 0, image.Width(), image.Height()));
    if (!m_src.Copy(image) || !m_dst.Copy(image)) {
        Clear();
        return false;
    }
    // Every cell the range covers gets its tile now, so row workers never create one.
    constexpr int kSide = CImageTile32::kSide;
    // Cell bounds are taken from the last pixel inside the range: with a side of 128, x = 100 and
    // width 100 end at pixel 199, so columns 0 and 1 are allocated.
    if (m_range.width > 0 && m_range.height > 0)
        for (int row = m_range.y / kSide; row <= (m_range.y + m_range.height - 1) / kSide; ++row)
            for (int col = m_range.x / kSide; col <= (m_range.x + m_range.width - 1) / kSide; ++col)
                if (!m_dst.TileAlloc(col, row)) {
                    Clear();
                    return false;
                }
    for (int c = 0; c < 256; ++c) m_powers[c] = bright == 2.0 ? double(c) * c : std::pow(double(c), bright);
    m_row = m_range.y;
    m_done = false;
    return true;
}

void CLensBlur::Clear() {
    m_src.Free();
    m_dst.Free();
}

// Workers call this at the same time for different y, and each writes only the pixels of its own
// row. It relies on Init having allocated the tiles.
void CLensBlur::StoreRow(int y, const TBpp32* computed) {
    constexpr int kSide = CImageTile32::kSide;
    const CImageTile8* mask = m_info.mask;
    for (int i = 0; i < m_range.width; ++i) {
        const int x = m_range.x + i;
        const int m = mask ? mask->PixelGet(x + m_info.ofsX, y + m_info.ofsY).v : 255;
        if (m == 0) continue;
        TBpp32 v = computed[i];
        if (m < 255) {
            // The mix starts from the unblurred pixel. Before 100, after 200 and m = 51 give (100
            // x 204 + 200 x 51) / 255 = 120.
            const TBpp32 o = m_src.PixelGet(x, y);
            auto mix = [m](int before, int after) { return uint8_t((before * (255 - m) + after * m) / 255); };
            v = TBpp32{mix(o.b, v.b), mix(o.g, v.g), mix(o.r, v.r), mix(o.a, v.a)};
        }
        unsigned char* row = m_dst.TileRowNC(x / kSide, y);
        std::memcpy(row + size_t(x % kSide) * sizeof(TBpp32), &v, sizeof v);
    }
}

void CLensBlur::Advance(int next) {
    // m_row still points at the start of the finished rows, so 24 rows in batches of 12 report 0
    // and then 50 percent. The division needs a height above 0, which both callers check first.
    if (!CallbackPercent(m_info.callback, double(m_row - m_range.y) / m_range.height * 100.0)) {
        m_aborted = true;
        return;
    }
    m_row = next;
    if (m_row >= m_range.y + m_range.height) m_done = true;
}

bool CLensBlur::Process(uint32_t budgetMs) {
    if (m_done || m_aborted) return true;
    if (m_range.height <= 0 || m_range.width <= 0) {
        m_done = true;
        return true;
    }
    CLensBlurSampler sampler;
    std::vector<TBpp32> out;
    try {
        out.resize(size_t(m_range.width));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!sampler.Init(m_radius, m_range.x, m_range.width)) return false;
    const uint32_t start = NTick();
    do {
        sampler.Row(m_src, m_row, m_powers, m_bright, out.data());
        StoreRow(m_row, out.data());
        // The budget is tested after the row, so even a budget of 0 makes progress and a caller
        // looping until Done gets there.
        Advance(m_row + 1);
    } while (!m_done && !m_aborted && NTick() - start < budgetMs);
    return true;
}

// One row of a batch: its own sampler and output line, so the workers share only what they read.
struct CLensBlurRowItem {
    CLensBlur* owner = nullptr;
    CLensBlurSampler sampler;
    std::vector<TBpp32> out;
    int y = 0;

    static void Func(void* param) {
        int slot = 0, batch = 0, sequence = 0;
        // The pool passes its own parameter block, from which the item pointer is taken; the three
        // numbers are required by the call but not used.
        auto* item = static_cast<CLensBlurRowItem*>(GetParallelFuncParam(param, slot, batch, sequence));
        CLensBlur& lens = *item->owner;
        item->sampler.Row(lens.m_src, item->y, lens.m_powers, lens.m_bright, item->out.data());
        lens.StoreRow(item->y, item->out.data());
    }
};

bool CLensBlur::ProcessMT(uint32_t budgetMs) {
    if (m_done || m_aborted) return true;
    if (m_range.height <= 0 || m_range.width <= 0) {
        m_done = true;
        return true;
    }
    std::vector<CLensBlurRowItem> rows;
    try {
        rows.resize(kParallelBatchSize);
        for (CLensBlurRowItem& item : rows) {
            item.owner = this;
            item.out.resize(size_t(m_range.width));
            if (!item.sampler.Init(m_radius, m_range.x, m_range.width)) return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    const uint32_t start = NTick();
    std::vector<void*> items;
    items.reserve(kParallelBatchSize);
    do {
        // The last batch may be shorter: 30 rows with a batch size of 12 run as 12, 12 and 6.
        const int n = std::min(kParallelBatchSize, m_range.y + m_range.height - m_row);
        items.clear();
        for (int i = 0; i < n; ++i) {
            rows[i].y = m_row + i;
            // These pointers refer to elements of rows, which must therefore not be resized after
            // this loop has begun.
            items.push_back(&rows[i]);
        }
        // The loop depends on all items being finished when NRun returns, since Advance then
        // counts their rows as stored and the next pass reuses their buffers.
        NRun(&CLensBlurRowItem::Func, items, nullptr);
        Advance(m_row + n);
    } while (!m_done && !m_aborted && NTick() - start < budgetMs);
    return true;
}

} // namespace kiln
