#pragma once
// The colour and opacity a two-colour gradient paints at a pixel of a given level and mask
// value, and the blend that lays it into the destination, for 8-, 32- and 64-bit pixels.
#include "core/geometry/grad_param.h"
#include "core/image/blend_normal.h"
#include "core/image/pixel_types.h"

#include <type_traits>

namespace kiln {

// What to write at one pixel: a colour and an opacity 0..M.
template <class T> struct CGradInk {
    T color;
    int opacity;
};

// The ink of a pixel with the given level (0..M) and mask value (1..255); false when the pixel
// is left alone. Mode 0 mixes from a to b; modes 1 and 2 fade colour a out or in; custom and
// unknown modes paint nothing here.
template <class T>
bool GradInk(int level, int mask, const T& a, const T& b, TGradationColor mode, CGradInk<T>* ink) {
    using Channel = typename T::Channel;
    constexpr int M = ChannelMax(T{});
    switch (mode) {
    case GradForeToBack:
        ink->color = a;
        PixelSet(&ink->color, &b, Channel(level));
        ink->opacity = M * mask / 255;
        return true;
    case GradForeToTransparent:
    case GradTransparentToFore: {
        const int o = mode == GradForeToTransparent ? level : M - level;
        const int t = (M - o) * mask;
        if (t < 255) return false; // under one step of opacity
        ink->color = a;
        ink->opacity = t / 255;
        return true;
    }
    default:
        return false;
    }
}

// Lays the ink into a pixel: keeping the destination alpha (alpha protection) or compositing
// onto it. Grey values have no alpha, so both are the plain mix.
template <class T> void GradWrite(T* d, const CGradInk<T>& ink, bool keepAlpha) {
    using Channel = typename T::Channel;
    if constexpr (std::is_same_v<T, TBpp8>) {
        PixelSet(d, &ink.color, Channel(ink.opacity));
    } else {
        if (keepAlpha)
            PixelSet(d, &ink.color, Channel(ink.opacity));
        else
            PixelSetDA(d, &ink.color, Channel(ink.opacity));
    }
}

} // namespace kiln
