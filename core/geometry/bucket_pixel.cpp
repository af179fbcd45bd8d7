#include "core/geometry/bucket_pixel.h"

#include "core/image/blend_normal.h"

namespace kiln {

namespace {

// The colour laid over opaque white with the normal blend; alpha 0 gives white.
TBpp32 OverWhite(TBpp32 c) {
    TBpp32 white = Bpp32(0xffffffff);
    PixelSet(&white, &c, 255);
    return white;
}

} // namespace

bool BucketPixelBreak(TBpp32 pixel, TBpp32 seed, int tolerance) {
    if (pixel == seed) return false;
    if (tolerance < 2) return true;
    if (std::abs(int(pixel.a) - int(seed.a)) > tolerance) return true;
    const TBpp32 p = OverWhite(pixel), s = OverWhite(seed);
    const int diff = std::abs(p.r - s.r) + std::abs(p.g - s.g) + std::abs(p.b - s.b);
    return diff > 3 * int64_t{tolerance};
}

} // namespace kiln
