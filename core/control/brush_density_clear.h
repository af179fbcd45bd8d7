#pragma once
// The page's brush work buffers around one stroke. An edge pen whose edge is kept with Ctrl
// draws over the edge buffers the previous stroke left, so they are cleared only when the edge
// is not being kept; at stroke end the coverage buffers are emptied for the next stroke. The
// stroke pipeline calls the pair at stroke start and close, the brush-shape fill around its
// stroke. Ctrl is the physical key; the keep-edge flag lives on the current tool.
namespace kiln {

class CBrushInfo;
class CMangaEngine;
class CMangaTool;

// Clears the edge unless it is kept with Ctrl, then keeps it for this stroke exactly when Ctrl
// is down and the brush is an edge pen that can keep its edge.
void ClearDensityInBrush_Begin(CMangaEngine* page, const CBrushInfo* brush, CMangaTool* tool);
// Clears the edge unless it is kept with Ctrl, then frees every tile of the four coverage
// buffers.
void ClearDensityInBrush_Close(CMangaEngine* page, CMangaTool* tool);

} // namespace kiln
