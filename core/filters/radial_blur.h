#pragma once
// The radial (zoom) blur of 32-bit colour and 8-bit density: every pixel becomes the plain mean
// of samples taken at half-pixel steps along the line from a centre through it, over a length
// that grows with its distance from the centre, so the picture streaks away from that point.
// The centre may lie outside the image. Colour is weighted by alpha; samples beyond the image do
// not count. With a selection mask the result is mixed with the unfiltered pixel by the mask.
// Work runs per 128 x 128 tile over the worker pool, only for tiles with content near them; the
// bytes do not depend on the number of workers.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

// Strengths above this are taken as it (the dialog reaches 256).
constexpr double kRadialBlurMaxStrength = 1024;
// Cells of source around a tile that can reach into it: 1 below strength 128, 2 below 256, 3 on.
int RadialBlurMargin(double strength);
// Half-pixel samples to either side of a pixel at distance d from the centre in an image of
// the given diagonal: 32-bit 2 strength min(1, d / diagonal), 8-bit 2 strength d / diagonal
// (longer past one diagonal, where the centre lies outside), truncated.
int RadialBlurLength32(double d, double diagonal, double strength);
int RadialBlurLength8(double d, double diagonal, double strength);

// In place: every pixel computed from the picture as it was. False, with the image as it was,
// when memory for the result runs out.
bool RadialBlur(const CFilterInfo* info, CImageTile32& image, double strength, int centreX, int centreY);
bool RadialBlur(const CFilterInfo* info, CImageTile8& image, double strength, int centreX, int centreY);
// From source into the tiles of destination (the same size) that get work.
bool RadialBlur(const CFilterInfo* info, const CImageTile32& source, CImageTile32& destination,
                double strength, int centreX, int centreY);
bool RadialBlur(const CFilterInfo* info, const CImageTile8& source, CImageTile8& destination, double strength,
                int centreX, int centreY);

} // namespace kiln
