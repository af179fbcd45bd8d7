#pragma once
// Where a canvas repaint draws the page: the scales it composites and transfers at and where the
// page origin lands in the images that overlays draw into. The repaint stores them as it goes;
// the overlays, the vector display caches and the tools' previews read them afterwards.
namespace kiln {

struct TRepaintPlacement {
    // The render scale cz: page content is drawn into the shown image at it.
    double cz = 1.0;
    // The residual scale mz that the transfer to the window applies; cz x mz is the zoom.
    double mz = 1.0;
    // Page point (0, 0) in the image overlays draw into, in its pixels: page point p lands at
    // overlay + p x cz.
    double overlayX = 0.0;
    double overlayY = 0.0;
    // The same origin in whole pixels, for the tile-cache path's overlays.
    int gridX = 0;
    int gridY = 0;
    // Page corner of the region the vector display caches hold.
    int vectorCacheX = 0;
    int vectorCacheY = 0;
    // Where the temporary image that grid and snap overlays were last drawn into sits in the
    // repaint's intermediate image; 0, 0 when they were drawn in place.
    int tempShiftX = 0;
    int tempShiftY = 0;
};

} // namespace kiln
