#pragma once
// The stop tests of the bucket fill: whether a source pixel ends the fill started on a seed
// value, for each source format.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <cstdlib>

namespace kiln {

// True when a 32-bit pixel stops the fill. The seed colour itself always continues; below a
// tolerance of 2 nothing else does. Otherwise the alphas may differ by at most the tolerance
// and the two colours composited over opaque white by at most 3 x tolerance in R + G + B.
bool BucketPixelBreak(TBpp32 pixel, TBpp32 seed, int tolerance);

// Whether a pixel of a layer continues the fill. 32-bit pixels are read with transparency
// normalised (alpha 0 reads as 0) so that invisible colour bits never split a region.
inline TBpp32 BucketNormalise(TBpp32 p) {
    return p.a == 0 ? TBpp32{} : p;
}
inline bool BucketContinues(TBpp32 pixel, TBpp32 seed, int tolerance) {
    pixel = BucketNormalise(pixel);
    return pixel == seed || (tolerance >= 2 && !BucketPixelBreak(pixel, seed, tolerance));
}
inline bool BucketContinues(TBpp8 pixel, TBpp8 seed, int tolerance) {
    return std::abs(int(pixel.v) - int(seed.v)) <= tolerance;
}
// 1-bit: the bit must match; the tolerance plays no part.
inline bool BucketContinues(TBpp1 pixel, TBpp1 seed, int) {
    return (pixel.v & 1) == (seed.v & 1);
}

} // namespace kiln
