#pragma once
// "Set/Get": single pixels and whole rows written and read on a tiled and a plain 32-bit image
// of side x side, five repetitions per span: through the tile table, the main row buffer, the
// span drawer, the plain image's pixel calls and its row addresses.
#include "core/image/image_tile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiln {

// The passes, once each over the whole image, writing opaque green. Tiled: pixel by pixel
// through the tile table, row by row through the main row buffer, by the span drawer. Plain:
// by the pixel calls, through each row's address.
void SetTiledPixels(CImageTile32& tiles);
void SetTiledRows(CImageTile32& tiles);
void DrawTiledRows(CImageTile32& tiles);
void SetPlainPixels(CImage32& plain);
void SetPlainRows(CImage32& plain);
// The reading passes answer the exclusive or of every pixel read, so that the reads are kept.
// Tiled: the pixels of the cells that have a tile, through the tiles; row by row through the
// main row buffer. Plain: by the pixel calls, through each row's address.
uint32_t GetTiledPixels(const CImageTile32& tiles);
uint32_t GetTiledRows(CImageTile32& tiles);
uint32_t GetPlainPixels(const CImage32& plain);
uint32_t GetPlainRows(const CImage32& plain);

// Nine lines, each given to addLine as soon as it is timed, and "" after the fifth: "Set
// (Tiled): ", "Set (Tiled/Cache): ", "Set (Tiled/DL): ", "Set (Plain): ", "Set (Plain/Ptr): ",
// "", "Get (Tiled): ", "Get (Tiled/Cache): ", "Get (Plain): ", "Get (Plain/Ptr): ". The
// window's images are 5000 pixels square; tests pass a small side.
void RunSetGetBench(const std::function<void(const std::string&)>& addLine, int side = 5000);

} // namespace kiln
