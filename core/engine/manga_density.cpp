/*
 * Sizes, empties and measures the brush buffers in two groups: six stroke buffers and two blurred
 * copies. CMangaEngine::OnResize sizes only the first group, so the blurred copies need their own
 * ResizeGauss call.
 */
#include "core/engine/manga_density.h"

#include "core/engine/tile_count.h"

namespace kiln {

void CMangaDensity::ResizeDensity(int width, int height) {
    density8.Resize(width, height);
    density16.Resize(width, height);
    density32.Resize(width, height);
    density64.Resize(width, height);
    edgeA.Resize(width, height);
    edgeB.Resize(width, height);
}

void CMangaDensity::ResizeGauss(int width, int height) {
    gauss32.Resize(width, height);
    gauss8.Resize(width, height);
}

// The edge circles belong to the stroke group, so they go too; ClearEdge alone drops them and
// keeps the coverage.
void CMangaDensity::ClearDensity() {
    density8.Clear();
    density16.Clear();
    density32.Clear();
    density64.Clear();
    ClearEdge();
}

void CMangaDensity::ClearGauss() {
    gauss32.Clear();
    gauss8.Clear();
}

void CMangaDensity::ClearEdge() {
    edgeA.Clear();
    edgeB.Clear();
}

uint64_t CMangaDensity::Size() const {
    return AllocatedTileBytes(density8) + AllocatedTileBytes(density16) + AllocatedTileBytes(density32) +
           AllocatedTileBytes(density64) + AllocatedTileBytes(edgeA) + AllocatedTileBytes(edgeB) +
           AllocatedTileBytes(gauss32) + AllocatedTileBytes(gauss8);
}

} // namespace kiln
