/*
 * Both overloads forward to one template, which gives RotationWalk the rectangle and mapping
 * together with two callbacks. The first receives a destination pixel (j, i) and its 16.16 source
 * position, then overwrites the pixel with a sample or returns early to leave it alone. The second
 * always answers true, so the copy never asks the walk to stop.
 */
#include "core/geometry/blt_rot.h"

#include "core/geometry/rot_walk.h"
#include "core/image/sampling.h"

namespace kiln {

namespace {

template <class Image>
void RotatePlain(Image* dst, const Image* src, double angle, double scale, bool antialias,
                 const CVector2<double>* aspect, int x, int y, int w, int h, int cx, int cy) {
    using Pixel = typename Image::PixelType;
    const int sw = src->width, sh = src->height;
    RotationWalk(
        dst->width, dst->height, angle, scale, aspect, x, y, w, h, cx, cy, antialias,
        [&](int j, int i, int64_t U, int64_t V) {
            Pixel sample;
            if (antialias) {
                if (!PixelGetAA(src, U, V, sample)) return;
            } else {
                // The shift rounds down, so U = -1 gives u = -1 and is rejected; dividing by 65536
                // would give 0 and smear column 0 outwards.
                const int64_t u = U >> 16, v = V >> 16;
                if (u < 0 || v < 0 || u >= sw || v >= sh) return;
                sample = src->PixelGet(int(u), int(v));
            }
            *dst->PixelAddressNC(j, i) = sample;
        },
        [](int, int) { return true; });
}

} // namespace

void BltRot(CImage8* dst, const CImage8* src, double angle, double scale, bool antialias,
            const CVector2<double>* aspect, int x, int y, int w, int h, int cx, int cy) {
    RotatePlain(dst, src, angle, scale, antialias, aspect, x, y, w, h, cx, cy);
}

void BltRot(CImage32* dst, const CImage32* src, double angle, double scale, bool antialias,
            const CVector2<double>* aspect, int x, int y, int w, int h, int cx, int cy) {
    RotatePlain(dst, src, angle, scale, antialias, aspect, x, y, w, h, cx, cy);
}

} // namespace kiln
