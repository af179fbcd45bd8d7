#pragma once
// Two- and three-pixel-thick straight lines on 32-bit images, made of one-pixel DrawLine
// segments side by side: X lines are thickened across rows (for lines that run mostly
// across), Y lines across columns. The crop marks of the comic guide are drawn with them.
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

// The segment and the same one row up.
void DrawLineX2(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity);
// The segment one row down, in place and one row up.
void DrawLineX3(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity);
// The segment and the same one column left.
void DrawLineY2(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity);
// The segment one column right, in place and one column left.
void DrawLineY3(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity);

} // namespace kiln
