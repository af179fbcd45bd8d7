/*
 * Sets up a filter's context for a layer image and works out the tiles to walk for a range. The
 * Set forms for each depth share Bind, which needs only the image's size.
 */
#include "core/filters/filter_info.h"

#include "core/control/select_limits.h"

namespace kiln {

namespace {

template <class Tile>
void Bind(CFilterInfo& info, const Tile& image, int offsetX, int offsetY, CImageTile8* selection,
          TProgressCallback cb) {
    info.callback = cb;
    info.ofsX = offsetX;
    info.ofsY = offsetY;
    // A selection that limits nothing is dropped here, so filters see a null mask and take their
    // unmasked path.
    info.mask = selection && SelectLimits(*selection) ? selection : nullptr;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    if (!info.mask) return;
    info.rect = info.mask->AllocatedRect();
    // Mask position is image position plus offset, so going back subtracts: mask x 256 at offset
    // 100 is image x 156.
    info.rect.x -= offsetX;
    info.rect.y -= offsetY;
}

} // namespace

void CFilterInfo::Set(const CImageTile32& image, int offsetX, int offsetY, CImageTile8* selection,
                      TProgressCallback cb) {
    Bind(*this, image, offsetX, offsetY, selection, cb);
}

void CFilterInfo::Set(const CImageTile8& image, int offsetX, int offsetY, CImageTile8* selection,
                      TProgressCallback cb) {
    Bind(*this, image, offsetX, offsetY, selection, cb);
}

void CFilterInfo::Set(const CImageTile1& image, int offsetX, int offsetY, CImageTile8* selection,
                      TProgressCallback cb) {
    Bind(*this, image, offsetX, offsetY, selection, cb);
}

// The two extra tiles cover a range that starts inside a tile: x = 100 with width 128 touches
// columns 0 and 1, and the count is 3.
void GetFilterRange(const NRECT& rect, int* tileX, int* tileY, int* tileColumns, int* tileRows) {
    *tileX = rect.x / 128;
    *tileY = rect.y / 128;
    *tileColumns = (rect.width + 127) / 128 + 2;
    *tileRows = (rect.height + 127) / 128 + 2;
}

} // namespace kiln
