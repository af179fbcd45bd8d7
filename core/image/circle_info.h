#pragma once
// The parameters of one circular dab or circle, one record per pixel type: what the brush
// engine and the panel views hand to the circle fills. A new record is a plain anti-aliased,
// opaque dab of colour 0, so no field is ever left undefined.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

template <class Pixel> struct CCircleInfo {
    using Level = typename Pixel::Channel; // 8-bit opacity for 1-, 8- and 32-bit, 16-bit otherwise

    Pixel color{};                              // 1-bit: bit 0 is written
    Level opacity = Level(ChannelMax(Pixel{})); // the dab's base level
    bool maxMode = false;                       // 8/16-bit: only raise the destination to the level
    bool antialias = true;                      // off: coverage of at least 128/255 counts as full
    int32_t subSamples = 5;                     // sub-samples per pixel side on the rim, at least 1
    int32_t subStepX = 1;                       // step between sub-sample columns, at least 1
    int32_t subStepY = 1;                       // step between sub-sample rows, at least 1
    bool compositeDA = true;                    // 32/64-bit: composite onto the destination's alpha
    bool densityUnion = false;                  // 8/16-bit: unite densities instead of blending
    bool fade = false;                          // the level falls off from the centre
    double fadePower = 1.0;                     // exponent of the fall-off
    bool dither = false;                        // partial levels become all or nothing

    CCircleInfo() = default;
};

} // namespace kiln
