#include "core/geometry/grad_level.h"

#include "core/base/numeric.h"

#include <cmath>

namespace kiln {

int64_t TruncTo64(double v) {
    constexpr int64_t kLimit = int64_t{1} << 60;
    if (!(v == v)) return 0;
    if (v >= double(kLimit)) return kLimit;
    if (v <= -double(kLimit)) return -kLimit;
    return int64_t(v);
}

int WrapLevel(int64_t r, int64_t M, TGradationWrap wrap) {
    switch (wrap) {
    case GradRepeat:
        return int(r & M);
    case GradMirror: {
        const int64_t q = r < 0 ? -r : r;
        return int(((q / (M + 1)) & 1) ? M - (q & M) : q & M);
    }
    default: // clamp; also the choice for values outside the enumeration
        return int(r < 0 ? 0 : r > M ? M : r);
    }
}

bool CGradLevel::Set(const CGradParam& param, int channelMax) {
    maximum = channelMax;
    type = param.type;
    wrap = param.wrap;
    x0 = param.x0, y0 = param.y0;
    ix0 = TruncToInt(param.x0), iy0 = TruncToInt(param.y0);
    const double dx = param.x1 - param.x0, dy = param.y1 - param.y0;
    len2 = TruncTo64(dx * dx + dy * dy);
    if (len2 <= 0) return false;
    len = std::sqrt(double(len2));
    const double theta = std::atan2(dy, dx), c = std::cos(theta), s = std::sin(theta);
    bx = TruncTo64(65536.0 * c / len);
    by = TruncTo64(65536.0 * s / len);
    c0 = TruncTo64(65536.0 * (-x0 * c - y0 * s) / len);
    return true;
}

int CGradLevel::Linear(int64_t accum) const {
    // 16.16 to the level scale: 0 at the start, M + 1 at the end.
    const int64_t r = maximum == 255 ? accum >> 8 : accum;
    return WrapLevel(r, maximum, wrap);
}

int CGradLevel::Circle(double dx, double dy) const {
    if (wrap == GradRepeat || wrap == GradMirror)
        return WrapLevel(TruncTo64(std::sqrt(dx * dx + dy * dy) * maximum / len), maximum, wrap);
    // Clamp compares squares and so avoids the root: the level rises with the square of the
    // distance ratio.
    const int64_t ix = TruncTo64(dx), iy = TruncTo64(dy);
    if (double(ix) * double(ix) + double(iy) * double(iy) >= double(len2)) return maximum;
    const int64_t s = ix * ix + iy * iy;
    if (s >= len2) return maximum;
    // s * M stays exact in 64 bits below 2^47; beyond that the page is far larger than any
    // image and double precision is plenty.
    return s < (int64_t{1} << 47) ? int(s * maximum / len2) : int(double(s) * maximum / double(len2));
}

} // namespace kiln
