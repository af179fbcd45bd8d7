#pragma once
// "Set/Get": single pixels and whole rows written and read on a tiled and a plain 32-bit image
// of side x side, five repetitions per span: through the tile table, the main row buffer, the
// span drawer, the plain image's pixel calls and its row addresses.
#include "core/image/image_tile.h"

#include <functional>
#include <string>

namespace kiln {

// The tiled writing passes, once each over the whole image: pixel by pixel through the tile
// table, row by row through the main row buffer, and by the span drawer.
void SetTiledPixels(CImageTile32& tiles);
void SetTiledRows(CImageTile32& tiles);
void DrawTiledRows(CImageTile32& tiles);

// Nine lines, each given to addLine as soon as it is timed, and "" after the fifth: "Set
// (Tiled): ", "Set (Tiled/Cache): ", "Set (Tiled/DL): ", "Set (Plain): ", "Set (Plain/Ptr): ",
// "", "Get (Tiled): ", "Get (Tiled/Cache): ", "Get (Plain): ", "Get (Plain/Ptr): ". The
// window's images are 5000 pixels square; tests pass a small side.
void RunSetGetBench(const std::function<void(const std::string&)>& addLine, int side = 5000);

} // namespace kiln
