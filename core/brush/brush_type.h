#pragma once
// The kinds of brush. 0..14 are the kinds a brush can have; the renderer draws a few kinds
// of its own above them, which no brush is ever given.
#include <cstdint>

namespace kiln {

enum TBrushType : int32_t {
    BrushPen = 0,
    BrushAir = 1,
    BrushWC = 2, // watercolour
    BrushErase = 3,
    BrushEdge = 4,  // edge pen, edge width in percent
    BrushEdge2 = 5, // edge pen, edge width in pixels
    BrushBlur = 6,
    BrushFinger = 7,
    BrushProgram = 8, // script brush
    BrushBitmap = 9,
    BrushBitmapWC = 10,
    BrushScatter = 11,
    BrushScatterWC = 12,
    BrushPattern = 13,
    BrushRoller = 14,
    // The renderer's own kinds.
    BrushStampSource = 15,
    BrushDotPen = 16,
    BrushDotErase = 17,
    BrushNone = 18,
};

constexpr int kBrushKinds = 15;

constexpr bool IsBrushKind(int type) {
    return type >= BrushPen && type < kBrushKinds;
}

// The kinds whose tip is a picture file.
constexpr bool UsesTipFile(int type) {
    return type >= BrushBitmap && type <= BrushRoller;
}

} // namespace kiln
