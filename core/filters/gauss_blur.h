#pragma once
// The Gaussian blur of 32-bit colour and 8-bit density, in place within a filter's range.
// Small radii (up to 8) run an exact separable Gaussian with integer weights; larger ones run
// three box passes per axis, whose cost per pixel does not grow with the radius. Only pixels
// inside the range contribute, so nothing dark or transparent seeps in from outside it; colour
// is weighted by alpha, so a transparent pixel next to paint takes the paint's colour with a
// lower alpha. A line whose pixels are all zero blurs to zeros without any arithmetic, and
// storing a cell's flat value allocates no tile, so empty areas cost almost nothing. With a
// selection mask the result is blended into the image by the mask. Runs on the calling thread;
// the MT form runs the lines of each pass in bands of whole tiles over the worker pool, with the
// same bytes and no progress reports.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

void GaussBlurBox(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlurBox(const CFilterInfo* info, CImageTile8* image, double radius);
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile8* image, double radius);
// The exact path alone, for any radius.
void GaussBlur(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlur(const CFilterInfo* info, CImageTile8* image, double radius);
// How many pixels along each axis a blurred pixel reads on either side: a range grown by this
// much beyond an area gives that area the same bytes as a blur of the whole image.
int GaussBlurReach(double radius);
// Writes the blurred image into image through the info's mask.
void MergeBlur(const CFilterInfo* info, const CImageTile32& blurred, CImageTile32* image);
void MergeBlur(const CFilterInfo* info, const CImageTile8& blurred, CImageTile8* image);

} // namespace kiln
