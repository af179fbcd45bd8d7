#pragma once
// The bucket fill: the region around a clicked page point, searched on the merged image of the
// page (what the artist sees) or on the active layer's own pixels with a colour tolerance, is
// painted into the active raster layer in one colour as one undo step "Fill (Bucket)". With gap
// closing on, gaps in the line art up to the gap size count as closed: the search runs on a
// difference mask (255 where a pixel differs from the seed beyond the tolerance), closed by
// dilation and erosion, and fills right up to the lines and into the small gaps themselves.
// Every path ends in FillLayer, which grows or shrinks the region, anti-aliases it when asked
// and fills the layer through it, limited by the selection. A search that runs out of memory
// changes nothing and records nothing.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/engine/rasterize_option.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

namespace kiln {

class CMangaEngine;
class CMangaEvent;
class CMangaLayer;

// The bucket tool's release at page point (x, y) with the colour (0 erases). Settings come from
// the drawing state: reference, tolerance, extend, anti-alias, line-art protection (a click on
// pure black line art does nothing unless Ctrl is held), gap size. The progress hears between the
// search's stages; a false answer there stops the fill before the layer is touched.
void EventFillBucket(CMangaEvent* event, int x, int y, TBpp32 colour, TProgressCallback progress);

// Where the gap-closing search's stages report: stages done before it, of how many in all.
struct TLeakProgress {
    TProgressCallback callback = nullptr;
    int done = 0;
    int stages = 0;
};

class CMangaBucket {
public:
    CMangaBucket() = delete;

    // The gap-closing searches on the merged image and on the active layer; each fills the
    // layer when a region was found and the progress did not stop it.
    static void CanvasLeak(CMangaEvent* event, int x, int y, TBpp32 colour, CMangaLayer* layer,
                           const NRECT* limit, TProgressCallback progress);
    static void LayerLeak(CMangaEvent* event, int x, int y, TBpp32 colour, CMangaLayer* layer,
                          const NRECT* limit, TProgressCallback progress);
    // Grows or shrinks the region by the extend setting, anti-aliases it when asked and fills
    // the layer through it with one record; nothing (no record) when memory runs out.
    static void FillLayer(CMangaEvent* event, CImageTile8& mask, TBpp32 colour, CMangaLayer* layer);

    // The difference mask D (page-sized, empty) of the layer's own pixels at their page place,
    // against the pixel at page point (x, y). Other layer types leave D empty. False when
    // memory ran out.
    static bool GetLayerDensity(const CMangaLayer* layer, CImageTile8& d, int x, int y, int tolerance);
    // D := 255 where the source differs from its pixel at (x, y) (0 outside it) beyond the
    // tolerance, 0 where it matches; source and D share their origin, and D's cells beyond the
    // source read the source's default value. 32-bit pixels are compared with transparency
    // normalised and BucketPixelBreak, 8-bit by their distance, 1-bit bit for bit.
    static bool LayerDif32(const CImageTile32* source, CImageTile8& d, int x, int y, int tolerance);
    static bool LayerDif8(const CImageTile8* source, CImageTile8& d, int x, int y, int tolerance);
    static bool LayerDif1(const CImageTile1* source, CImageTile8& d, int x, int y);

    static constexpr int kLeakStages = 6;
    // The gap-closing search from (x, y) on the difference mask D, gaps up to 2 x gap pixels
    // closed: M (empty, D's size) gets 255 in the region. D is consumed (left empty). False
    // when the gap is below 1, the seed lies outside D, memory ran out, or the progress answered
    // false at the end of one of its kLeakStages stages.
    static bool Leak1(int x, int y, const NRECT* limit, CImageTile8& d, CImageTile8& m, int gap,
                      const TLeakProgress& progress = {});

    // The compositing option of the difference masks on the merged image: the page's background
    // (transparent with the checker), tones as density as the seed colour is read, the tolerance.
    static CRasterizeOption DifferenceOption(const CMangaEngine& page, int tolerance);
    // Empties (flat 0) every cell of image that has no cell of near holding anything among the
    // 3 x 3 around it; the two masks share their grid.
    static void KeepNear(CImageTile8& image, const CImageTile8& near);
};

// The two-phase fill of the gap-closing search: phase 1 fills the pixels of D's seed value that
// lie inside the closed-region mask L and stops at bridge pixels (B not 0); phase 2 colours the
// bridge pixels connected to those stops. The limit keeps both inside its columns and rows.
// False when the seed lies outside D or memory ran out.
bool FillBucketLeak(const CImageTile8& d, const CImageTile8& b, const CImageTile8& l, CImageTile8& m, int x,
                    int y, TBpp8 value, const NRECT* limit);

} // namespace kiln
