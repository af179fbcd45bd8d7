#pragma once
// The display compositor of a canvas view: draws a rectangle of the page into a 32-bit image at
// one mipmap level, which the repaint, the view tile cache and the scroll cache then scale onto
// the window. Besides the layers (folders, clipping groups, masks, screen tones, materials) it
// draws what editing adds: onion skins, the floating part of a partial move, the transform
// preview, the filter preview in place of the active layer, the checker behind a transparent
// page and the selection tint. When the page's merged image is complete it is drawn instead of
// the layers. The work can be split into 12 bands composited at once on the worker pool.
//
// Coordinates: a page point (x, y) lands at (floor((x - rect.x) x scale), floor((y - rect.y) x
// scale) + yOffset) of the destination, where scale = 0.5^level and yOffset shifts a band.
// Everything is drawn 1:1 from the level images of the owners' mipmaps, never resampled.
//
// Threads: a composite with slot -1 runs on the calling thread with the layers' slot-0
// compositing buffers; workers pass their slot 0..11 and use only that slot's buffers, their own
// destination and work image. The page, the floating pixels and the filter preview are only
// read while a composite runs.
#include "core/base/nrect.h"
#include "core/engine/layer_types.h"
#include "core/geometry/mesh_transform.h"
#include "core/image/image32.h"
#include "core/image/texmap_records.h"
#include "core/view/stroke_under.h"

#include <cstdint>

namespace kiln {

class CMangaEngine;
class CMangaView;
class CMangaViewFloating;

class CMangaViewDraw {
public:
    static constexpr int kBands = 12;
    // Small cells per mesh cell of the transform preview: coarser than a committed transform,
    // enough for the screen.
    static constexpr int kPreviewMeshCells = 8;

    explicit CMangaViewDraw(CMangaView* view) : m_view(view) {}
    CMangaViewDraw(const CMangaViewDraw&) = delete;
    CMangaViewDraw& operator=(const CMangaViewDraw&) = delete;

    // The repaint's entry -------------------------------------------------------------------------
    // Composites page rectangle rect into dst (already sized, in level pixels) at mipmap level
    // 0..7, the level the view's zoom asks for (CMangaViewInfo::MipInfo): in 12 bands on the
    // worker pool when banded is set and multithreading is on, else in one pass on the calling
    // thread; both give the same pixels (a transform preview aside, whose sampling may differ
    // at band edges). The caller draws the overlay images (DrawOverlay) and scales the result
    // to the window.
    void Composite(CImage32* dst, const NRECT& rect, int level, bool banded);

    // The parts of a composite ----------------------------------------------------------------------
    // One pass: page background, the layers (or the complete merged image), the display colour
    // conversion, the checker of a transparent page and the selection tint. Nothing for a null
    // dst, a slot outside -1..11 or a level outside 0..7.
    void DrawCanvas(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector, int slot,
                    int yOffset);
    // The same in 12 bands of BandHeight rows, slots 0..11; one pass on the calling thread when
    // multithreading is off, when called from a worker, or when a band image cannot be had.
    void DrawCanvasMT(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector);
    // The layers, with onion skins, the moved part, the transform and filter previews and the
    // materials, onto dst as DrawCanvas prepared it (filled with the page's background).
    void DrawLayers(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector, int slot,
                    int yOffset);
    // A stroke's repaint of page rectangle rect, w x h level pixels at the level: makes the kept
    // composite of the layers under the inked one cover it, so that the composites of rect until
    // EndStrokeRepaint start from there. False, and the composites draw every layer, where that
    // would not give the same pixels: a move, transform or filter preview, onion skins, the
    // merged image, a rectangle off the level's pixel grid, vector layers below (their image
    // follows the window), or nothing below to keep.
    bool BeginStrokeRepaint(const NRECT& rect, int level, int w, int h, bool skipVector);
    void EndStrokeRepaint() { m_reuseUnder = false; }
    // The page changed otherwise than by a stroke: nothing kept serves any more.
    void DropUnder() { m_under.Drop(); }
    // Strokes' repaints start from the kept composite; off, every repaint composites the whole
    // stack (the reference the kept one is checked against).
    bool keepUnder = true;
    // One 128 x 128 tile of the view tile cache: DrawCanvas without vector layers, then the
    // outside colour past the page's right and bottom edges.
    void GetMipmapTile(CImage32* tile, const NRECT& rect, int level, double scale, int slot);
    // The outside colour from column trunc(page width x scale) mod 128 when rect passes the
    // page's right edge, and likewise below the bottom edge.
    void FillCanvasOuter(CImage32* tile, const NRECT& rect, int level, double scale) const;
    // The page's overlay images (page numbers) over dst, at their page positions.
    void DrawOverlay(CImage32* dst, const NRECT& rect, int level, double scale) const;
    // What workers must find ready before they composite at the level (the colour transforms built,
    // the rotate-and-zoom corners stored, the preview's flat source at the view's level, the shown
    // layers' deferred mipmap levels): callers that run CDrawCanvasThread items of their own call it
    // first; DrawCanvas on the calling thread and DrawCanvasMT call it themselves.
    void PrepareWorkers(int level);
    static int BandHeight(int height) { return (height + kBands - 1) / kBands; }

    // Bytes of the band and work images and of the kept stroke composite between calls.
    uint64_t Size() const;

    // Transform preview (manga_view_draw_preview.cpp) ----------------------------------------------
    // The free quad in destination pixels (a page point p lands at (p - rect.xy) x scale, y
    // moved by yOffset), its texture corners spanning a w x h source, mirrored left to right
    // with the flip.
    static void GetFreeVertex(CTexMapVertex& out, const CMangaViewFloating* floating, int w, int h,
                              double scale, const NRECT& rect, int yOffset);
    // The mesh points in destination pixels over a regular grid of texture points on a w x h
    // source; appended to the rows of out (left empty for a grid of less than 2 x 2).
    static void GetMeshVertex(TTexMapMesh& out, const CMangaViewFloating* floating, int w, int h,
                              double scale, const NRECT& rect, int yOffset);
    // Maps the floating image of the level (the depth of layerType: 32-bit for a folder) through
    // the current transform onto work, in the colour for 1- and 8-bit sources, sampled by
    // transformFilter. The coarse grids of a preview: 10 x 10 cells for the bilinear quad, 8 x 8
    // for the perspective one, kPreviewMeshCells a side per mesh cell.
    void MapTransform(CImage32& work, TLayerType layerType, TBpp32 color, const NRECT& rect, int level,
                      double scale, int yOffset) const;

    // Sampling of the transform preview: 0 nearest, 1 bilinear, 2 bicubic.
    int transformFilter = 0;

private:
    // The selection tint or quick mask over a finished composite whose page origin is (ox, oy).
    void DrawSelectionTint(CImage32* dst, int level, int ox, int oy) const;
    // What the canvas composites with: the page's background, draft layers shown.
    static CRasterizeOption DisplayOption(const CMangaEngine& page);
    // DrawLayers' loop over the steps from..to - 1 of the page's stack; the onion skins go under
    // the first step.
    void DrawSteps(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector, int slot,
                   int yOffset, int from, int to);
    // The work image of a slot (slot -1 shares slot 0's).
    CImage32& Work(int slot) { return m_work[slot < 0 ? 0 : slot]; }

    CMangaView* m_view;
    CImage32 m_bands[kBands];
    CImage32 m_work[kBands];
    CStrokeUnder m_under;
    // Between BeginStrokeRepaint and EndStrokeRepaint: the composites start from m_under.
    bool m_reuseUnder = false;
};

// One band or cell of a composite run on the worker pool through NRun.
class CDrawCanvasThread {
public:
    struct Param {
        CMangaView* view = nullptr;
        // Null draws nothing.
        CImage32* image = nullptr;
        NRECT rect;
        int level = 0;
        double scale = 1.0;
        bool skipVector = false;
        // Set for whole cells; otherwise the item is band w of a destination cut into bands of
        // the image's height, w being the worker's slot.
        bool noBandOffset = false;
        // The destination a band is copied into at its rows once drawn, by the worker that drew
        // it while the band is still in its cache; null keeps it in the image.
        CImage32* into = nullptr;
    };
    // Draws the item with the worker's slot.
    static void Func(void* record);
};

} // namespace kiln
