#pragma once
// The vector display caches of a canvas view: every vector layer keeps its objects rendered
// into a 32-bit image for the part of the page the window shows, at the scale the repaint
// composites the page at, so the compositor draws that image instead of the objects. The view
// stores the page corner of the rendered region as its vector cache origin.
//
// The repaint refreshes every layer (UpdateCanvas(view, -1)) on a full-quality whole-window
// repaint before it composites, after it has sized the intermediate (tmp) image; edit commands
// refresh one layer, or all, after they change objects.
namespace kiln {

class CMangaView;

// Re-renders the display image of the vector layer at index: its objects' outline anchors are
// emptied, and unless the layer is hidden the visible objects are drawn, those that move with a
// layer drag at the drag offset rounded, the object being dragged highlighted. A layer with no
// visible object gets a 1 x 1 transparent image. Other layers and indexes are left alone.
void UpdateVectorCache(CMangaView& view, int index);
// UpdateVectorCache of the layer at index, or of every layer for -1.
void UpdateCanvas(CMangaView& view, int index);

} // namespace kiln
