#pragma once
// The stamp page's two pictures: a white and light grey checker, then the current pattern repeated
// over the source picture in pattern mode, or in copy mode the active layer around the point the
// stamp copies from; and a black frame.
#include "core/image/image32.h"

namespace kiln {

class CCurrentPattern;
class CMangaLayer;

constexpr int kStampPictureSide = 50;

// The checker alone, at the picture's size.
void ClearStampPicture(CImage32& picture);
// The pattern repeated from the picture's origin over the checker: ink black on white, density v
// as the grey 255 - v, colour as it is.
void DrawStampPattern(CImage32& picture, const CCurrentPattern& pattern);
// The layer around page pixel (x, y), which lands at the picture's centre, over the checker: a
// 32-bit layer shows white where the picture reaches beyond it; 8-bit and 1-bit layers show their
// ink in the layer's colour; other layers add nothing.
void DrawStampLayer(CImage32& picture, const CMangaLayer& layer, int x, int y);
// A one-pixel black frame along the picture's edge.
void FrameStampPicture(CImage32& picture);

} // namespace kiln
