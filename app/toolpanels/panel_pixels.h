#pragma once
// The few pixel operations the tool windows draw their own surfaces with: one pixel or a picture
// laid over an opaque surface at an opacity, and the veil over an inactive cell.
// Pictures of the picture store are grey pictures whose red channel is the coverage and whose
// green channel the grey; MakeAlphaImage turns them into alpha pictures.
#include "core/image/pixel_types.h"

namespace kiln {

class CImage32;

// colour's alpha times opacity / 255 over the pixel; pixels outside the image are left.
void BlendPixel(CImage32& image, int x, int y, TBpp32 colour, int opacity = 255);
void BlendLine(CImage32& image, int x1, int y1, int x2, int y2, TBpp32 colour, int opacity = 255);
// The picture (straight alpha) over the image with its top-left corner at (x, y).
void BlendImage(CImage32& image, const CImage32& picture, int x, int y, int opacity = 255);
// Every pixel becomes (alpha = red, red = green = blue = green).
void MakeAlphaImage(CImage32& image);
// Red, green and blue of every pixel become the colour's; alpha stays.
void SetRGB(CImage32& image, int r, int g, int b);
// White then black at opacity 64 over the side x side cell at (x, y).
void Off(CImage32& image, int x, int y, int side);

} // namespace kiln
