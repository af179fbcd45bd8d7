#pragma once
// The blit operation that the row kernels carry out on each row of a copy, blend or erase.
// Each pair of source and destination formats implements a subset; an operation a pair lacks
// writes nothing.
#include <cstdint>

namespace kiln {

enum TBltType : int32_t {
    BltCopy = 0,
    BltAnd = 1,
    BltOr = 2,
    BltXor = 3,
    BltSub = 4,
    BltSubInverse = 5,
    // 6 to 24 keep the destination alpha.
    BltNormal = 6,
    BltAdd = 7,
    BltMul = 8,
    BltDiv = 9,
    BltOverlay = 10,
    BltScreen = 11,
    BltInverse = 12,
    BltLight = 13,
    BltDark = 14,
    BltDiff = 15,
    BltExclusion = 16,
    BltDodge = 17,
    BltBurn = 18,
    BltSoftLight = 19,
    BltHardLight = 20,
    BltHue = 21,
    BltSaturation = 22,
    BltColor = 23,
    BltLuminosity = 24,
    BltPaint = 25,
    // 26 has no operation: no kernel implements it.
    BltPaintOutside = 27,
    BltDensity = 28,
    BltAlpha = 29,
    BltErase = 30,
    BltEraseOutside = 31,
    BltHalfShift = 32,
    BltColorKey = 33,
    BltMax = 34,
    BltMin = 35,
    BltPaintAlpha = 36,
    BltMismatchMask = 37,
    BltAlphaMin = 38,
    // 39 to 57 composite onto a destination with its own alpha.
    BltNormalDA = 39,
    BltMulDA = 40,
    BltDivDA = 41,
    BltAddDA = 42,
    BltOverlayDA = 43,
    BltScreenDA = 44,
    BltInverseDA = 45,
    BltLightDA = 46,
    BltDarkDA = 47,
    BltDiffDA = 48,
    BltExclusionDA = 49,
    BltDodgeDA = 50,
    BltBurnDA = 51,
    BltSoftLightDA = 52,
    BltHardLightDA = 53,
    BltHueDA = 54,
    BltSaturationDA = 55,
    BltColorDA = 56,
    BltLuminosityDA = 57,
};

// Whether a rectangle blit may pass over source rows that hold nothing: not for the operations
// whose result depends on the destination even where the source is empty.
constexpr bool SkipableOp(TBltType op) {
    return op != BltCopy && op != BltSubInverse && op != BltPaintOutside && op != BltEraseOutside;
}

} // namespace kiln
