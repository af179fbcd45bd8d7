/*
 * Reshapes by squares in two passes, rows into one scratch image and columns from that into a
 * second, whose cells are swapped in only if both passes succeed.
 */
#include "core/commands/ink_reshape.h"

#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

namespace kiln {

template <class Tile>
bool ReshapeInk(Tile& image, int distance, bool grow, bool round, TProgressCallback progress) {
    // For a 300 x 200 image a distance of 900 is cut to 500.
    distance = ReshapeReach(image, distance);
    if (distance <= 0) return true;
    // The disc passes keep the image as it was when they fail.
    if (round)
        return grow ? ExtendRound(&image, distance, progress) : _ShrinkRound(&image, distance, 1, progress);
    Tile across, done;
    const bool built =
        grow ? ExtendX(&image, &across, distance, progress) && ExtendY(&across, &done, distance, progress)
             : ShrinkX(&image, &across, distance, progress) && ShrinkY(&across, &done, distance, progress);
    return built && image.SwapCells(done);
}

// The template's body is visible only here, so these two instantiations are what other sources
// link against.
template bool ReshapeInk(CImageTile8&, int, bool, bool, TProgressCallback);
template bool ReshapeInk(CImageTile1&, int, bool, bool, TProgressCallback);

} // namespace kiln
