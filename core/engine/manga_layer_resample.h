#pragma once
// The pixel work of a layer's move, resample, trim and rotate, split from the rest of each
// operation: the new pixel store is built aside (the fallible, heavy part, checked for tiles
// it could not allocate), then put in place, which cannot fail. A page operation builds every
// layer's store before it changes any, so running out of memory leaves the page as it was.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/engine/text_balloon.h"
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
    // The store's page offset when the build placed it (a move).
    bool placed = false;
    int ofsx = 0, ofsy = 0;
    // A text layer's picture drawn anew, and the text and image position that go with it.
    bool text = false;
    CTextBalloon balloon;
    int tofsx = 0, tofsy = 0;
};

// The store a 1-, 8- or 32-bit layer gets from Move(dx, dy) on a page of pageW x pageH, and its
// new offset: the content re-tiled so that the store covers at least the page, its offsets 0
// or negative multiples of 128. True with nothing built for other kinds.
bool BuildMovedStore(CMangaLayer& layer, int dx, int dy, int pageW, int pageH, CLayerNewStore& out);
// tile's content, lying at page offset (x, y), moved by (dx, dy) and re-tiled as a move places
// it: into out, with the new offset in placed.
bool BuildMovedTile(CImageTile32& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile32& out,
                    CLayerNewStore& placed);
bool BuildMovedTile(CImageTile8& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile8& out,
                    CLayerNewStore& placed);
bool BuildMovedTile(CImageTile1& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile1& out,
                    CLayerNewStore& placed);
// The store a 1-, 8- or 32-bit layer has after its content moved by (dx, dy) when the store's
// place and size are known: store.x, store.y its page offset, store.width x store.height its
// size (what an undo record of a move keeps).
bool BuildShiftedStore(CMangaLayer& layer, int dx, int dy, const NRECT& store, CLayerNewStore& out);
// The store a 1-, 8- or 32-bit layer gets from Resample, or a text layer's picture drawn at the
// new size; true with nothing built for other kinds. page as for CMangaLayer::Resample.
bool BuildResampledStore(CMangaLayer& layer, double sx, double sy, bool page, CLayerNewStore& out,
                         TProgressCallback progress);
// The store a 1-, 8- or 32-bit layer gets from a cropped Trim to r, reporting per row of cells;
// false when memory ran out or the progress asked to stop.
bool BuildTrimmedStore(CMangaLayer& layer, const NRECT& r, CLayerNewStore& out, TProgressCallback progress);
// Puts a built store in place of the layer's (and its offset, when placed); the stores and
// caches of the other depths take its size.
void TakeStore(CMangaLayer& layer, CLayerNewStore& built);
// The steps of Resample after the pixels: offsets, text, vector objects, materials, size.
void FinishResample(CMangaLayer& layer, CLayerNewStore& built, double sx, double sy);
// The steps of a cropped or moving Trim after the pixels.
void FinishTrim(CMangaLayer& layer, const NRECT& r);
// The text layer's picture drawn again at (1, 1) after a change of resolution; a text that
// cannot be drawn keeps its picture.
void RedrawTextLayer(CMangaLayer& layer);

} // namespace kiln
