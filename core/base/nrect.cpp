#include "core/base/nrect.h"

namespace kiln {

namespace {

// Fields are stored back as int; wide intermediate results wrap like the 32-bit arithmetic
// the rectangle has always used instead of overflowing.
int Narrow(int64_t v) {
    return static_cast<int>(v);
}

int64_t RoundUpToMultiple(int64_t v, int64_t n) {
    const int64_t rem = v % n;
    return rem == 0 ? v : v + n - rem;
}

// One axis of the intersection: [start, end) of spans a and b, or an empty span.
struct Span {
    int64_t start = 0;
    int64_t length = 0;
};

Span IntersectSpans(int64_t aStart, int64_t aEnd, int64_t bStart, int64_t bEnd) {
    // On equal starts b counts as the lower span.
    const bool aLower = aStart < bStart;
    const int64_t lEnd = aLower ? aEnd : bEnd;
    const int64_t hStart = aLower ? bStart : aStart, hEnd = aLower ? bEnd : aEnd;
    if (hStart <= lEnd && lEnd <= hEnd) return {hStart, lEnd - hStart};
    if (hStart <= lEnd && hEnd <= lEnd) return {hStart, hEnd - hStart};
    return {};
}

} // namespace

int RectPosAlign(int v, int n) {
    int64_t q = int64_t{v} / n;
    if (q * n > v) --q;
    return Narrow(q * n);
}

int RectSizeAlign(int v, int n) {
    return Narrow(RoundUpToMultiple(v, n));
}

bool NRECT::Outside(const NRECT& r) const {
    const bool xMeet = (x <= r.x && r.x < Right()) || (x <= r.Right() && r.x < Right());
    const bool yMeet = (y <= r.y && r.y < Bottom()) || (y <= r.Bottom() && r.y < Bottom());
    return !xMeet && !yMeet;
}

void NRECT::GetAnd(const NRECT& a, const NRECT& b) {
    // Both operands are read before this rectangle is written, so r.GetAnd(r, other) works.
    const Span sx = IntersectSpans(a.x, a.Right(), b.x, b.Right());
    const Span sy = IntersectSpans(a.y, a.Bottom(), b.y, b.Bottom());
    if (sx.length == 0 || sy.length == 0) {
        SetNull();
        return;
    }
    Set(Narrow(sx.start), Narrow(sy.start), Narrow(sx.length), Narrow(sy.length));
}

void NRECT::Clip(int w, int h) {
    if (x < 0) {
        width = Narrow(int64_t{width} + x);
        x = 0;
    }
    if (y < 0) {
        height = Narrow(int64_t{height} + y);
        y = 0;
    }
    if (x >= w) width = 0;
    if (y >= h) height = 0;
    if (Right() > w) width = Narrow(int64_t{w} - x);
    if (Bottom() > h) height = Narrow(int64_t{h} - y);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
}

void NRECT::Align(int nx, int ny) {
    if (IsNull()) return;
    const int64_t right = Right(), bottom = Bottom();
    x = RectPosAlign(x, nx);
    y = RectPosAlign(y, ny);
    width = Narrow(RoundUpToMultiple(right - x, nx));
    height = Narrow(RoundUpToMultiple(bottom - y, ny));
}

void NRECT::Extend(int dx, int dy) {
    if (IsNull()) return;
    Set(Narrow(int64_t{x} - dx), Narrow(int64_t{y} - dy), Narrow(int64_t{width} + 2 * int64_t{dx}),
        Narrow(int64_t{height} + 2 * int64_t{dy}));
}

void NRECT::Add(const NRECT& r) {
    if (r.IsNull()) return;
    if (IsNull()) {
        *this = r;
        return;
    }
    if (r.x < x) {
        width = Narrow(int64_t{width} + x - r.x);
        x = r.x;
    }
    if (r.y < y) {
        height = Narrow(int64_t{height} + y - r.y);
        y = r.y;
    }
    if (r.Right() > Right()) width = Narrow(r.Right() - x);
    if (r.Bottom() > Bottom()) height = Narrow(r.Bottom() - y);
}

} // namespace kiln
