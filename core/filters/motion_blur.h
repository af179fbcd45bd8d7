#pragma once
// The motion blur of 32-bit colour and 8-bit density: every pixel becomes a Gaussian-weighted
// mean of samples taken at half-pixel steps along one direction, reaching about `strength`
// pixels to either side, as if the picture had moved while it was taken. Colour is weighted by
// alpha; samples beyond the image do not count. With a selection mask the result is mixed with
// the unfiltered pixel by the mask. Work runs per 128 x 128 tile over the worker pool, only for
// tiles with content near them; the bytes do not depend on the number of workers.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <vector>

namespace kiln {

// The number of half-pixel samples to either side: 2 x strength truncated, 0 for a strength
// below 0.5 (the pixel itself) and at most kMotionBlurMaxLength.
constexpr int kMotionBlurMaxLength = 512;
int MotionBlurLength(double strength);
// Cells of source around a tile that can reach into it: 1 up to length 127, 2 up to 255, 3 above.
int MotionBlurMargin(int length);
// The weight of the sample i half-steps from the pixel, i = 0 .. length: 100 exp(-i^2 / (2 (0.33
// length)^2)) truncated; 100 for the pixel itself, 1 for the farthest sample. Length 0 is {100}.
std::vector<uint32_t> MotionBlurWeights(int length);

// In place: every pixel computed from the picture as it was. angle in radians from +x towards
// +y (clockwise on screen). False, with the image as it was, when memory for the result runs out.
bool MotionBlur(const CFilterInfo* info, CImageTile32& image, double strength, double angle);
bool MotionBlur(const CFilterInfo* info, CImageTile8& image, double strength, double angle);
// From source into the tiles of destination (the same size) that get work.
bool MotionBlur(const CFilterInfo* info, const CImageTile32& source, CImageTile32& destination,
                double strength, double angle);
bool MotionBlur(const CFilterInfo* info, const CImageTile8& source, CImageTile8& destination, double strength,
                double angle);

} // namespace kiln
