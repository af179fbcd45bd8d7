#pragma once
// Flipping the active layer left to right (mirror) or top to bottom (upside down), each one
// undo step. A raster layer flips whole about its own centre; with a selection that limits
// edits, the bounds of the selected pixels flip about their centre, and a selection of free
// shape moves exactly its pixels within those bounds (partly selected ones in part, by their
// selection value) and is itself flipped with them. A vector layer flips its selected objects
// across the page under one whole-layer record; with none selected nothing changes and nothing
// is recorded. A hidden or locked layer is left as it is.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaEvent;

// 0x121 (muCanvasView | muNaviResize | muLayerView); 0 for a hidden or locked active layer, or
// when the record could not be kept. The object panel names the record after its own items.
int EventLayerMirror(CMangaEvent* event, const char* label = "Layer Edit (Mirror)");
int EventLayerUpsideDown(CMangaEvent* event, const char* label = "Layer Edit (Upside Down)");

// The pixels of a layer image that the selection mask selects, flipped within the rectangle s
// of the mask's pixels (left to right when mirror is set, else top to bottom); (dx, dy) takes
// mask pixels to image pixels. The rest of the image stays. 32-bit pixels are split by their
// selection value; an 8-bit value keeps what the selection does not take of it; a 1-bit pixel
// moves where the selection is 128 or more. False, the image as it was, when memory runs out.
bool MirrorSelected32(CImageTile32& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror);
bool MirrorSelected8(CImageTile8& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror);
bool MirrorSelected1(CImageTile1& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror);

} // namespace kiln
