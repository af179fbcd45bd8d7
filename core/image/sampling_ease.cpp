/*
 * Computes the cosine table afresh on each call.
 */
#include "core/image/sampling_ease.h"

#include <cmath>
#include <numbers>

namespace kiln {

CEaseFunction CEaseFunction::Cosine() {
    CEaseFunction ease;
    for (int j = 0; j < 256; ++j) {
        const float angle = float(j) / 255.0f * std::numbers::pi_v<float>;
        // The added 0.5 makes the cast round: j = 64 gives about 37.6, stored as 38.
        ease.table[size_t(j)] = int((1.0f - std::cos(angle)) * 0.5f * 255.0f + 0.5f);
    }
    return ease;
}

} // namespace kiln
