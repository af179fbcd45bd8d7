#pragma once
// A remapping of the 8-bit fraction that the bilinear sampler weighs its neighbours by. The
// cosine ease flattens the ramp near whole pixels, so value noise sampled through it shows no
// creases along the lattice.
#include <array>

namespace kiln {

class CEaseFunction {
public:
    // Index: the fraction byte; entry: the weight 0..255 to use instead.
    std::array<int, 256> table{};

    // (1 - cos(j / 255 x pi)) / 2 x 255, rounded, in single precision: 0 at 0, 255 at 255.
    static CEaseFunction Cosine();
};

} // namespace kiln
