/*
 * Filters a tiled image cell by cell through one shared step, FilterCell, which rewrites a cell
 * where it stands. FilterEveryCell applies that step to the store itself, while
 * FilterEveryCellInto first copies each cell into the output and filters the copy.
 */
#include "core/image/image_tile_filter.h"

namespace kiln {

namespace {

void FilterCell(CImageTile32& store, int col, int row, TFilterType filter, TBpp32 color) {
    if (CImage32* tile = store.Tile(col, row)) {
        tile->Filter(filter, color);
        store.Optimize(col, row);
    } else {
        TBpp32 v = store.Flat(col, row);
        FilterPixel(v, filter, color);
        store.SetFlat(col, row, v);
    }
}

} // namespace

void FilterEveryCell(CImageTile32& store, TFilterType filter, TBpp32 color, TProgressCallback progress) {
    for (int row = 0; row < store.Rows(); ++row) {
        // The answer is ignored: stopping part way would leave the store with filtered cells above
        // and unfiltered ones below.
        CallbackPercent(progress, row, store.Rows());
        for (int col = 0; col < store.Cols(); ++col) FilterCell(store, col, row, filter, color);
    }
}

bool FilterEveryCellInto(const CImageTile32& store, CImageTile32& out, TFilterType filter, TBpp32 color,
                         TProgressCallback progress) {
    if (!out.Resize(store.Width(), store.Height())) return false;
    for (int row = 0; row < store.Rows(); ++row) {
        if (!CallbackPercent(progress, row, store.Rows())) return false;
        for (int col = 0; col < store.Cols(); ++col) {
            if (!out.CopyTile(col, row, store)) return false;
            FilterCell(out, col, row, filter, color);
        }
    }
    return true;
}

} // namespace kiln
