#pragma once
// The hit test of a floating transform's handles: the eight handles of the rotate-and-zoom box,
// the corners and edge middles of the free quadrilateral, or the points of the mesh, measured in
// window pixels. A drag on a handle stretches, inside the picture moves and outside turns it.
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

class CMangaEvent;
class CTransformInfo;

// -1 no transform, 0 on a handle (info's handle index set), 1 inside, 2 outside; the result is
// kept in info. With storeAnchors the eight rotate-and-zoom handles go to the transform's
// anchor list for the drag.
int OnTransform(CMangaEvent* event, int x, int y, CTransformInfo* info, bool storeAnchors);
// Every edge's cross product against q keeps one sign (points on an edge line count inside).
bool InsideConvex(const std::vector<CVector2d>& points, CVector2d q);

} // namespace kiln
