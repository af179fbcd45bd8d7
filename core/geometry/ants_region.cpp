// Tracing the outline of a mask. The walk covers the mask's allocated cells clipped to the
// mask, reading everything around them (outside cells and outside the mask) as zero, so edges
// on the mask's border come out like any other. Flat cells have no edges inside, and runs of
// eight pixels that are all set or all clear on both sides of an edge are passed over whole.
#include "core/geometry/ants.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace kiln {

namespace {

enum TRun { RunClear, RunSet, RunMixed };

// Whether the eight bytes at p are all zero, all non-zero, or mixed.
TRun Run8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if (v == 0) return RunClear;
    const bool hasZero = ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
    return hasZero ? RunMixed : RunSet;
}

class CRegionTracer {
public:
    CRegionTracer(std::vector<TAntsData>& out, int x0, int x1) : m_out(out), m_x0(x0), m_x1(x1) {}

    // Top edges of row y's pixels in [from, to) where cur and the row above differ.
    void Horizontal(const uint8_t* cur, const uint8_t* above, int from, int to, int y) {
        int x = from;
        for (; x + 8 <= to; x += 8) {
            const TRun a = Run8(cur + x);
            if (a != RunMixed && a == Run8(above + x)) continue;
            for (int i = x; i < x + 8; ++i) Top(cur, above, i, y);
        }
        for (; x < to; ++x) Top(cur, above, x, y);
    }

    // Left edges of row y's pixels in [from, to) where a pixel and its left neighbour differ.
    void Vertical(const uint8_t* cur, int from, int to, int y) {
        int x = from;
        for (; x + 8 <= to; x += 8) {
            const TRun a = Run8(cur + x);
            if (a != RunMixed && (Left(cur, x) != 0) == (a == RunSet)) continue;
            for (int i = x; i < x + 8; ++i) Side(cur, i, y);
        }
        for (; x < to; ++x) Side(cur, x, y);
    }

    // The left edge at x1: the pixel beyond the walk reads as zero.
    void RightBorder(const uint8_t* cur, int y) {
        if (cur[m_x1 - 1]) m_out.push_back({m_x1, y, 1});
    }
    // The top edges of the row below the walk, which reads as zero.
    void BottomBorder(const uint8_t* last, int y) {
        for (int x = m_x0; x < m_x1; ++x)
            if (last[x]) m_out.push_back({x, y, 0});
    }

private:
    uint8_t Left(const uint8_t* cur, int x) const { return x > m_x0 ? cur[x - 1] : 0; }
    void Top(const uint8_t* cur, const uint8_t* above, int x, int y) {
        if ((cur[x] != 0) != (above[x] != 0)) m_out.push_back({x, y, 0});
    }
    void Side(const uint8_t* cur, int x, int y) {
        if ((cur[x] != 0) != (Left(cur, x) != 0)) m_out.push_back({x, y, 1});
    }

    std::vector<TAntsData>& m_out;
    int m_x0;
    int m_x1;
};

void Trace(const CImageTile8& mask, const NRECT& area, std::vector<TAntsData>& out) {
    constexpr int kSide = CImageTile8::kSide;
    const int x0 = area.x, y0 = area.y;
    const int x1 = int(area.Right()), y1 = int(area.Bottom());
    // Row buffers hold pixel x at index x; the row above the walk reads as zero.
    const size_t rowBytes = size_t(mask.Cols()) * kSide;
    std::vector<uint8_t> rows(2 * rowBytes, 0);
    uint8_t* cur = rows.data();
    uint8_t* above = rows.data() + rowBytes;
    CRegionTracer tracer(out, x0, x1);
    for (int y = y0; y < y1; ++y) {
        mask.CachePush(reinterpret_cast<TBpp8*>(cur), x0, y, x1 - x0);
        const int row = y / kSide;
        for (int c = x0 / kSide; c * kSide < x1; ++c) {
            const int from = std::max(c * kSide, x0), to = std::min(c * kSide + kSide, x1);
            const bool flat = !mask.Tile(c, row);
            // Inside a flat cell only its first row and its left column can meet another value.
            if (!flat || y % kSide == 0 || y == y0) tracer.Horizontal(cur, above, from, to, y);
            tracer.Vertical(cur, from, flat ? from + 1 : to, y);
        }
        tracer.RightBorder(cur, y);
        std::swap(cur, above);
    }
    tracer.BottomBorder(above, y1);
}

} // namespace

void CAnts::GetRegion(const CImageTile8* mask) {
    data.clear();
    width = mask->Width();
    height = mask->Height();
    NRECT area;
    area.GetAnd(mask->AllocatedRect(), NRECT(0, 0, width, height));
    if (area.IsNull()) return;
    try {
        Trace(*mask, area, data);
    } catch (const std::bad_alloc&) {
        data.clear(); // no outline rather than half of one
    }
}

} // namespace kiln
