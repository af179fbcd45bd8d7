#pragma once
// The pixel work of a layer's resample, trim and rotate, split from the rest of each operation:
// the new pixel store is built aside (the fallible, heavy part), then put in place. A page
// operation builds every layer's store before it changes any, so a failed allocation leaves
// the page as it was.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaLayer;

// Every tile of the image whose pixels all hold one value becomes that flat value.
template <class Tile> void OptimizeAll(Tile& image) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) image.Optimize(col, row);
}

// A layer's new pixel store; only the one of the layer's type is used.
struct CLayerNewStore {
    CImageTile32 img32;
    CImageTile8 img8;
    CImageTile1 img1;
};

// The store a 1-, 8- or 32-bit layer gets from Resample; true with nothing built for other
// kinds. page as for CMangaLayer::Resample.
bool BuildResampledStore(CMangaLayer& layer, double sx, double sy, bool page, CLayerNewStore& out,
                         TProgressCallback progress);
// The store a 1-, 8- or 32-bit layer gets from a cropped Trim to r.
bool BuildTrimmedStore(CMangaLayer& layer, const NRECT& r, CLayerNewStore& out);
// Puts a built store in place of the layer's; false, the layer as it was, when it cannot.
bool TakeStore(CMangaLayer& layer, CLayerNewStore& built);
// Renders a text layer's text again after the layer was scaled by (sx, sy), keeping the
// picture's centre where the scale takes it; (1, 1) after a resolution change. Point sizes are
// physical and follow the page's resolution, so a page resample (page) keeps them; pixel
// sizes, and every size under the layer stretch command, scale with the layer. A text that
// cannot be rendered keeps its picture, and its offsets scale.
void RescaleTextLayer(CMangaLayer& layer, double sx, double sy, bool page);
// The steps of Resample after the pixels: offsets, text, vector objects, materials, size.
void FinishResample(CMangaLayer& layer, double sx, double sy, bool page);
// The steps of a cropped or moving Trim after the pixels.
void FinishTrim(CMangaLayer& layer, const NRECT& r, bool crop);

} // namespace kiln
