#pragma once
// The motion blur dialog's two pictures, drawn into 32-bit images the form shows: the layer
// seen through the picture at a pan offset, on a checker, blurred or not, and the direction pad,
// a grey disc crossed by a line along the angle. Both carry a thin dark frame.
#include "core/image/image32.h"

namespace kiln {

class CMangaLayer;

// A 32- or 8-bit layer with its pixel (0, 0) at (panX, panY), blurred at the strength (not
// scaled) and angle when blurred is set; other layers leave the checker alone.
void DrawMotionPicture(CImage32& picture, const CMangaLayer* layer, int panX, int panY, double strength,
                       double angle, bool blurred);
void DrawMotionPad(CImage32& pad, double angle);
// A one-pixel black frame at half opacity round the edge.
void DrawPictureFrame(CImage32& picture);

} // namespace kiln
