#pragma once
// Two experiments of the benchmark window that no button runs: the active page composited and
// a gradient laid over it in the 64-bit format, once blended in 64 bits and once into the 32-bit
// composite, opened as new 600 dpi documents so that the two paths' banding can be compared.
#include "core/image/image_tile.h"

namespace kiln {

class CDevBenchHost;
class CDocument;
class CMangaEngine;

// The page composited on transparent and widened to 64 bits, under a linear, clamped gradient
// from opaque red at the top-left corner fading to transparent at the bottom-right, blended
// with the destination's alpha. False when memory ran out.
bool MakeTest64BPicture(CMangaEngine& page, CImageTile64& picture);
// The page composited on transparent, under a 64-bit gradient from opaque yellow at (50, 50)
// fading to transparent at 50 pixels inside the bottom-right corner, blended normally (only
// where the composite has content). False when memory ran out.
bool MakeTest64CPicture(CMangaEngine& page, CImageTile32& picture);

// Each makes its picture from the active document's page and opens it as a document; null,
// and nothing opened, without an active document or when memory or the window ran out.
CDocument* Test64B(CDevBenchHost& host);
CDocument* Test64C(CDevBenchHost& host);

} // namespace kiln
