/*
 * Finds a point in a layer that has content: the layer's type selects the tiled store that
 * FirstTileCentre scans, and a scan without a hit leaves the zeros written beforehand.
 */
#include "core/filters/layer_top_left.h"

#include "core/engine/manga_layer.h"

namespace kiln {

namespace {

// Writes x and y only on success. With a side of 128, column 2 and row 1 give (320, 192).
template <class TImage> bool FirstTileCentre(const TImage& image, int* x, int* y) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (image.Tile(col, row)) {
                *x = col * TImage::kSide + TImage::kSide / 2;
                *y = row * TImage::kSide + TImage::kSide / 2;
                return true;
            }
    return false;
}

} // namespace

void GetTopLeftPos(const CMangaLayer* layer, int* x, int* y) {
    *x = 0;
    *y = 0;
    if (!layer) return;
    switch (layer->type) {
    case Layer1bpp:
        FirstTileCentre(layer->img1, x, y);
        break;
    case Layer8bpp:
        FirstTileCentre(layer->img8, x, y);
        break;
    case Layer32bpp:
        FirstTileCentre(layer->img32, x, y);
        break;
    default:
        break;
    }
}

} // namespace kiln
