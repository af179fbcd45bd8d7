/*
 * Implements pixel access, gradients, nearest-pixel stretching, alpha conversion, checkerboards
 * and simple shapes for 32-bit straight-alpha images. Single-pixel writers look up the address,
 * skip a null one and pass the blend to the free functions of the namespace. Area operations
 * mostly give a per-pixel lambda to image_ops::ForPixelsOf, but MergeChecker clips and walks the
 * rows itself so that it can treat eight pixels at once. Shapes clip to the image before they
 * convert or index, and choose blends that cope with transparent destinations.
 */
#include "core/image/image32.h"

#include "core/image/blend_onto.h"
#include "core/image/blt_str_rows.h"
#include "core/image/color_helpers.h"
#include "core/image/image_span.h"
#include "core/image/row_kernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kiln {

TBpp32 CImage32::PixelGetZF(int x, int y) const {
    const TBpp32 p = PixelGet(x, y);
    return p.a ? p : TBpp32{0, 0, 0, 0};
}

int CImage32::PixelGetY(int x, int y) const {
    return ARGB2Y(PixelGet(x, y));
}

void CImage32::PixelSetDA(int x, int y, TBpp32 c, uint8_t opacity) {
    if (TBpp32* d = PixelAddress(x, y)) PixelSetOntoDA(d, c, opacity);
}

void CImage32::PixelSetPA(int x, int y, TBpp32 c, uint8_t opacity) {
    // The free function is qualified because the member PixelSet would otherwise hide it.
    if (TBpp32* d = PixelAddress(x, y); d && d->a != 0) kiln::PixelSet(d, &c, opacity);
}

void CImage32::PixelSetAdd(int x, int y, TBpp32 c, uint8_t opacity) {
    if (TBpp32* d = PixelAddress(x, y)) kiln::PixelSetAdd(d, &c, opacity);
}

// The high 16 bits choose the top left pixel and the next 8 bits weight its neighbours. With fx =
// 0x18000 and a whole fy, ix is 1 and ax is 128, so pixel 1 gets opacity 127 and pixel 2 gets 128.
// The shift rounds down, so slightly negative positions start at pixel -1 and still reach pixel 0.
void CImage32::PixelSetAA(int fx, int fy, TBpp32 c) {
    const int ix = fx >> 16, iy = fy >> 16, ax = (fx >> 8) & 255, ay = (fy >> 8) & 255;
    PixelSet(ix, iy, c, uint8_t((255 - ay) * (255 - ax) / 255));
    PixelSet(ix + 1, iy, c, uint8_t((255 - ay) * ax / 255));
    PixelSet(ix, iy + 1, c, uint8_t(ay * (255 - ax) / 255));
    PixelSet(ix + 1, iy + 1, c, uint8_t(ay * ax / 255));
}

bool CImage32::PixelGet2x2(int x, int y, TBpp32& p00, TBpp32& p10, TBpp32& p01, TBpp32& p11) const {
    // Widening to 64 bits keeps x + 1 from overflowing at the largest int. Blocks wholly inside
    // take the unchecked path.
    if (x >= 0 && y >= 0 && int64_t(x) + 1 < width && int64_t(y) + 1 < height) {
        PixelGet2x2NC(x, y, p00, p10, p01, p11);
        return true;
    }
    // A block starting at -1 still has its second column or row inside, so only positions below -1
    // miss. This test also bounds x and y before the plain int additions that follow.
    if (x >= width || y >= height || x < -1 || y < -1) return false;
    p00 = PixelGet(x, y), p10 = PixelGet(x + 1, y), p01 = PixelGet(x, y + 1), p11 = PixelGet(x + 1, y + 1);
    return true;
}

// Reads two adjacent pixels from each of two rows without checks, so x + 1 and y + 1 must also be
// inside.
void CImage32::PixelGet2x2NC(int x, int y, TBpp32& p00, TBpp32& p10, TBpp32& p01, TBpp32& p11) const {
    const TBpp32* top = PixelAddressNC(x, y);
    const TBpp32* bottom = PixelAddressNC(x, y + 1);
    p00 = top[0], p10 = top[1], p01 = bottom[0], p11 = bottom[1];
}

bool CImage32::Fill(TBpp32 top, TBpp32 bottom) {
    for (int i = 0; i < height; ++i) {
        TBpp32 t = top;
        // The weight never reaches 255: with four rows it is 0, 63, 127 and 191, so the last row
        // stops short of bottom. The loop body runs only for a positive height, which rules out
        // division by zero.
        kiln::PixelSet(&t, &bottom, uint8_t(int64_t(i) * 255 / height));
        std::fill_n(PixelAddress(0, i), width, t);
    }
    return true;
}

bool CImage32::BltStr(const CBltInfo<TBpp32>* info, int dx, int dy, int dw, int dh, const CImage32* src,
                      int sx, int sy, int sw, int sh) {
    // The clip record takes the source rectangle before the destination, the reverse of the
    // parameter order. Swapping them would still compile, as all the fields given here are
    // doubles.
    const TClipBltStrInfo r{double(sx), double(sy), double(sw), double(sh), double(dx),
                            double(dy), double(dw), double(dh), 0,          0};
    // The row callback returns the start of the source row and ignores its other two arguments.
    return BltStrRows(info, this, TClipSize{src->width, src->height}, r,
                      [src](int y, int, int) { return src->PixelAddress(0, y); });
}

bool CImage32::BltStr(const CBltInfo<TBpp32>* info, int dx, int dy, int dw, int dh, const CImage32* src) {
    return BltStr(info, dx, dy, dw, dh, src, 0, 0, src->width, src->height);
}

bool CImage32::BltStr(int dx, int dy, int dw, int dh, const CImage32* src) {
    const CBltInfo<TBpp32> info;
    return BltStr(&info, dx, dy, dw, dh, src);
}

bool CImage32::BltStr(const CImage32* src) {
    return BltStr(0, 0, width, height, src);
}

bool CImage32::Filter(int x, int y, int w, int h, TFilterType type, TBpp32 c) {
    return image_ops::ForPixelsOf(*this, x, y, w, h, [=](TBpp32& p, int, int) { FilterPixel(p, type, c); });
}

bool CImage32::DoPremultipliedAlpha() {
    return image_ops::ForPixelsOf(*this, 0, 0, width, height, [](TBpp32& p, int, int) {
        // Alpha 255 would change nothing. Alpha 0 is left alone so that the hidden colour survives
        // instead of becoming black.
        if (p.a == 0 || p.a == 255) return;
        p.r = uint8_t(p.r * p.a / 255), p.g = uint8_t(p.g * p.a / 255), p.b = uint8_t(p.b * p.a / 255);
    });
}

// Undoes DoPremultipliedAlpha only approximately, since both directions truncate: 200 at alpha 128
// is stored as 100 and comes back as 199.
bool CImage32::RevertPremultipliedAlpha() {
    return image_ops::ForPixelsOf(*this, 0, 0, width, height, [](TBpp32& p, int, int) {
        // Skipping alpha 0 also keeps the division below from dividing by zero.
        if (p.a == 0 || p.a == 255) return;
        const float f = p.a / 255.0f;
        // A colour larger than its alpha is not a valid premultiplied value and would exceed a
        // byte: 200 at alpha 100 gives 510, which is held at 255.
        auto back = [f](uint8_t c) { return uint8_t(std::min(255.0f, std::trunc(c / f))); };
        p.r = back(p.r), p.g = back(p.g), p.b = back(p.b);
    });
}

bool CImage32::IsNull() const {
    for (int y = 0; y < height; ++y) {
        const TBpp32* row = PixelAddress(0, y);
        for (int x = 0; x < width; ++x)
            if (row[x].a) return false;
    }
    return true;
}

// Compares raw bytes, so two fully transparent pixels with different hidden colours count as
// different. The rows are taken as contiguous, width pixels apart.
bool CImage32::IsSame(const CImage32& other) const {
    if (width != other.width || height != other.height) return false;
    const size_t bytes = size_t(width) * size_t(height) * sizeof(TBpp32);
    return std::memcmp(pixels, other.pixels, bytes) == 0;
}

bool CImage32::IncludeTransparency() const {
    for (int y = 0; y < height; ++y) {
        const TBpp32* row = PixelAddress(0, y);
        for (int x = 0; x < width; ++x)
            if (row[x].a != 255) return true;
    }
    return false;
}

namespace {

// The checkerboard colour at (px, py); cell is a power of two, so AND stands for modulo.
struct Checker {
    TBpp32 c1, c2;
    // cell is the full period, covering two squares, so each square is cell / 2 pixels wide. The
    // origin is reduced modulo cell.
    int cell, ox, oy;
    Checker(TBpp32 a, TBpp32 b, int size, int x, int y)
        : c1(a), c2(b), cell(size), ox(int(IMod(x, uint32_t(size)))), oy(int(IMod(y, uint32_t(size)))) {}
    // With cell 8 and oy 0, rows 0 to 3 are low and rows 4 to 7 are high. The AND also gives a
    // phase from 0 to cell - 1 when py is less than oy.
    bool LowY(int py) const { return ((py - oy) & (cell - 1)) < cell / 2; }
    // Squares where both halves agree take c1, the others c2. Taking lowY as an argument lets a
    // caller fix the kind of row once and build a period without a real y.
    TBpp32 AtRow(int px, bool lowY) const {
        const bool lowX = ((px - ox) & (cell - 1)) < cell / 2;
        return lowY != lowX ? c2 : c1;
    }
    TBpp32 At(int px, int py) const { return AtRow(px, LowY(py)); }
};

// p flattened onto the background b.
inline void Flatten(TBpp32& p, const TBpp32& b) {
    if (p.a == 255) return;
    if (p.a == 0) {
        // The background is copied whole, its alpha included, which is the one case where the
        // result may not be opaque.
        p = b;
        return;
    }
    const int a = p.a;
    // Red 200 at alpha 128 over 100 is (25600 + 12700) / 255, about 150. The background's own
    // alpha plays no part here.
    p.r = uint8_t(Div255(p.r * a + (255 - a) * b.r));
    p.g = uint8_t(Div255(p.g * a + (255 - a) * b.g));
    p.b = uint8_t(Div255(p.b * a + (255 - a) * b.b));
    p.a = 255;
}

} // namespace

// A cell below 1 has no squares to draw, so those calls draw nothing and answer false.
bool CImage32::FillChecker(int x, int y, int w, int h, TBpp32 c1, TBpp32 c2, int cell, int ox, int oy) {
    if (cell < 1) return false;
    const Checker checker(c1, c2, cell, ox, oy);
    return image_ops::ForPixelsOf(*this, x, y, w, h,
                                  [&](TBpp32& p, int px, int py) { p = checker.At(px, py); });
}

bool CImage32::MergeColor(int x, int y, int w, int h, TBpp32 bg) {
    return image_ops::ForPixelsOf(*this, x, y, w, h, [bg](TBpp32& p, int, int) { Flatten(p, bg); });
}

// Whether the eight pixels from p on are all opaque.
inline bool EightOpaque(const TBpp32* p) {
    uint64_t words[4];
    // Copying into integers avoids reading pixels through a pointer of another type or alignment.
    // Each word holds two pixels, with an alpha in the top byte of each half.
    std::memcpy(words, p, sizeof(words));
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    // An alpha bit survives the AND only if it is set in all four words, so one pixel below 255
    // makes the test fail.
    return (words[0] & words[1] & words[2] & words[3] & kAlphas) == kAlphas;
}

// Whether the eight pixels from p on are all wholly transparent.
inline bool EightClear(const TBpp32* p) {
    uint64_t words[4];
    std::memcpy(words, p, sizeof(words));
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    // Here the OR is needed: a single nonzero alpha leaves a bit behind. Colour bits are masked
    // out, so hidden colours don't matter.
    return ((words[0] | words[1] | words[2] | words[3]) & kAlphas) == 0;
}

bool CImage32::MergeChecker(int x, int y, int w, int h, TBpp32 c1, TBpp32 c2, int cell, int ox, int oy) {
    if (cell < 1) return false;
    TClipFillInfo r{x, y, w, h};
    // The rows below are indexed directly, so r must be cut to the image first.
    if (!ClipFillInfo(TClipSize{width, height}, r)) return false;
    const Checker checker(c1, c2, cell, ox, oy);
    constexpr int kRun = 8;
    // The largest checker square whose periods are kept on the stack.
    constexpr int kMaxPeriodicCell = 256;
    // A blank page is transparent throughout: its runs take the checker's own pixels, copied
    // from one period of each of its two kinds of row (and a run more, so that a copy from any
    // phase stays inside). A cell that is no power of two has no such period.
    const bool periodic = (cell & (cell - 1)) == 0 && cell <= kMaxPeriodicCell;
    // A run may start at phase cell - 1 and read eight pixels, up to index cell + 6, which lies
    // within this span.
    const int span = cell + kRun;
    TBpp32 periods[2][kMaxPeriodicCell + kRun];
    // Entry 0 of each period is phase 0, because the walk starts at the checker's own ox. When
    // periodic is false the array stays unfilled, and the copy below is guarded by the same flag.
    for (int k = 0; periodic && k < 2; ++k)
        for (int i = 0; i < span; ++i) periods[k][i] = checker.AtRow(checker.ox + i, k == 0);
    for (int py = r.y; py < r.y + r.h; ++py) {
        TBpp32* row = CacheMT(0, py);
        const int end = r.x + r.w;
        // Index 0 holds the low kind of row and index 1 the high kind, matching k == 0 in the loop
        // that fills them.
        const TBpp32* period = periods[checker.LowY(py) ? 0 : 1];
        int px = r.x;
        // The checker shows nowhere under opaque paint, most of a painted page: runs of it are
        // passed over eight pixels at a time.
        for (; px + kRun <= end; px += kRun) {
            if (EightOpaque(row + px)) continue;
            if (periodic && EightClear(row + px)) {
                // Runs start at r.x, not at a multiple of the cell, so each one works out its own
                // phase. The copy gives what Flatten would for transparent pixels.
                std::memcpy(row + px, period + ((px - checker.ox) & (cell - 1)), kRun * sizeof(TBpp32));
                continue;
            }
            // Mixed runs, and clear ones without a stored period, are flattened pixel by pixel.
            for (int i = px; i < px + kRun; ++i) Flatten(row[i], checker.At(i, py));
        }
        // Finishes the last pixels, fewer than eight, where a whole run would pass the right edge.
        for (; px < end; ++px) Flatten(row[px], checker.At(px, py));
    }
    return true;
}

bool CImage32::DrawXLine(int x1, int x2, int y, TBpp32 c, uint8_t opacity) {
    return image_ops::DrawXLine(*this, x1, x2, y, CFillInfo<TBpp32>{FillNormalDA, opacity, c});
}

bool CImage32::DrawXLineAA(double x1, double x2, int y, TBpp32 c, uint8_t opacity) {
    return image_ops::DrawXLineAA(*this, x1, x2, y, c, opacity);
}

// The ends may come in either order and both are drawn. Returns false when the line misses the
// image.
bool CImage32::DrawYLine(int x, int y1, int y2, TBpp32 c, uint8_t opacity) {
    const int lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (unsigned(x) >= unsigned(width) || hi < 0 || lo >= height) return false;
    for (int y = std::max(lo, 0); y <= std::min(hi, height - 1); ++y) {
        TBpp32* d = PixelAddress(x, y);
        // An opaque destination keeps its alpha, so the plain blend is enough; the others need the
        // form that also handles destination alpha.
        if (d->a == 255)
            kiln::PixelSet(d, &c, opacity);
        else
            kiln::PixelSetDA(d, &c, opacity);
    }
    return true;
}

bool CImage32::DrawYLineAA(int x, double y1, double y2, TBpp32 c, uint8_t opacity) {
    const double lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (unsigned(x) >= unsigned(width) || !(hi >= 0) || !(lo < height)) return false;
    // The horizontal coverage helper is turned on its side: height stands in for the row width and
    // the reported position is a y. Opacity is passed in here, so w is used directly as the
    // pixel's opacity.
    row_kernel::ForSpanCoverage(height, y1, y2, opacity,
                                [&](int y, int w, bool) { PixelSetDA(x, y, c, uint8_t(w)); });
    return true;
}

bool CImage32::FillCircle(double cx, double cy, double r, TBpp32 c, uint8_t opacity, bool aa) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0) || cx + r < 0 || cy + r < 0 || cx - r > width || cy - r > height) return false;
    // Rows outside the image are passed over, so the range is cut to it before converting.
    const int top = int(std::max(std::trunc(cy - r), 0.0)),
              bottom = int(std::min(std::trunc(cy + r), height - 1.0));
    const CFillInfo<TBpp32> aaInfo{FillCopy, opacity, c}, info{FillNormalDA, opacity, c};
    for (int i = top; i <= bottom; ++i) {
        // Half the chord at row i is the square root of r squared minus the squared distance from
        // the centre. For cy = 5 and r = 2, row 3 gives 0 and is skipped, while row 4 gives 3.
        const double q = r * r - (i - cy) * (i - cy);
        if (q <= 0) continue;
        const double s = std::sqrt(q);
        TBpp32* row = PixelAddress(0, i);
        if (aa) {
            // The unrounded chord ends are passed on with the row width, so partial coverage at
            // the edges can be worked out there.
            FillAA(&aaInfo, row, width, cx - s, cx + s);
            continue;
        }
        // With cx = 5 and a half chord of 1.73, the ends 3.27 and 6.73 truncate to 3 and 6,
        // filling four pixels. They stay doubles until clamped, since converting an out-of-range
        // real to int is undefined.
        const double lo = std::trunc(cx - s), hi = std::trunc(cx + s);
        if (hi < 0 || lo >= width) continue;
        const int first = int(std::max(lo, 0.0)), last = int(std::min(hi, width - 1.0));
        kiln::Fill(&info, row, first, last - first + 1);
    }
    return true;
}

} // namespace kiln
