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
    cellWidth = cellHeight = 1;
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
    // A cell that could not get its pixels would be read past its end: without memory for all
    // of them there are none, and lookups answer paper.
    const bool whole = std::all_of(cells.begin(), cells.end(), [this](const CImage1& cell) {
        return cell.width == cellWidth && cell.height == cellHeight;
    });
    if (!whole) Clear();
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

CHalftoneData::TCellPlace CHalftoneData::Place(int cx, int cy) const {
    if (type != HalftoneCircle) return {false, kBayer8[((cy & 7) << 3) + (cx & 7)]};
    // Dots grow in the "even" cells of the checkerboard up to level 127; from 128 those are
    // solid and the white dots of the "odd" cells shrink. The order runs along the diagonals.
    const int s = cx + cy, u = cx + s / 2, w = cy - u;
    return {bool(s & 1), kBayer8[((w & 7) << 3) + (u & 7)]};
}

int CHalftoneData::Lookup(const TCellPlace& place, int px, int py, int level) const {
    if (level <= 0) return 0;
    if (level >= 255) return 1;
    if (type == HalftoneCircle && place.odd == (level < 128)) return place.odd ? 0 : 1;
    const int f = fraction[level];
    if (f <= 0) return CellBit(level, px, py);
    if (f < place.threshold) return CellBit(low[level], px, py);
    const int higher = high[level];
    // The higher look of a dot at 128 or 255 is a solid cell.
    if (type == HalftoneCircle && (higher == 128 || higher == 255)) return 1;
    return CellBit(higher, px, py);
}

TBpp1 CHalftoneData::DitherPixel(int x, int y, int level) const {
    if (cells.empty()) return TBpp1{0};
    const int cx = FloorDiv(x, cellWidth), cy = FloorDiv(y, cellHeight);
    return TBpp1{uint8_t(Lookup(Place(cx, cy), x - cx * cellWidth, y - cy * cellHeight, level))};
}

void CHalftoneData::ScreenTile(CImage1& dst, const CImage8* src, TBpp8 flat, int x, int y) const {
    if (cells.empty() || dst.width < 128 || dst.height < 128) return;
    if (!src && (flat.v == 0 || flat.v == 255)) { // paper and full ink have no pattern
        dst.Fill(TBpp1{uint8_t(flat.v != 0)});
        return;
    }
    for (int j = 0; j < 128; ++j) {
        uint8_t* out = dst.PixelAddressY(j);
        const uint8_t* values = src ? &src->PixelAddressNC(0, j)->v : nullptr;
        const int cy = (y + j) / cellHeight, py = (y + j) % cellHeight;
        int cx = x / cellWidth, px = x % cellWidth;
        TCellPlace place = Place(cx, cy);
        for (int byte = 0; byte < 16; ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int level = values ? values[byte * 8 + bit] : flat.v;
                bits |= unsigned(Lookup(place, px, py, level)) << bit;
                if (++px == cellWidth) {
                    px = 0;
                    place = Place(++cx, cy);
                }
            }
            out[byte] = uint8_t(bits);
        }
    }
}

} // namespace kiln
