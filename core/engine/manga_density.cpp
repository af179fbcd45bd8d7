#include "core/engine/manga_density.h"

namespace kiln {

namespace {

template <class TImage> uint64_t TileBytes(const TImage& image) {
    uint64_t tiles = 0;
    for (int row = 0; row < image.Rows(); ++row) {
        for (int col = 0; col < image.Cols(); ++col) {
            if (image.Tile(col, row)) ++tiles;
        }
    }
    return tiles * uint64_t(TImage::kTileBytes);
}

} // namespace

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
    return TileBytes(density8) + TileBytes(density16) + TileBytes(density32) + TileBytes(density64) +
           TileBytes(edgeA) + TileBytes(edgeB) + TileBytes(gauss32) + TileBytes(gauss8);
}

} // namespace kiln
