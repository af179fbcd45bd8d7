#pragma once
// The sample stroke the brush panels show: a fixed wave across the image with rising and
// falling pressure, rendered by a short-lived renderer exactly as a canvas stroke on a 32-bit
// layer, then laid over a light checker. Nothing is kept between calls. It raises the script
// preview flag while it renders, so it must not run during a canvas stroke.
#include "core/brush/stroke_point.h"
#include "core/image/image32.h"

#include <array>
#include <string>

namespace kiln {

class CBrushInfo;

// The wave through a w x h image: four points, x and y set, pressures 0, 0.6, 1.0 and 0.
std::array<TStrokePoint, 4> PreviewStrokePoints(int w, int h, int amplitude);
// The stroke width: the brush's size, at most half the height with fitSize.
double PreviewWidth(const CBrushInfo& brush, int h, bool fitSize);

// Draws the preview of brush (null: the background alone) into image, which keeps its size.
// randomSeed decides every random choice of the render (scatter positions, tip choice and
// rotation, the roller's random order); fitSize limits the stroke width to half the image
// height; amplitude is the wave's swing in pixels, 0 for a quarter of the height. Answers the
// script's error text for a script brush, else "".
std::string BrushPreview(CBrushInfo* brush, CImage32* image, int randomSeed, bool fitSize, int amplitude);

} // namespace kiln
