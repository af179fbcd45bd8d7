#include "core/image/image_tile_filter.h"

namespace kiln {

void FilterEveryCell(CImageTile32& store, TFilterType filter, TBpp32 color, TProgressCallback progress) {
    for (int row = 0; row < store.Rows(); ++row) {
        CallbackPercent(progress, row, store.Rows());
        for (int col = 0; col < store.Cols(); ++col) {
            if (CImage32* tile = store.Tile(col, row)) {
                tile->Filter(filter, color);
                store.Optimize(col, row);
            } else {
                TBpp32 v = store.Flat(col, row);
                FilterPixel(v, filter, color);
                store.SetFlat(col, row, v);
            }
        }
    }
}

} // namespace kiln
