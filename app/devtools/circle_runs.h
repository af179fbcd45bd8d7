#pragma once
// The circle runs of the benchmark window: the fade tables, then discs of every pixel format
// through the core's dabs (plain, anti-aliased, faded, threaded, fast) and through the disc
// fills below, each pass timed around all its discs and answering one line.
#include "core/image/circle_info.h"
#include "core/image/image_tile.h"

#include <string>
#include <vector>

namespace kiln {

// Disc i of a pass is centred at (first + step x i) on both axes. The window uses the
// defaults: 50 discs of radius 500 along the diagonal of a 5000 x 5000 image.
struct TCircleBenchSizes {
    int side = 5000;
    double radius = 500.0;
    int discs = 50;
    double first = 1000.0;
    double step = 50.0;
};

// A hard disc drawn as one DrawXLine span per integer row; a row whose real end lies left of
// column 0 or whose real start lies at or right of the width draws nothing (the core's fast
// fills truncate first, so an end in (-1, 0) still draws column 0 there). False for a radius
// above 2000 or not above 0 or a box outside the image. The 64- and 32-bit forms use only the
// record's colour, at full opacity; the 8-bit form its colour and opacity, and its above
// switch raises pixels to the level instead of blending.
bool FillCircle64Fast_Test(CImageTile64* image, double x, double y, double radius,
                           const CCircleInfo<TBpp64>* info);
bool FillCircle32Fast_Test(CImageTile32* image, double x, double y, double radius,
                           const CCircleInfo<TBpp32>* info);
bool FillCircle8Fast_Test(CImageTile8* image, double x, double y, double radius,
                          const CCircleInfo<TBpp8>* info);
// The 8-bit single-thread dab written out step by step with a record of its own; draws the same
// pixels as FillCircleAA8.
bool FillCircleAA8_Test(CImageTile8* image, CImageTile8* mask, int maskX, int maskY, double x, double y,
                        double radius, const CCircleInfo<TBpp8>* info);

// "Circle": two fade-table lines, "", then the passes of 64, 16, 32, 8 and 1 bits, an empty
// line between formats.
std::vector<std::string> RunCircleBench(const TCircleBenchSizes& sizes = {});

} // namespace kiln
