#pragma once
// Effect-line outlines as an MVG drawing (ImageMagick's vector language): white polygons on a black
// canvas of the page's size times factor, coordinates scaled by factor and moved by half a pixel,
// since ImageMagick puts pixel centres on whole coordinates where this program puts pixel corners.
// Other programs can then draw exactly the lines a rendering filled.
#include "core/filters/filter_line_base.h"

#include <string>
#include <vector>

namespace kiln {

std::string EffectLinesMvg(const std::vector<TEffectLine>& lines, int width, int height, int factor);

} // namespace kiln
