#pragma once
// The pieces of a flat export that need no dialog: the size a page is written at, the
// compositing options, the out-of-memory message, whether a 32-bit layer is opaque wherever it
// shows on the page, and the single layer placed into a page-sized image of its own depth for
// the writers that take a layer straight.
#include "core/engine/rasterize_option.h"
#include "core/image/image_tile.h"

#include <string>

namespace kiln {

class CMangaEngine;
class CMangaLayer;

// The page size, each side kept within 1..32760.
void ExportSize(const CMangaEngine& page, int* width, int* height);
// The page composited whole, through its colour management, over a transparent background with
// alpha, else over its background colour.
CRasterizeOption ExportRasterizeOption(const CMangaEngine& page, bool alpha);
// ChildStr 0, a blank line and the megabytes a 32-bit image of that size needs.
std::wstring RasterizeMemoryMessage(int width, int height);

// The layer's store lies exactly on the page: no offset, the page's size.
bool LayerFillsPage(const CMangaLayer& layer, const CMangaEngine& page);
// A 32-bit layer that covers the whole page with opaque pixels: its composite has no
// transparency to keep.
bool LayerOpaqueOverPage(const CMangaLayer& layer, const CMangaEngine& page);

// The layer's pixels of its depth in out, resized to the page, each at its exact place on the
// page: whole tiles are moved when the offset keeps to the tile grid, pixels are copied
// otherwise; what lies outside the page is dropped.
void TrimLayer32(CMangaLayer& layer, const CMangaEngine& page, CImageTile32& out);
void TrimLayer8(CMangaLayer& layer, const CMangaEngine& page, CImageTile8& out);
void TrimLayer1(CMangaLayer& layer, const CMangaEngine& page, CImageTile1& out);

} // namespace kiln
