#include "core/control/select_limits.h"

namespace kiln {

namespace {

// Calls visit(tile, flat) for every cell until it answers true; answers whether it did.
template <class Visit> bool AnyCell(const CImageTile8& mask, Visit visit) {
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col)
            if (visit(mask.Tile(col, row) != nullptr, mask.Flat(col, row).v)) return true;
    return false;
}

} // namespace

bool SelectHasContent(const CImageTile8& mask) {
    return AnyCell(mask, [](bool tile, uint8_t flat) { return tile || flat != 0; });
}

bool SelectLimits(const CImageTile8& mask) {
    return SelectHasContent(mask) &&
           AnyCell(mask, [](bool tile, uint8_t flat) { return tile || flat != 255; });
}

} // namespace kiln
