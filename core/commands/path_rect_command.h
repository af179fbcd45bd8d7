#pragma once
// The vector path tool's selection gesture on the active vector layer: the objects one of whose
// anchors (or anchor midpoints) a rubber band holds are selected; a click, or a band that
// catches nothing, selects the top object under its corner (its box, or a convex outline
// holding the point), and failing that the object whose anchor lies nearest the band's centre.
// Only the selection flags and the active object change: no record, no repaint.
namespace kiln {

class CMangaEvent;

// (x, y, w, h): the band in window client pixels, sizes may be negative. Mode 0 a new
// selection (nothing when every object is hidden), 1 added to the selection, 2 each caught
// object toggled. Nothing while events are locked or when the active layer holds no objects.
void EventPathRect(CMangaEvent* event, int x, int y, int w, int h, int mode);

} // namespace kiln
