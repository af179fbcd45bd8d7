#pragma once
// The context every image filter receives beside its own parameters: the rectangle it may
// change (image pixels; it may reach past the image, each filter clips it), the selection mask
// that governs each pixel, and where progress is reported. A mask value of 0 (or a mask
// position outside the mask) leaves a pixel alone, 255 lets the filtered value replace it and
// values between blend the two.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

struct CFilterInfo {
    TProgressCallback callback = nullptr;
    NRECT rect;                  // the range, image pixels
    CImageTile8* mask = nullptr; // not owned; null for no selection
    int ofsX = 0;                // image pixel (x, y) is governed by mask pixel (x + ofsX, y + ofsY)
    int ofsY = 0;

    // Binds to a layer image: the whole image, or with a selection mask that limits edits
    // (SelectLimits: some content, and not 255 everywhere), the mask's painted cells moved into
    // image pixels.
    void Set(const CImageTile32& image, int offsetX, int offsetY, CImageTile8* selection,
             TProgressCallback cb);
    void Set(const CImageTile8& image, int offsetX, int offsetY, CImageTile8* selection,
             TProgressCallback cb);
    void Set(const CImageTile1& image, int offsetX, int offsetY, CImageTile8* selection,
             TProgressCallback cb);
};

// The 128 x 128 tiles that tile-wise filters walk for a range: columns tileX .. tileX +
// tileColumns - 1 and rows tileY .. tileY + tileRows - 1, which cover the range and up to two
// tiles more on the right and at the bottom. Callers skip tiles outside the image.
void GetFilterRange(const NRECT& rect, int* tileX, int* tileY, int* tileColumns, int* tileRows);

} // namespace kiln
