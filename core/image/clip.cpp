#include "core/image/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

bool ClipBltInfo(const TClipSize& src, const TClipSize& dst, TClipBltInfo& r) {
    // 64-bit, so that rectangles near the ends of the int range cannot overflow.
    int64_t sx = r.sx, sy = r.sy, w = r.w, h = r.h, dx = r.dx, dy = r.dy;
    if (dx + w <= 0 || dy + h <= 0 || dx >= dst.w || dy >= dst.h || sx >= src.w || sy >= src.h ||
        sx + w < 0 || sy + h < 0)
        return false;
    if (sx + w >= src.w) w = src.w - sx;
    if (sy + h >= src.h) h = src.h - sy;
    if (sx < 0) dx -= sx, w += sx, sx = 0;
    if (sy < 0) dy -= sy, h += sy, sy = 0;
    if (dx < 0) sx -= dx, w += dx, dx = 0;
    if (dy < 0) sy -= dy, h += dy, dy = 0;
    if (dx + w > dst.w) w = dst.w - dx;
    if (dy + h > dst.h) h = dst.h - dy;
    // Out-of-range values can only come with a false result.
    r = TClipBltInfo{int(sx), int(sy), int(w), int(h), int(dx), int(dy)};
    return w > 0 && h > 0;
}

bool ClipFillInfo(const TClipSize& size, TClipFillInfo& r) {
    int64_t x = r.x, y = r.y, w = r.w, h = r.h;
    if (w <= 0 || h <= 0 || x >= size.w || y >= size.h || x + w <= 0 || y + h <= 0) return false;
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > size.w) w = size.w - x;
    if (y + h > size.h) h = size.h - y;
    r = TClipFillInfo{int(x), int(y), int(w), int(h)};
    return true;
}

bool ClipBltStrInfo(const TClipSize& src, const TClipSize& dst, TClipBltStrInfo& r) {
    // An empty, negative, infinite or NaN rectangle on either side gives up before anything
    // is changed: it could only end in a false result, or in steps that are not numbers.
    const bool sizesValid = r.dw > 0 && r.dh > 0 && r.sw > 0 && r.sh > 0;
    const double kx = r.sw / r.dw, ky = r.sh / r.dh;
    if (!sizesValid || !std::isfinite(r.sx) || !std::isfinite(r.sy) || !std::isfinite(r.dx) ||
        !std::isfinite(r.dy) || !std::isfinite(r.dw) || !std::isfinite(r.dh) || !(kx > 0) || !(ky > 0) ||
        !std::isfinite(kx) || !std::isfinite(ky))
        return false;
    // A source starting left of (or above) its image moves the destination start along.
    if (r.sx < 0) {
        const double t = -r.sx / kx;
        r.dx += t, r.dw -= t, r.sx = 0;
    }
    if (r.sy < 0) {
        const double t = -r.sy / ky;
        r.dy += t, r.dh -= t, r.sy = 0;
    }
    // A destination starting outside its image moves the source start along.
    if (r.dx < 0) r.sx -= kx * r.dx, r.sw += kx * r.dx, r.dw += r.dx, r.dx = 0;
    if (r.dy < 0) r.sy -= ky * r.dy, r.sh += ky * r.dy, r.dh += r.dy, r.dy = 0;
    if (r.dx + r.dw > dst.w) r.dw = dst.w - r.dx;
    if (r.dy + r.dh > dst.h) r.dh = dst.h - r.dy;
    if (r.sx + kx * r.dw > src.w) r.dw -= (r.sx + kx * r.dw - src.w) / kx;
    if (r.sy + ky * r.dh > src.h) r.dh -= (r.sy + ky * r.dh - src.h) / ky;
    r.dw = std::ceil(r.dw);
    r.dh = std::ceil(r.dh);
    if (r.dw + r.dx <= 0 || r.dh + r.dy <= 0 || r.dx >= dst.w || r.dy >= dst.h || r.dw <= 0 || r.dh <= 0 ||
        r.sw <= 0 || r.sh <= 0)
        return false;
    r.stepX = kx;
    r.stepY = ky;
    // Sampling starts at the whole destination pixel the caller begins with.
    r.sx = std::max(0.0, r.sx - (r.dx - std::trunc(r.dx)) * kx);
    r.sy = std::max(0.0, r.sy - (r.dy - std::trunc(r.dy)) * ky);
    return true;
}

} // namespace kiln
