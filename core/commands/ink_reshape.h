#pragma once
// Grows or shrinks what a 1- or 8-bit image holds (ink, or a selection's coverage) by a
// distance in pixels: over discs (round) or squares. The result replaces the image only once
// it is whole, so a grow that was cancelled through the progress or ran out of memory leaves
// the image as it was and answers false. A distance of 0 or less changes nothing.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

// The distance that reshapes the image as far as distance does: beyond its width plus height a
// disc or a square from any pixel covers the whole image already, so a longer one only takes
// longer (and would overflow rectangles grown by it).
template <class Tile> int ReshapeReach(const Tile& image, int distance) {
    return int(std::min<int64_t>(distance, int64_t{image.Width()} + image.Height()));
}

template <class Tile>
bool ReshapeInk(Tile& image, int distance, bool grow, bool round, TProgressCallback progress);

} // namespace kiln
