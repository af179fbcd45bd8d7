// The gap-closing search of the bucket fill and the magic wand: the difference mask is closed
// by the gap size, the seed's region of the closed image bounds the fill, and a radius-2
// closing near that region marks the bridge pixels that the fill colours in a second phase.
#include "core/base/ipoint.h"
#include "core/commands/bucket_fast_wrapper.h"
#include "core/commands/manga_bucket.h"
#include "core/engine/manga_layer_resample.h"
#include "core/geometry/bucket_fill.h"
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"
#include "core/view/stage_timer.h"

#include <algorithm>
#include <new>
#include <vector>

namespace kiln {

namespace {

// One row of an 8-bit tiled mask read along x; the tile row of the last cell read is kept.
// A row outside the mask reads as outside everywhere.
class CRowReader {
public:
    CRowReader(const CImageTile8& mask, int y) : m_mask(mask), m_y(y) {}
    bool Inside(int x) const {
        return unsigned(x) < unsigned(m_mask.Width()) && unsigned(m_y) < unsigned(m_mask.Height());
    }
    // Inside only.
    uint8_t operator()(int x) {
        const int col = x / kLayerTileSide;
        if (col != m_col) {
            m_col = col;
            const CImage8* tile = m_mask.Tile(col, m_y / kLayerTileSide);
            m_row = tile ? &tile->PixelAddressNC(0, m_y % kLayerTileSide)->v : nullptr;
            m_flat = m_mask.Flat(col, m_y / kLayerTileSide).v;
        }
        return m_row ? m_row[x % kLayerTileSide] : m_flat;
    }

private:
    const CImageTile8& m_mask;
    int m_y;
    int m_col = -1;
    const uint8_t* m_row = nullptr;
    uint8_t m_flat = 0;
};

// Writes pixels of one row of an 8-bit tiled mask, allocating tiles as needed.
class CRowWriter {
public:
    CRowWriter(CImageTile8& mask, int y) : m_mask(mask), m_y(y) {}
    void Set(int x, uint8_t v) {
        const int col = x / kLayerTileSide;
        if (col != m_col) {
            m_col = col;
            CImage8* tile = m_mask.Tile(col, m_y / kLayerTileSide);
            if (!tile) tile = m_mask.TileAlloc(col, m_y / kLayerTileSide);
            m_row = tile ? &tile->PixelAddressNC(0, m_y % kLayerTileSide)->v : nullptr;
            m_failed |= !m_row;
        }
        if (m_row) m_row[x % kLayerTileSide] = v;
    }
    bool Failed() const { return m_failed; }

private:
    CImageTile8& m_mask;
    int m_y;
    int m_col = -1;
    uint8_t* m_row = nullptr;
    bool m_failed = false;
};

// The push flag of a row above or below a walk: a seed is pushed at the first pixel of every
// run that may be filled from there.
struct TPushFlag {
    bool armed = true;
    // Pushes (x, y) when armed and the pixel may be filled; a pixel that may not re-arms.
    void Meet(bool fillable, int x, int y, std::vector<IPOINT>& seeds) {
        if (!fillable) {
            armed = true;
        } else if (armed) {
            seeds.push_back({x, y});
            armed = false;
        }
    }
};

// The columns a walk may visit: the mask's, cut to the limit's.
struct TColumns {
    int first, end;
};

TColumns Columns(int width, const NRECT* limit) {
    if (!limit) return {0, width};
    return {std::max(0, limit->x), std::min(width, int(limit->Right()))};
}

bool OutsideRows(const NRECT* limit, int y) {
    return limit && (y < limit->y || y >= limit->Bottom());
}

// Phase 1 of FillBucketLeak: fills the runs of the seed value inside L, collecting the bridge
// pixels it stops at.
bool FillMatching(const CImageTile8& d, const CImageTile8& b, const CImageTile8& l, CImageTile8& m,
                  IPOINT start, uint8_t value, const NRECT* limit, std::vector<IPOINT>& bridges) {
    const int height = d.Height();
    const TColumns columns = Columns(d.Width(), limit);
    const uint8_t s = d.PixelGet(start.x, start.y).v;
    std::vector<IPOINT> seeds{start};
    bool failed = false;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const IPOINT p = seeds[i];
        if (m.PixelGet(p.x, p.y).v != 0 || OutsideRows(limit, p.y)) continue;
        const int y = p.y;
        CRowReader dRow(d, y), dUp(d, y - 1), dDown(d, y + 1), lRow(l, y), lUp(l, y - 1), lDown(l, y + 1),
            bRow(b, y);
        CRowWriter mRow(m, y);
        TPushFlag up, down;
        // L of the rows above and below at the previous pixel of the walk: a change re-arms.
        uint8_t lastUp = 0, lastDown = 0;
        const auto neighbour = [&](CRowReader& dn, CRowReader& ln, uint8_t& last, TPushFlag& flag, int k,
                                   int ny) {
            const uint8_t lv = ln(k);
            if (lv != last) flag.armed = true;
            last = lv;
            flag.Meet(dn(k) == s, k, ny, seeds);
        };
        // Fills (k, y) when it belongs; false where the walk stops.
        const auto visit = [&](int k) {
            if (dRow(k) != s || !lRow.Inside(k) || lRow(k) == 0) return false;
            if (bRow(k) != 0) {
                bridges.push_back({k, y});
                return false;
            }
            mRow.Set(k, value);
            if (y > 0) neighbour(dUp, lUp, lastUp, up, k, y - 1);
            if (y + 1 < height) neighbour(dDown, lDown, lastDown, down, k, y + 1);
            return true;
        };
        int leftmost = -1, rightmost = -1;
        for (int k = p.x; k >= columns.first && visit(k); --k) leftmost = k;
        up.armed = down.armed = true;
        for (int k = p.x; k < columns.end && visit(k); ++k) rightmost = k;
        // The rows beyond both ends of the run, whatever the flags said.
        for (int k : {leftmost, rightmost}) {
            if (k < 0) continue;
            if (y > 0 && dUp(k) == s) seeds.push_back({k, y - 1});
            if (y + 1 < height && dDown(k) == s) seeds.push_back({k, y + 1});
        }
        failed |= mRow.Failed();
    }
    return !failed;
}

// Phase 2: colours the bridge pixels connected to the stops of phase 1.
bool FillBridges(const CImageTile8& b, CImageTile8& m, std::vector<IPOINT> seeds, uint8_t value,
                 const NRECT* limit) {
    const int height = b.Height();
    const TColumns columns = Columns(b.Width(), limit);
    bool failed = false;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const IPOINT p = seeds[i];
        if (m.PixelGet(p.x, p.y).v != 0 || OutsideRows(limit, p.y)) continue;
        const int y = p.y;
        CRowReader bRow(b, y), bUp(b, y - 1), bDown(b, y + 1);
        CRowWriter mRow(m, y);
        TPushFlag up, down;
        const auto visit = [&](int k) {
            if (!bRow.Inside(k) || bRow(k) != 255) return false;
            mRow.Set(k, value);
            if (y > 0) up.Meet(bUp(k) == 255, k, y - 1, seeds);
            if (y + 1 < height) down.Meet(bDown.Inside(k) && bDown(k) == 255, k, y + 1, seeds);
            return true;
        };
        for (int k = p.x; k >= columns.first && visit(k); --k) {
        }
        up.armed = down.armed = true;
        for (int k = p.x; k < columns.end && visit(k); ++k) {
        }
        failed |= mRow.Failed();
    }
    return !failed;
}

// Whether the 3 x 3 cells around (col, row) of the mask hold anything.
bool ContentNear(const CImageTile8& mask, int col, int row) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (mask.CellInGrid(c, r) && (mask.Tile(c, r) || mask.Flat(c, r).v != 0)) return true;
    return false;
}

// Grows mask by radius, then shrinks it by shrink with the page edge holding, through work.
bool Close(CImageTile8& mask, CImageTile8& work, int grow, int shrink) {
    OptimizeAll(mask);
    if (!ExtendX(&mask, &work, grow, nullptr) || !ExtendY(&work, &mask, grow, nullptr)) return false;
    OptimizeAll(mask);
    return shrink <= 0 ||
           (ShrinkX2(&mask, &work, shrink, nullptr) && ShrinkY2(&work, &mask, shrink, nullptr));
}

void Blit(TBltType op, CImageTile8& dst, CImageTile8& src) {
    CBltInfo<TBpp8> info;
    info.op = op;
    BltRect(&info, dst, 0, 0, src, 0, 0, src.Width(), src.Height());
}

} // namespace

void CMangaBucket::KeepNear(CImageTile8& image, const CImageTile8& near) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (!ContentNear(near, col, row)) image.SetFlat(col, row, TBpp8{0});
}

bool FillBucketLeak(const CImageTile8& d, const CImageTile8& b, const CImageTile8& l, CImageTile8& m, int x,
                    int y, TBpp8 value, const NRECT* limit) {
    if (x < 0 || x >= d.Width() || y < 0 || y >= d.Height()) return false;
    try {
        std::vector<IPOINT> bridges;
        return FillMatching(d, b, l, m, {x, y}, value.v, limit, bridges) &&
               FillBridges(b, m, std::move(bridges), value.v, limit);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CMangaBucket::Leak1(int x, int y, const NRECT* limit, CImageTile8& d, CImageTile8& m, int gap,
                         const TLeakProgress& progress) {
    if (gap < 1) return false;
    int stage = progress.done;
    const auto goOn = [&] { return CallbackStage(progress.callback, ++stage, progress.stages); };
    const CAllocationWatch watch;
    CImageTile8 closed, work, region, bridges;
    bool ok;
    {
        const CStageTimer stage(62);
        ok = closed.Copy(d);
        OptimizeAll(closed);
        ok = ok && ExtendX(&closed, &work, gap, nullptr) && ExtendY(&work, &closed, gap, nullptr);
    }
    ok = ok && goOn();
    {
        const CStageTimer stage(63);
        OptimizeAll(closed);
        ok = ok && (gap == 1 || (ShrinkX2(&closed, &work, gap - 1, nullptr) &&
                                 ShrinkY2(&work, &closed, gap - 1, nullptr)));
    }
    ok = ok && goOn();
    {
        // The seed's region of the closed image: what the fill may reach once every gap is shut.
        const CStageTimer stage(64);
        ok = ok && region.Resize(closed.Width(), closed.Height());
        CBucketFastWrapper rows(closed);
        ok = ok && CFillBucketFast<CBucketFastWrapper>::FillBucket(rows, region, x, y, TBpp8{255}, 1, false,
                                                                   nullptr, nullptr);
    }
    ok = ok && goOn();
    if (ok) Blit(BltOr, closed, region);
    {
        const CStageTimer stage(65);
        OptimizeAll(closed);
        ok = ok && ShrinkX2(&closed, &work, 1, nullptr) && ShrinkY2(&work, &closed, 1, nullptr);
    }
    ok = ok && goOn();
    {
        // Bridges: what a radius-2 closing adds between line ends near the region.
        const CStageTimer stage(67);
        ok = ok && bridges.Copy(d);
        if (ok) KeepNear(bridges, region);
        region.Free();
        ok = ok && Close(bridges, work, 2, 2);
        if (ok) Blit(BltSub, bridges, d);
    }
    ok = ok && goOn();
    bool found = false;
    if (ok) {
        const CStageTimer stage(66);
        found = FillBucketLeak(d, bridges, closed, m, x, y, TBpp8{255}, limit) && goOn();
    }
    d.Clear();
    return found && !watch.Failed();
}

} // namespace kiln
