#pragma once
// The unsharp mask: every pixel is pushed away from a Gaussian-blurred copy of the layer,
// value + (value - blurred) x amount / 100, truncated toward zero and clamped; alpha never
// changes. The blur runs through the filter's context, so the selection already shapes the copy
// and the sharpening needs no mask of its own. The 32-bit form sharpens whole tiles over the
// worker pool, flat cells of a colour other than zero included; the 8-bit form runs on the
// calling thread and leaves flat cells alone.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

// One colour channel o pushed away from its blurred value b by amount percent.
uint8_t UnsharpChannel(int o, int b, int amount);

// False, with the image as it was, when the blurred copy or a tile cannot be had.
bool FilterUnsharpMask(const CFilterInfo& info, CImageTile32& image, double radius, int amount);
bool FilterUnsharpMask(const CFilterInfo& info, CImageTile8& image, double radius, int amount);

} // namespace kiln
