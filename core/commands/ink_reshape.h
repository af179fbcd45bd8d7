#pragma once
// Grows or shrinks what a 1- or 8-bit image holds (ink, or a selection's coverage) by a
// distance in pixels: over discs (round) or squares. The result replaces the image only once
// it is whole, so a grow that was cancelled through the progress or ran out of memory leaves
// the image as it was and answers false. A distance of 0 or less changes nothing.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

template <class Tile>
bool ReshapeInk(Tile& image, int distance, bool grow, bool round, TProgressCallback progress);

} // namespace kiln
