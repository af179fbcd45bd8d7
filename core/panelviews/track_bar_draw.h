#pragma once
// The drawing shared by the engine-drawn sliders: the level ramp that fills a one-knob bar up to
// its knob, and the grey frame around every bar.
#include "core/image/image32.h"

namespace kiln {

// Columns 0..x of every row: UIColorHighlight2 blended toward UIColorHighlight by
// column x 255 / width, column x itself UIColorHighlight3; nothing for x < 0.
void DrawTrackbarGrad(CImage32& image, int x);
// The same ramp in the rows top .. top + height - 1 from column left, the blend weight counted
// over `width` columns: columns left .. left + x, as far as they lie on the image (a value past
// the width draws past the box).
void DrawTrackbarGrad(CImage32& image, int left, int top, int width, int height, int x);
// The frame of a w x h bar in 0xFF606060: lines (0, 0)-(r, 0), (0, b)-(r, b), (0, 1)-(0, b - 1)
// and (r, 1)-(r, b - 1), with r = w - 1 and b = h - 1, each at least 1.
void DrawTrackbarFrame(CImage32& image, int w, int h);
// A whole-pixel position of a real one, kept well inside int.
int TrackbarPixel(double x);

} // namespace kiln
