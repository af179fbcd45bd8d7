#pragma once
// The hit tests of the anchors the canvas shows: on a vector layer the eight box handles of the
// selected objects, the vertices of polygons, panels and lines, the middles of a panel's edges
// and the points of a stroke; on a bitmap layer the handles of the active material. Distances
// are measured in window pixels against the dispatcher's radius; the hover and hit state goes
// into the dispatcher's anchor record.
namespace kiln {

class CAnchorInfo;
class CMangaEvent;

// Page point (px, py) lies within the radius of window point (x, y); the distance goes to *dist.
bool NearToAnchor(CMangaEvent* event, double x, double y, double px, double py, double* dist);
// The nearest anchor of the selected objects under window point (x, y), the edge of the active
// object a vertex could be inserted on, or a selected object under the pointer.
bool OnAnchor(CMangaEvent* event, int x, int y, CAnchorInfo* info);
// The first handle of the active material within the radius of (x, y); -1 none.
int OnAnchorMaterial(CMangaEvent* event, int x, int y);

} // namespace kiln
