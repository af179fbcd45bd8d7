/*
 * Turns a layer mode's operation code into a pointer to its 32-bit blend function, so that a row
 * loop can choose once and then call the same function for each pixel. There are two separate
 * lookups, one for blends that keep the destination's alpha and one for blends onto a layer with
 * its own alpha. Neither falls back to the other.
 */
#include "core/image/row_kernel.h"

namespace kiln::row_kernel {

// A destination-alpha code such as BltMulDA gives null here, so a caller must pick the lookup that
// fits its operation and test the result before calling it.
Blend32 ModeBlend(int op) {
    switch (op) {
    case BltAdd:
        return PixelSetAdd;
    case BltMul:
        return PixelSetMul;
    case BltDiv:
        return PixelSetDiv;
    case BltOverlay:
        return PixelSetOverlay;
    case BltScreen:
        return PixelSetScreen;
    case BltLight:
        return PixelSetLight;
    case BltDark:
        return PixelSetDark;
    case BltDiff:
        return PixelSetDiff;
    case BltExclusion:
        return PixelSetExclusion;
    case BltDodge:
        return PixelSetDodge;
    case BltBurn:
        return PixelSetBurn;
    case BltSoftLight:
        return PixelSetSoftLight;
    case BltHardLight:
        return PixelSetHardLight;
    case BltHue:
        return PixelSetHslHue;
    case BltSaturation:
        return PixelSetHslSaturation;
    case BltColor:
        return PixelSetHslColor;
    case BltLuminosity:
        return PixelSetHslLuminosity;
    default:
        return nullptr;
    }
}

// ModeOntoDA can take the result: it handles an empty source or destination pixel itself and calls
// the blend only when both alphas are non-zero.
Blend32 ModeBlendDA(int op) {
    switch (op) {
    case BltMulDA:
        return PixelSetMulDA;
    case BltDivDA:
        return PixelSetDivDA;
    case BltAddDA:
        return PixelSetAddDA;
    case BltOverlayDA:
        return PixelSetOverlayDA;
    case BltScreenDA:
        return PixelSetScreenDA;
    // The inverse exists only in this lookup; ModeBlend has no counterpart for it.
    case BltInverseDA:
        return PixelSetInvDA;
    case BltLightDA:
        return PixelSetLightDA;
    case BltDarkDA:
        return PixelSetDarkDA;
    case BltDiffDA:
        return PixelSetDiffDA;
    case BltExclusionDA:
        return PixelSetExclusionDA;
    case BltDodgeDA:
        return PixelSetDodgeDA;
    case BltBurnDA:
        return PixelSetBurnDA;
    case BltSoftLightDA:
        return PixelSetSoftLightDA;
    case BltHardLightDA:
        return PixelSetHardLightDA;
    case BltHueDA:
        return PixelSetHslHueDA;
    case BltSaturationDA:
        return PixelSetHslSaturationDA;
    case BltColorDA:
        return PixelSetHslColorDA;
    case BltLuminosityDA:
        return PixelSetHslLuminosityDA;
    default:
        return nullptr;
    }
}

} // namespace kiln::row_kernel
