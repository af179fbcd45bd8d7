#pragma once
// Two experiments of the benchmark window that no button runs: anti-aliased, fading circles
// drawn in the 64-bit and the 16-bit formats and opened as new 600 dpi documents, so that their
// edges and fall-off can be looked at on the canvas.
#include "core/image/image_tile.h"

namespace kiln {

class CDevBenchHost;
class CDocument;

// 40 opaque black circles of radius 490 centred at (a, a), a = 300, 310, ..., 690, on a
// transparent 2000 x 2000 64-bit image.
void DrawTest64Circles(CImageTile64& image);
// One circle of radius 900 at (1000, 1000), full level, on a 2000 x 2000 16-bit image, painted
// black by its coverage onto a transparent 2000 x 2000 32-bit image.
void DrawTest16Circle(CImageTile32& image);

// Each draws its picture and opens it as a document; the new window, or null when the memory
// or the window could not be had.
CDocument* Test64(CDevBenchHost& host);
CDocument* Test16(CDevBenchHost& host);

} // namespace kiln
