#pragma once
// The benchmark window's runs on images of their own: each builds its data untimed, times a
// fixed number of repetitions of one core operation per span and answers one line per span.
// The side is the images' width and height (the window's runs use the default; tests a small
// one).
#include "core/image/image_tile.h"

#include <string>
#include <vector>

namespace kiln {

// Rotation of a checker into a second image, ten angles at 1.1 x: nearest, bilinear and
// bilinear over the parallel runner ("Rot (NA): ", "Rot: ", "Rot MT: ").
std::vector<std::string> RunRotBench(int side = 3000);
// Tile creation through one pixel per 128 x 128 cell, the same pass over existing tiles, and
// plain images written at the same pixels or filled ("Alloc T: ", "Alloc T (NC): ",
// "Alloc P (Pixel): ", "Alloc P (Fill): ").
std::vector<std::string> RunAllocBench(int side = 5000);
// Opaque and translucent red rows over the whole of a tiled and a plain image ("Line T: ",
// "Line P: ", "Line T (A): ", "Line P (A): ").
std::vector<std::string> RunLineBench(int side = 5000);

// One opaque green pixel per 128 x 128 cell, at the cells' corners.
void CellCornerPass(CImageTile32& image);

} // namespace kiln
