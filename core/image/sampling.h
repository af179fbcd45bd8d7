#pragma once
// Reading an image between pixels at a 16.16 fixed-point position: nearest pixel, bilinear
// (PixelGetAA, and PixelGetAALoop, which repeats the image in both directions) and bicubic
// (PixelGetBC). Written once for every image that offers PixelGet(x, y) with 0 outside: plain
// images, and tiled images, whose absent tiles read as their flat value. The integer part of a
// position is value >> 16 (arithmetic), the 8-bit fraction used for weights (value >> 8) & 255.
// PixelGetBL, the eased bilinear sampler of 8-bit value noise, sits one pixel up and left of the
// others: at fraction 0 it reads the pixel (u - 1, v - 1).
#include "core/image/bicubic.h"
#include "core/image/pixel_math.h"
#include "core/image/pixel_types.h"
#include "core/image/pixel_write.h"
#include "core/image/sampling_ease.h"

#include <cstdint>

namespace kiln {

namespace sampling_detail {

// 8-bit bilinear weights of the 2 x 2 neighbours, summing to 255.
struct Bilinear {
    int w00, w10, w01, w11;
    Bilinear(int fx, int fy)
        : w00(((256 - fx) * (255 - fy)) >> 8), w10(((fx + 1) * (255 - fy)) >> 8), w01(((256 - fx) * fy) >> 8),
          w11(255 - w00 - w10 - w01) {}
};

// Transparent neighbours do not tint the result: colour is weighted by weight x alpha.
inline TBpp32 Blend(const Bilinear& k, TBpp32 p00, TBpp32 p10, TBpp32 p01, TBpp32 p11) {
    const int a00 = k.w00 * p00.a, a10 = k.w10 * p10.a, a01 = k.w01 * p01.a, a11 = k.w11 * p11.a;
    const int t = a00 + a10 + a01 + a11;
    if (t == 0) return TBpp32{};
    auto mix = [&](uint8_t TBpp32::*c) {
        return uint8_t((a00 * (p00.*c) + a10 * (p10.*c) + a01 * (p01.*c) + a11 * (p11.*c)) / t);
    };
    return TBpp32{mix(&TBpp32::b), mix(&TBpp32::g), mix(&TBpp32::r), uint8_t(t / 255)};
}

inline TBpp8 Blend(const Bilinear& k, TBpp8 p00, TBpp8 p10, TBpp8 p01, TBpp8 p11) {
    return TBpp8{uint8_t((k.w00 * p00.v + k.w10 * p10.v + k.w01 * p01.v + k.w11 * p11.v) / 255)};
}

// The non-negative remainder of a by n (> 0).
inline int Wrap(int64_t a, int n) {
    const int64_t r = a % n;
    return int(r < 0 ? r + n : r);
}

// The 16.16 position's integer part, kept within +-2^30: positions far outside any image stay
// far outside, and neighbour offsets cannot overflow.
inline int Whole(int64_t v) {
    constexpr int64_t kFar = int64_t{1} << 30;
    v >>= 16;
    return int(v < -kFar ? -kFar : v > kFar ? kFar : v);
}

// c brought into 0 .. n - 1 by one period at most.
inline int WrapOnce(int c, int n) {
    return c < 0 ? c + n : c >= n ? c - n : c;
}

// PixelGetBL's mix of a, b (above) and c, d (below) at the weights fx, fy of 0..255.
inline int MixBL(int a, int b, int c, int d, int fx, int fy) {
    const int top = Div255(a * (255 - fx) + b * fx), bottom = Div255(c * (255 - fx) + d * fx);
    return Div255(top * (255 - fy) + bottom * fy);
}

} // namespace sampling_detail

// The pixel whose area holds the position; 0 outside the image.
template <class Image> typename Image::PixelType PixelGetNearest(const Image* img, int64_t U, int64_t V) {
    return img->PixelGet(sampling_detail::Whole(U), sampling_detail::Whole(V));
}

// Bilinear sample. False, with out 0, when the 2 x 2 block lies wholly outside (u < -1,
// v < -1, u >= width or v >= height); otherwise true, neighbours outside reading as 0.
template <class Image, class Pixel> bool PixelGetAA(const Image* img, int64_t U, int64_t V, Pixel& out) {
    using namespace sampling_detail;
    out = Pixel{};
    const int u = Whole(U), v = Whole(V);
    if (u < -1 || v < -1 || u >= ImageWidth(img) || v >= ImageHeight(img)) return false;
    const Bilinear k(int(U >> 8) & 255, int(V >> 8) & 255);
    out = Blend(k, img->PixelGet(u, v), img->PixelGet(u + 1, v), img->PixelGet(u, v + 1),
                img->PixelGet(u + 1, v + 1));
    return true;
}

// Bilinear sample of the image repeated in both directions.
template <class Image, class Pixel> void PixelGetAALoop(const Image* img, int64_t U, int64_t V, Pixel& out) {
    using namespace sampling_detail;
    const int64_t u = U >> 16, v = V >> 16;
    const int w = ImageWidth(img), h = ImageHeight(img);
    const int u0 = Wrap(u, w), u1 = Wrap(u + 1, w), v0 = Wrap(v, h), v1 = Wrap(v + 1, h);
    const Bilinear k(int(U >> 8) & 255, int(V >> 8) & 255);
    out =
        Blend(k, img->PixelGet(u0, v0), img->PixelGet(u1, v0), img->PixelGet(u0, v1), img->PixelGet(u1, v1));
}

// Bicubic sample from the 4 x 4 neighbours u - 1 .. u + 2, v - 1 .. v + 2. With loop, each
// coordinate wraps once in either direction; without, neighbours outside read as 0. The
// fractions are divided by 255, so a fraction byte of 255 lands on the next pixel. Always true.
template <class Image, class Pixel>
bool PixelGetBC(const Image* img, int64_t U, int64_t V, Pixel& out, bool loop) {
    using namespace sampling_detail;
    const int u = Whole(U), v = Whole(V);
    const CBicubicFloat::Weights kx(float(int(U >> 8) & 255) / 255.0f), ky(float(int(V >> 8) & 255) / 255.0f);
    auto wrapOnce = [loop](int c, int n) { return !loop ? c : c < 0 ? c + n : c >= n ? c - n : c; };
    Pixel rows[4];
    for (int j = 0; j < 4; ++j) {
        const int y = wrapOnce(v - 1 + j, ImageHeight(img));
        Pixel p[4];
        for (int i = 0; i < 4; ++i) p[i] = img->PixelGet(wrapOnce(u - 1 + i, ImageWidth(img)), y);
        rows[j] = CBicubicFloat::Get4(p[0], p[1], p[2], p[3], kx);
    }
    out = CBicubicFloat::Get4(rows[0], rows[1], rows[2], rows[3], ky);
    return true;
}

// Bilinear sample of 8-bit values from (u - 1, v - 1) .. (u, v), each fraction byte remapped
// through ease when given. With loop, each coordinate wraps once in either direction; without,
// neighbours outside read as 0. Integers only; every division by 255 truncates. Always true.
template <class Image>
bool PixelGetBL(const Image* img, int64_t U, int64_t V, TBpp8& out, const CEaseFunction* ease, bool loop) {
    using namespace sampling_detail;
    const int u = Whole(U), v = Whole(V);
    int fx = int(U >> 8) & 255, fy = int(V >> 8) & 255;
    if (ease) {
        fx = ease->table[size_t(fx)];
        fy = ease->table[size_t(fy)];
    }
    auto wrap = [loop](int c, int n) { return loop ? WrapOnce(c, n) : c; };
    const int w = ImageWidth(img), h = ImageHeight(img);
    const int x0 = wrap(u - 1, w), x1 = wrap(u, w), y0 = wrap(v - 1, h), y1 = wrap(v, h);
    out = TBpp8{uint8_t(MixBL(img->PixelGet(x0, y0).v, img->PixelGet(x1, y0).v, img->PixelGet(x0, y1).v,
                              img->PixelGet(x1, y1).v, fx, fy))};
    return true;
}

} // namespace kiln
