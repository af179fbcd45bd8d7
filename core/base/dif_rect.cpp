#include "core/base/dif_rect.h"

#include <cstddef>
#include <cstdint>

namespace kiln {

namespace {

NRECT Rect(int64_t x, int64_t y, int64_t w, int64_t h) {
    return NRECT(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

} // namespace

bool DifRect(const NRECT& a, const NRECT& b, std::vector<NRECT>& out, int* kind) {
    if (b.IsNull()) {
        out.push_back(a);
        *kind = 0;
        return true;
    }
    if (a == b) {
        *kind = 1;
        return false;
    }
    const int64_t ar = a.Right(), ab = a.Bottom(), br = b.Right(), bb = b.Bottom();
    // Rectangles that only touch share no pixel, so b covers nothing of a.
    if (ab <= b.y || ar <= b.x || br <= a.x || bb <= a.y) {
        out.push_back(a);
        *kind = 2;
        return true;
    }
    const bool l = a.x <= b.x && b.x < ar, t = a.y <= b.y && b.y < ab;
    const bool r = br < ar, bt = bb < ab;
    const bool tl = l && t, tr = t && r, bl = l && bt, brc = bt && r;

    const NRECT topBand = Rect(a.x, a.y, a.width, b.y - a.y);
    const NRECT bottomBand = Rect(a.x, bb, a.width, ab - bb);
    const NRECT leftBelowTop = Rect(a.x, b.y, b.x - a.x, ab - b.y);
    const NRECT rightBelowTop = Rect(br, b.y, ar - br, ab - b.y);
    const NRECT leftAboveBottom = Rect(a.x, a.y, b.x - a.x, bb - a.y);
    const NRECT rightAboveBottom = Rect(br, a.y, ar - br, bb - a.y);
    const NRECT leftStrip = Rect(a.x, a.y, b.x - a.x, a.height);
    const NRECT rightStrip = Rect(br, a.y, ar - br, a.height);

    auto answer = [&](int k, std::initializer_list<NRECT> rects) {
        out.insert(out.end(), rects);
        *kind = k;
        return true;
    };
    if (tl && tr && bl && brc) return answer(3, {a});
    if (tl && tr) return answer(4, {topBand, leftBelowTop, rightBelowTop});
    if (bl && brc) return answer(4, {bottomBand, leftAboveBottom, rightAboveBottom});
    if (tl && bl) {
        return answer(4, {leftStrip, Rect(b.x, a.y, ar - b.x, b.y - a.y), Rect(b.x, bb, ar - b.x, ab - bb)});
    }
    if (tr && brc) {
        return answer(4, {rightStrip, Rect(a.x, a.y, br - a.x, b.y - a.y), Rect(a.x, bb, br - a.x, ab - bb)});
    }
    // Two opposite corners imply all four, so at most one corner is left here.
    if (tl) return answer(5, {topBand, leftBelowTop});
    if (bl) return answer(5, {bottomBand, leftAboveBottom});
    if (tr) return answer(5, {topBand, rightBelowTop});
    if (brc) return answer(5, {bottomBand, rightAboveBottom});

    // No corner of b lies in a, so b spans a on one axis; both bands beside it are left over
    // when b crosses a through its middle.
    const size_t before = out.size();
    if (a.y < b.y) out.push_back(topBand);
    if (ab > bb) out.push_back(bottomBand);
    if (out.size() == before) {
        if (a.x < b.x) out.push_back(leftStrip);
        if (ar > br) out.push_back(rightStrip);
    }
    if (out.size() != before) {
        *kind = 6;
        return true;
    }
    return answer(7, {a});
}

} // namespace kiln
