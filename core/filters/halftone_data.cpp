#include "core/filters/halftone_data.h"

#include "core/image/image8.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kiln {

namespace {

// Which cells of the screen take the higher of a level's two patterns first: the standard 8 x 8
// ordered-dither matrix, row by row.
constexpr int kBayer8[64] = {
    0,  32, 8,  40, 2,  34, 10, 42, //
    48, 16, 56, 24, 50, 18, 58, 26, //
    12, 44, 4,  36, 14, 46, 6,  38, //
    60, 28, 52, 20, 62, 30, 54, 22, //
    3,  35, 11, 43, 1,  33, 9,  41, //
    51, 19, 59, 27, 49, 17, 57, 25, //
    15, 47, 7,  39, 13, 45, 5,  37, //
    63, 31, 55, 23, 61, 29, 53, 21, //
};

// Division rounding toward minus infinity, so that the pattern continues past 0.
int FloorDiv(int a, int n) {
    return a >= 0 ? a / n : -int((-int64_t{a} + n - 1) / n);
}

} // namespace

void CHalftoneData::Clear() {
    cells.clear();
    cells.shrink_to_fit();
}

void CHalftoneData::Alloc() {
    cells.assign(256, CImage1());
}

void CHalftoneData::Copy(const CHalftoneData* source) {
    if (source == this) return;
    type = source->type;
    Clear();
    cells = source->cells;
    for (int i = 0; i < 256; ++i) {
        low[i] = source->low[i];
        high[i] = source->high[i];
        fraction[i] = source->fraction[i];
    }
    cellWidth = source->cellWidth;
    cellHeight = source->cellHeight;
}

void CHalftoneData::Create(THalftoneType toneType, double lines, int dpi) {
    type = toneType;
    Clear();
    Alloc();
    double d = double(dpi) / lines;
    if (type == HalftoneCircle) d /= 1.4142135623730951;
    // The nearest side, halves away from zero; a side no number can give is the smallest.
    int n = 2;
    if (std::isfinite(d) && d > 0) {
        const double whole = std::trunc(std::min(d, double(kMaxCellSide)));
        n = int(whole) + (d - whole >= 0.5 ? 1 : 0);
    }
    n = std::clamp(n, 2, kMaxCellSide);
    switch (type) {
    case HalftoneCircle:
        CreateCircle(n);
        break;
    case HalftoneXLine:
        CreateLines(n, false);
        break;
    case HalftoneYLine:
        CreateLines(n, true);
        break;
    default:
        break;
    }
    cellWidth = cells[0].width;
    cellHeight = cells[0].height;
}

const CImage1& CHalftoneData::Cell(int level) const {
    static const CImage1 kEmpty;
    return cells.empty() ? kEmpty : cells[size_t(std::clamp(level, 0, 255))];
}

void CHalftoneData::InterporateCells() {
    int count[256];
    for (int i = 0; i < 256; ++i) count[i] = InkCount(cells[size_t(i)]);
    low[0] = 0;
    for (int i = 1; i < 256; ++i) low[i] = count[i] == count[low[i - 1]] ? low[i - 1] : i;
    // A level of its own at 255 is never mixed: its high level is left at itself.
    high[255] = 255;
    for (int a = 0;;) {
        int b = a + 1;
        while (b < 256 && count[b] == count[a]) ++b;
        for (int i = a; i < b; ++i) high[i] = std::min(b, 255);
        if (b >= 255) break;
        a = b;
    }
    for (int j = 0; j < 256; ++j) {
        const int span = high[j] - low[j];
        fraction[j] = span >= 2 ? ((j - low[j]) * 64) / span : -1;
    }
}

int CHalftoneData::InkCount(const CImage1& cell) {
    // Whole bytes, then the pixels of the last partial byte; the bits past a row's end are not
    // pixels.
    const int bytes = cell.width / 8, rest = cell.width % 8;
    int ink = 0;
    for (int y = 0; y < cell.height; ++y) {
        const uint8_t* row = cell.PixelAddressY(y);
        for (int i = 0; i < bytes; ++i) ink += std::popcount(unsigned(row[i]));
        if (rest) ink += std::popcount(unsigned(row[bytes] & ((1u << rest) - 1)));
    }
    return ink;
}

int CHalftoneData::CellBit(int level, int px, int py) const {
    const CImage1& cell = cells[size_t(level)];
    return (cell.PixelAddressY(py)[px >> 3] >> (px & 7)) & 1;
}

int CHalftoneData::DitherPixelOther(int cx, int cy, int px, int py, int level) const {
    const int f = fraction[level];
    if (f <= 0) return CellBit(level, px, py);
    const int threshold = kBayer8[((cy & 7) << 3) + (cx & 7)];
    return CellBit(f >= threshold ? high[level] : low[level], px, py);
}

int CHalftoneData::DitherPixelCircle(int cx, int cy, int px, int py, int level) const {
    // Dots grow in the "even" cells of the checkerboard up to level 127; from 128 those are
    // solid and the white dots of the "odd" cells shrink.
    const int s = cx + cy;
    if ((s & 1) && level < 128) return 0;
    if (!(s & 1) && level >= 128) return 1;
    const int f = fraction[level];
    if (f <= 0) return CellBit(level, px, py);
    const int u = cx + s / 2, w = cy - u;
    const int threshold = kBayer8[((w & 7) << 3) + (u & 7)];
    const int higher = high[level];
    if (higher == 128 || higher == 255) return f >= threshold ? 1 : CellBit(low[level], px, py);
    return CellBit(f >= threshold ? higher : low[level], px, py);
}

int CHalftoneData::Lookup(int cx, int cy, int px, int py, int level) const {
    if (level <= 0) return 0;
    if (level >= 255) return 1;
    return type == HalftoneCircle ? DitherPixelCircle(cx, cy, px, py, level)
                                  : DitherPixelOther(cx, cy, px, py, level);
}

TBpp1 CHalftoneData::DitherPixel(int x, int y, int level) const {
    if (cells.empty()) return TBpp1{0};
    const int cx = FloorDiv(x, cellWidth), cy = FloorDiv(y, cellHeight);
    return TBpp1{uint8_t(Lookup(cx, cy, x - cx * cellWidth, y - cy * cellHeight, level))};
}

void CHalftoneData::ScreenTile(CImage1& dst, const CImage8* src, TBpp8 flat, int x, int y) const {
    if (cells.empty() || dst.width < 128 || dst.height < 128) return;
    for (int j = 0; j < 128; ++j) {
        uint8_t* out = dst.PixelAddressY(j);
        const uint8_t* values = src ? &src->PixelAddressNC(0, j)->v : nullptr;
        const int cy = (y + j) / cellHeight, py = (y + j) % cellHeight;
        int cx = x / cellWidth, px = x % cellWidth;
        for (int byte = 0; byte < 16; ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int level = values ? values[byte * 8 + bit] : flat.v;
                bits |= unsigned(Lookup(cx, cy, px, py, level)) << bit;
                if (++px == cellWidth) {
                    px = 0;
                    ++cx;
                }
            }
            out[byte] = uint8_t(bits);
        }
    }
}

} // namespace kiln
