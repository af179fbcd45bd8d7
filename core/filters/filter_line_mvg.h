#pragma once
// Effect-line outlines as MVG, ImageMagick's vector drawing language, so another program can draw
// exactly the polygons a rendering filled: white polygons, their coordinates scaled by factor and
// moved by half a pixel, since ImageMagick puts pixel centres on whole coordinates where this
// program puts pixel corners.
#include "core/filters/filter_line_base.h"

#include <string>
#include <vector>

namespace kiln {

// The drawing commands alone, for a canvas made elsewhere.
std::string EffectLinesMvgPolygons(const std::vector<TEffectLine>& lines, int factor);
// A whole file: a black canvas of the page's size times factor, then the polygons.
std::string EffectLinesMvg(const std::vector<TEffectLine>& lines, int width, int height, int factor);

} // namespace kiln
