#pragma once
// The stamp page's two pictures: a white and light grey checker, the current pattern repeated
// over the source picture in pattern mode, and a black frame.
#include "core/image/image32.h"

namespace kiln {

class CCurrentPattern;

constexpr int kStampPictureSide = 50;

// The checker alone, at the picture's size.
void ClearStampPicture(CImage32& picture);
// The pattern repeated from the picture's origin over the checker: ink black on white, density v
// as the grey 255 - v, colour as it is.
void DrawStampPattern(CImage32& picture, const CCurrentPattern& pattern);
// A one-pixel black frame along the picture's edge.
void FrameStampPicture(CImage32& picture);

} // namespace kiln
