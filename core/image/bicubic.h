#pragma once
// One-dimensional cubic convolution (a = -0.75) between the second and third of four samples,
// the step the bicubic samplers apply to rows and then to the row results. Single precision,
// rounded with +0.45 and clamped per channel into the range of the four samples, so the
// kernel's overshoot never leaves them.
#include "core/image/pixel_types.h"

namespace kiln {

class CBicubicFloat {
public:
    // The kernel's weights of the four samples at one position, worked out once and used for
    // every row of a 4 x 4 block.
    struct Weights {
        float w[4];
        explicit Weights(float t);
    };

    // t in [0, 1] is the position between p1 (t = 0) and p2 (t = 1).
    static TBpp32 Get4(TBpp32 p0, TBpp32 p1, TBpp32 p2, TBpp32 p3, float t) {
        return Get4(p0, p1, p2, p3, Weights(t));
    }
    static TBpp8 Get4(TBpp8 p0, TBpp8 p1, TBpp8 p2, TBpp8 p3, float t) {
        return Get4(p0, p1, p2, p3, Weights(t));
    }
    static TBpp32 Get4(TBpp32 p0, TBpp32 p1, TBpp32 p2, TBpp32 p3, const Weights& k);
    static TBpp8 Get4(TBpp8 p0, TBpp8 p1, TBpp8 p2, TBpp8 p3, const Weights& k);
};

} // namespace kiln
