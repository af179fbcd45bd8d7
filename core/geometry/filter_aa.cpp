#include "core/geometry/filter_aa.h"

#include "core/image/blt_rect.h"

namespace kiln {

namespace {

// Pixel j of a ramp of n pixels.
int RampValue(int type, int j, int n) {
    auto w = [n](int i) { return 255 * (i + 1) / (n + 2); };
    const int h = n / 2;
    switch (type) {
    case CFilterAA::RampRise:
        return w(j);
    case CFilterAA::RampHump:
        return j < h ? 2 * w(j) : 255 - 2 * w(j - h);
    case CFilterAA::RampFall:
        return 255 - w(j);
    default:
        return j < h ? 255 - 2 * w(j) : 2 * w(j - h);
    }
}

// Blends full coverage into temp at opacity v: an empty pixel becomes v, a pixel the other
// pass wrote keeps its share.
void WriteRamp(CImageTile8& temp, int x, int y, int v) {
    if (unsigned(x) >= unsigned(temp.Width()) || unsigned(y) >= unsigned(temp.Height())) return;
    const int col = x / kLayerTileSide, row = y / kLayerTileSide;
    CImage8* tile = temp.Tile(col, row);
    if (!tile) {
        if (temp.Flat(col, row).v == 255) return;
        tile = temp.TileAllocNC(col, row);
        if (!tile) return;
    }
    tile->PixelSet(x % kLayerTileSide, y % kLayerTileSide, Bpp8(255), uint8_t(v));
}

// One pass along lines (rows for the horizontal pass). at(line, i) reads the mask at position
// i of a line; the patterns look at the neighbouring line on one side (line + 1, then
// line - 1), and write(type, line, i, n) stores a ramp of n pixels from position i.
template <class At, class Skip, class Write>
void FilterLine(int line, int from, int to, At at, Skip skipTile, Write write) {
    // The step that the walk from i measures against the neighbouring line b.
    auto walk = [&](int i, int b) {
        int n = 1;
        while (at(line, i + n) == 0 && at(b, i + n) == 255) ++n;
        return n;
    };
    int i = from;
    while (i < to) {
        if (i % kLayerTileSide == 0 && skipTile(i)) {
            i += kLayerTileSide;
            continue;
        }
        if (at(line, i) != 0) {
            ++i;
            continue;
        }
        bool wrote = false;
        for (int pattern = 0; pattern < 4; ++pattern) {
            if (at(line, i) != 0) break; // the stop pixel of the previous walk
            const int b = pattern < 2 ? line + 1 : line - 1;
            const bool begins = pattern % 2 == 0;
            if (at(b, i - 1) != (begins ? 0 : 255) || at(b, i) != 255) continue;
            const int n = walk(i, b);
            const int stop = at(line, i + n), below = at(b, i + n);
            int type = -1;
            if (stop == 255)
                type = begins ? CFilterAA::RampRise : CFilterAA::RampDip;
            else if (stop == 0 && below == 0)
                type = begins ? CFilterAA::RampHump : CFilterAA::RampFall;
            if (type < 0) continue;
            write(type, line, i, n);
            i += n;
            wrote = true;
        }
        if (!wrote) ++i;
    }
}

// The tile holding (x, y) is uniformly non-empty, so a whole tile span can be passed over.
bool FullTile(const CImageTile8* mask, int x, int y) {
    const int col = x >= 0 ? x / kLayerTileSide : -1, row = y >= 0 ? y / kLayerTileSide : -1;
    return !mask->Tile(col, row) && mask->Flat(col, row).v != 0;
}

// The part of the rectangle inside the mask: an absurd rectangle would walk billions of lines.
NRECT InsideMask(const NRECT* rect, const CImageTile8* mask) {
    NRECT r;
    r.GetAnd(*rect, NRECT(0, 0, mask->Width(), mask->Height()));
    return r;
}

} // namespace

void CFilterAA::FilterAAInterpolateX(CImageTile8& temp, int type, int& x, int y, int count) {
    for (int j = 0; j < count; ++j) WriteRamp(temp, x + j, y, RampValue(type, j, count));
    x += count;
}

void CFilterAA::FilterAAInterpolateY(CImageTile8& temp, int type, int x, int& y, int count) {
    for (int j = 0; j < count; ++j) WriteRamp(temp, x, y + j, RampValue(type, j, count));
    y += count;
}

void CFilterAA::FilterAA_X(const NRECT* rect, const CImageTile8* mask, CImageTile8& temp) {
    const NRECT r = InsideMask(rect, mask);
    for (int y = r.y; y < r.y + r.height; ++y) {
        FilterLine(
            y, r.x, r.x + r.width, [&](int row, int x) { return int(mask->PixelGet(x, row).v); },
            [&](int x) { return FullTile(mask, x, y); },
            [&](int type, int row, int x, int n) { FilterAAInterpolateX(temp, type, x, row, n); });
    }
}

void CFilterAA::FilterAA_Y(const NRECT* rect, const CImageTile8* mask, CImageTile8& temp) {
    const NRECT r = InsideMask(rect, mask);
    for (int x = r.x; x < r.x + r.width; ++x) {
        FilterLine(
            x, r.y, r.y + r.height, [&](int col, int y) { return int(mask->PixelGet(col, y).v); },
            [&](int y) { return FullTile(mask, x, y); },
            [&](int type, int col, int y, int n) { FilterAAInterpolateY(temp, type, col, y, n); });
    }
}

bool FilterAA(CImageTile8* mask, const NRECT* rect) {
    CImageTile8 temp;
    if (!rect || !temp.Resize(mask->Width(), mask->Height())) return true;
    for (int row = 0; row < mask->Rows(); ++row)
        for (int col = 0; col < mask->Cols(); ++col) mask->Optimize(col, row);
    CFilterAA::FilterAA_X(rect, mask, temp);
    CFilterAA::FilterAA_Y(rect, mask, temp);
    CBltInfo<TBpp8> info;
    info.op = BltOr;
    BltRect(&info, *mask, 0, 0, temp, 0, 0, mask->Width(), mask->Height());
    return true;
}

} // namespace kiln
