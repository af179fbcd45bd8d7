/*
 * Pure arithmetic for the transform panels, with angles in radians and no state kept between
 * calls.
 */
#include "app/document/transform_rules.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

} // namespace

double TransformRotStep(bool clockwise, bool mirrored) {
    double step = Rad(15.0);
    if (mirrored) step = -step;
    if (!clockwise) step = -step;
    return step;
}

double TransformRotClick(double rotation, bool clockwise, bool mirrored) {
    double r = rotation + TransformRotStep(clockwise, mirrored);
    // One correction is enough, as a click moves a rotation within one turn by only 15 degrees:
    // 350 becomes 365, then 5, and 10 becomes -5, then 355.
    if (r > kTurn) r -= kTurn;
    if (r < 0.0) r += kTurn;
    if (std::abs(r) < Rad(1.0)) r = 0.0;
    return r;
}

TMeshLists MeshListsAfterChoice(TMeshLists lists, bool chosenX) {
    if (lists.x == 0 && lists.y == 0) (chosenX ? lists.y : lists.x) = 1;
    return lists;
}

int MeshListIndex(int points) {
    // Two points give item 0; 20 points give the last item, 11.
    return std::clamp(points - 2, 0, kMeshListItems - 1);
}

} // namespace kiln
