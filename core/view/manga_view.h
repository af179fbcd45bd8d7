#pragma once
// The canvas of one document window: binds a page (not owned) to the window, owns the window
// bitmaps the page is painted into and the parts that draw, cache and navigate, maps page and
// window points both ways for every tool, keeps the window's scroll bars in step with the view
// offset, passes page changes on to the caches, repaints the window (the whole of it, or the
// part that shows a changed page rectangle) and draws the brush outline that follows the
// pointer. Settings come from the page's program-wide settings, or the defaults without them.
//
// A repaint composites the visible part of the page at the render scale into the shown image,
// places it in the unrotated intermediate (tmp) image with the page-space overlays, turns,
// mirrors and scales that into the back buffer (or, while scrolling by hand, into the margin
// bitmap that reaches 256 pixels beyond every edge), adds the window-space overlays and shows
// the changed area. The cache bitmap then holds the same pixels: the brush outline and the
// marching ants are drawn on it and shown without compositing again. With the settings' tile
// cache on, the page is drawn instead from 128 x 128 tiles kept across repaints.
#include "core/base/nrect.h"
#include "core/control/manga_view_base.h"
#include "core/control/update_view_state.h"
#include "core/image/image32.h"
#include "core/view/manga_view_aux.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_event.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_gpu.h"
#include "core/view/manga_view_info.h"
#include "core/view/manga_view_sc.h"
#include "core/view/repaint_placement.h"
#include "core/view/shift_snap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaSystem;
class CScrollBarField;
class CViewWindow;

class CMangaView : public CMangaViewBase {
public:
    // The margin bitmap reaches this far beyond the client area, in both directions together.
    static constexpr int kMarginExtra = 512;
    // The margin origin of a margin bitmap not rendered yet.
    static constexpr int kNoMargin = -10000000;
    // Slack of the margin bitmap on each side: a hand scroll shorter than this shifts it.
    static constexpr int kMarginSlack = 256;
    // A repaint rectangle of this many level pixels or more is repainted as a whole window.
    static constexpr double kWholeLevelPixels = 2048.0 * 2048.0;
    // A partial repaint of this many level pixels or more is composited in bands on the worker
    // pool, as a whole one is.
    static constexpr double kBandedLevelPixels = 256.0 * 256.0;
    // Brush diameters in window pixels that get an outline.
    static constexpr int kMinBrushCursor = 2;
    static constexpr int kMaxBrushCursor = 511;

    CMangaView();
    ~CMangaView();
    CMangaView(const CMangaView&) = delete;
    CMangaView& operator=(const CMangaView&) = delete;

    // Binding ---------------------------------------------------------------------------------
    void Initialize(CMangaEngine* page) override { m_page = page; }
    // The page (not owned); null before one is bound.
    CMangaEngine* Page() const override { return m_page; }
    // The page's settings; the defaults while no page or settings are bound.
    const CMangaSystem& System() const;
    // 0 x 0 without a page.
    int PageWidth() const;
    int PageHeight() const;

    // Bitmaps -----------------------------------------------------------------------------------
    // Sizes every bitmap for a client area of w x h: the ruler bands, the back buffer, the tile
    // cache (on the tile-cache path), the margin bitmap (w + 512 by h + 512 on the margin path,
    // else 1 x 1), the scroll cache's entries and the cache bitmap. False when a bitmap cannot
    // be had: every bitmap is still usable and the client size is the back buffer's.
    bool ResizeView(int w, int h);
    // The margin bitmap is rendered afresh by the next margin repaint.
    void ResetMargin() override {
        m_marginX = m_marginY = kNoMargin;
        DropMarginRenewal();
    }
    int MarginX() const { return m_marginX; }
    int MarginY() const { return m_marginY; }
    int ClientWidth() const override { return m_clientWidth; }
    int ClientHeight() const override { return m_clientHeight; }

    CImage32& BackBuffer() { return *m_back; }
    CImage32& MarginBitmap() { return *m_margin; }
    // A copy of the last presented back buffer, on which outlines and ants are drawn.
    CImage32& CacheBitmap() { return *m_cache; }
    // Brings the cache bitmap up to the back buffer when it fell behind it: the back buffer was
    // shown without it (a hand scroll shifting the margin bitmap) or it was shrunk for a save.
    void RefreshCacheBitmap();
    CImage32& TmpImage() { return *m_tmp; }
    CImage32& ShownImage() { return m_shown; }
    CImage32& BrushCursorImage() { return m_brushCursor; }

    CMangaViewInfo& Info() { return *m_info; }
    const CMangaViewInfo& Info() const { return *m_info; }
    CMangaViewAux& Aux() { return *m_aux; }
    CMangaViewFloating& Floating() { return *m_floating; }
    const CMangaViewFloating& Floating() const { return *m_floating; }
    CMangaViewDraw& Draw() { return *m_draw; }
    CMangaViewFilter& Filter() { return *m_filter; }
    CMangaViewEvent& Event() { return *m_event; }
    CMangaViewGPU& TileCache() { return *m_tileCache; }
    CMangaViewSC& ScrollCache() { return m_scrollCache; }
    const CMangaViewSC& ScrollCache() const { return m_scrollCache; }
    const CMangaViewAux& Aux() const { return *m_aux; }
    const CMangaViewEvent& Event() const { return *m_event; }
    const CImage32& TmpImage() const { return *m_tmp; }

    // The scales and origins of the last repaint, which overlays and vector caches draw by.
    TRepaintPlacement& Placement() { return m_placement; }
    const TRepaintPlacement& Placement() const { return m_placement; }
    // An object of the active vector layer is being dragged by its handle (-1 for the whole
    // object): the vector display caches highlight it.
    void SetVectorEdit(bool on, int handle) {
        m_vectorEdit = on;
        m_vectorEditHandle = on ? handle : -1;
    }
    bool VectorEdit() const { return m_vectorEdit; }
    int VectorEditHandle() const { return m_vectorEditHandle; }

    // Coordinates -------------------------------------------------------------------------------
    // Client to page and back at the view's zoom, offset, rotation and mirror.
    void ClientToImage(double cx, double cy, double* ix, double* iy) const override;
    void ImageToClient(double ix, double iy, double* cx, double* cy) const override;
    // The page point under the client centre.
    void GetViewCenter(double* ix, double* iy) const;
    // Puts the page point at the client centre, whatever the rotation.
    void SetViewCenter(double ix, double iy);
    // Puts the page centre at the client centre.
    void SetViewCenter() override { m_info->SetView(0.0, 0.0); }
    // Keeps the page point under the client point.
    void SetViewAt(double ix, double iy, int cx, int cy) override;
    // A page point in an image that holds the page rectangle r at the scale.
    static void ImageToView(double ix, double iy, double scale, const NRECT& r, double* x, double* y);
    // A client rectangle sure to cover the page rectangle drawn at the scale (never below the zoom).
    void ImageToViewRect(int x, int y, int w, int h, bool rotated, double scale, NRECT* out) const;
    // The part of the page the window shows (the box around it when rotated), clipped to the page.
    NRECT ShownClient() const;

    // Scroll bars (not owned; both or neither) ------------------------------------------------
    void SetScrollBar(CScrollBarField* horizontal, CScrollBarField* vertical);
    // The bars' range, page and steps for the client, page and zoom, then their positions.
    void ResizeScrollBar();
    // The positions from the view offset; a bar is set only when its position changes.
    void CorrectScrollBar() override;
    // The view offset from the positions, after the user moved a bar.
    void EffectScrollBar();

    // Page changes --------------------------------------------------------------------------------
    // The whole page, or a page rectangle, changed: the merged image, the scroll cache and, on the
    // tile-cache path, the tile cache drop what they hold of it.
    void AddDirty() override;
    void AddDirty(int x, int y, int w, int h) override;
    // After a stroke, whose drawing already dirtied the tile cache.
    void AddDirtyAfterStroke(int x, int y, int w, int h) override;
    void DisposeScrollCache() { m_scrollCache.ClearScrollCache(); }
    void DisposeScrollCache(int x, int y, int w, int h) { m_scrollCache.ClearScrollCache(x, y, w, h); }

    // Pointer and brush outline -----------------------------------------------------------------
    void SetCursorInside(bool inside);
    bool CursorInside() const override { return m_cursorInside; }
    // The outline for a brush of d window pixels; outside 2..511 it is hidden.
    void UpdateBrushCursor(int d) override;
    bool BrushCursorShown() const { return m_brushCursorShown; }
    // A white ring inside a black one (filled discs for radii of 4 and less) centred on (x, y).
    static void DrawBrushCursor(CImage32* image, int x, int y, double r);
    // The back buffer with the outline of a brush of that page size at the window centre, for the
    // brush-size slider; the whole cache bitmap is presented.
    void DisplayBrushSize(CViewWindow* window, double size);
    // The outline at the pointer over the back buffer. Partial: only the area the outline left
    // and entered is copied and presented. Second: the stamp brush's source point (bx, by) page
    // pixels away gets a second, half-opaque outline, and everything is presented.
    void DisplayBrushSize(CViewWindow* window, bool partial, bool second, int bx, int by) override;
    // Where the outline was last drawn, in client pixels; null when it is not on screen.
    const NRECT& LastCursorRect() const { return m_lastCursorRect; }

    // Repaint -----------------------------------------------------------------------------------------
    // The whole window with the standard state, or with the given one. Nothing without a page;
    // while a long operation runs on the page the back buffer is shown as it is. With colour
    // management on, the display transforms are made first.
    void UpdateView(CViewWindow* window) override;
    void UpdateView(CViewWindow* window, CUpdateViewState& state) override;
    // The client area that shows page rectangle (x, y, w, h), page pixels; all four 0 is the
    // whole window. The area (ImageToViewRect at the render scale) is shown before it returns,
    // copied into the cache bitmap and reported in state.updated.
    void UpdateViewPart(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state) override;
    // The whole page marked dirty and repainted.
    void UpdateViewDirty(CViewWindow* window) override;
    // A transform drag step (manga_view_transform_repaint.cpp): the page box the preview left
    // and the one it entered, handles and all, repainted with the preview sampled by the
    // nearest pixel; the whole page marked dirty and repainted when no whole repaint showed
    // the transform yet or the boxes lie off the page.
    void UpdateViewTransforming(CViewWindow* window) override;
    // The whole window while the view turns: scroll cells, no anti-aliasing.
    void UpdateViewRot(CViewWindow* window);
    // The curve ruler redrawn over the last presented canvas (the cache bitmap) and shown whole,
    // while it is edited.
    void UpdateViewSnapCurve(CViewWindow* window) override;
    // The back buffer (and cache bitmap) refreshed without guides and not shown.
    void UpdateViewBeforeCurveOp(CViewWindow* window) override;
    // The whole page marked dirty and repainted; with the fast switch on, rendered at half size
    // and stretched over the window.
    void UpdateViewFast(CViewWindow* window) override;
    void EnableUpdateViewFast(bool on) { m_fastUpdate = on; }
    bool UpdateViewFastEnabled() const { return m_fastUpdate; }
    // The cache bitmap becomes a copy of the back buffer.
    void UpdateViewCache() override;
    // With the rulers shown (and the tile-cache path off): the rulers redrawn and only their
    // bands shown, for a pointer move.
    void UpdateViewRuler(CViewWindow* window) override;
    // The whole back buffer shown; DisplayAll redraws the rulers first.
    void DisplayView(CViewWindow* window) override;
    void DisplayAll(CViewWindow* window);
    // A bitmap shown whole at the client's top-left.
    void PushDisplay(CViewWindow* window, const CImage32& bitmap) override;
    // With the rulers shown: both bands brought up to date, their corner boxed, and copied into
    // the back buffer.
    void DrawRulerAll();
    // Whether the transfer to the window smooths: an odd rotation unless interactive, else any
    // residual scaling; never without full quality or while rotating.
    bool IsAA(double mz, double r, const CUpdateViewState& state) const;
    // r is a turn that is not within 0.1 degree of a quarter turn (0 is none).
    static bool RotAA(double r);

    // What the document controller asks of the view -------------------------------------------
    double Zoom() const override { return m_info->Zoom(); }
    void SetZoom(double z) override { m_info->SetZoom(z); }
    double Rot() const override { return m_info->Rot(); }
    bool UseMirror() const override { return m_info->UseMirror(); }
    bool UseRM() const override { return m_info->UseRM(); }
    void AlignView() override { m_info->AlignView(); }
    void DirtCache(const NRECT& r, double s) override { m_tileCache->DirtCache(r, s); }
    void OnZoomIn(CViewWindow* window, int cx, int cy) override { m_event->OnZoomIn(window, cx, cy); }
    void OnZoomOut(CViewWindow* window, int cx, int cy) override { m_event->OnZoomOut(window, cx, cy); }
    void OnZoomIn(CViewWindow* window) override { m_event->OnZoomIn(window); }
    void OnZoomOut(CViewWindow* window) override { m_event->OnZoomOut(window); }
    void OnZoom(CViewWindow* window, double z) override { m_event->OnZoom(window, z); }
    void OnCenter(CViewWindow* window, double ix, double iy) override { m_event->OnCenter(window, ix, iy); }
    void OnMoveNA(CViewWindow* window, double ix, double iy, int cx, int cy) override {
        m_event->OnMoveNA(window, ix, iy, cx, cy);
    }
    void OnSetRot(CViewWindow* window, double r, bool noRotPreview) override {
        m_event->OnSetRot(window, r, noRotPreview);
    }
    // The vector object last made active (layer and object index, -1 none).
    void SetHighlightObject(int layer, int object) override {
        m_highlightLayer = layer;
        m_highlightObject = object;
    }
    int HighlightLayer() const { return m_highlightLayer; }
    int HighlightObject() const { return m_highlightObject; }
    bool TransformMode() const override { return m_floating->TransformMode(); }
    double TransformOfsX_Align() const override { return m_floating->TransformOfsX_Align(); }
    double TransformOfsY_Align() const override { return m_floating->TransformOfsY_Align(); }
    double MovePartOfsX(bool lock) const override { return m_floating->MovePartOfsX(lock); }
    double MovePartOfsY(bool lock) const override { return m_floating->MovePartOfsY(lock); }
    void CancelMovePart() override { m_floating->CancelMovePart(); }
    void ShiftSnap(int ax, int ay, int& x, int& y) const override { kiln::ShiftSnap(this, ax, ay, x, y); }

    // The client area has a new size: bitmaps, caches and scroll bars follow; no repaint.
    void OnResize(int w, int h) override { m_event->OnResize(w, h); }
    double OfsX() const override { return m_info->OfsX(); }
    double OfsY() const override { return m_info->OfsY(); }
    void SetView(double x, double y) override { m_info->SetView(x, y); }
    CImage32* DisplayImage() override { return m_cache.get(); }
    void GetViewCache(CImage32& out, int w, int h, double* scale) override;
    bool TypeRotZoom() const override { return m_floating->TypeRotZoom(); }
    bool TypeMesh() const override { return m_floating->TypeMesh(); }
    bool MeshShown() const override;
    // The tool state machine's drags (manga_view_tool_hooks.cpp).
    bool GetFloatingTransform(TFloatingTransform& out) const override;
    void SetFloatingTransform(const TFloatingTransform& in) override;
    void BeginMovePart(bool cut, bool axisLock) override;
    void AddMovePartOfs(double dx, double dy) override;
    NRECT MaterialButtons() const override;
    void OnPointerMove(int x, int y) override;
    // A script brush's reference point is drawn with the brush ruler's overlay.
    void SetBrushPointShown(bool shown) override { m_brushPointShown = shown; }
    bool BrushPointShown() const { return m_brushPointShown; }
    // A card the view shows over the canvas (the layer preview): the pointer over it gets the
    // arrow. A null rectangle hides it.
    void SetOverlay(const NRECT& r) { m_overlay = r; }
    bool OverlayAt(double x, double y) const override;

    // Memory ----------------------------------------------------------------------------------------
    // Frees what a document save can do without: the client size comes back, the scroll cache is
    // emptied and the margin, cache, tmp and shown images shrink to 1 x 1.
    void ArrangeHeapBeforeSave(int* w, int* h);
    bool ArrangeHeapAfterSave(int w, int h) { return ResizeView(w, h); }
    // Bytes of the bitmaps, the filter preview's work tiles and the scroll cache.
    uint64_t Size() const;

private:
    // What the intermediate image was last sized and drawn for: a partial repaint can only
    // patch it while the window, the scales, the turn, the mirror and the offset are the same.
    struct TTmpKey {
        int width = 0, height = 0;
        double mz = 0, rot = 0, mirrorX = 0, ofsX = 0, ofsY = 0;
        bool operator==(const TTmpKey&) const = default;
    };
    TTmpKey TmpKey(const CImage32& dst) const;

    // The partial repaint of a transform drag step; false when the whole window must be
    // repainted instead.
    bool UpdateTransformStep(CViewWindow* window);
    // The tile-cache path or the pipeline, as the settings ask.
    void UpdateViewPartPath(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state);
    // The tile-cache path (manga_view_cached.cpp), taken instead of the pipeline below while
    // the settings ask for it: the page is drawn from 128 x 128 tiles kept across repaints,
    // without vector layers, rulers or the comic template.
    void UpdateViewPartGPU3(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state);
    // The page rectangle to repaint, clipped to the page; all four 0 is the whole page, for which
    // the back buffer is cleared and all set. False when nothing of the page is left.
    bool ClipGPU(int& x, int& y, int& w, int& h, bool& all);
    // The work lists: every tile of the page rectangle at mip scale s whose place in target
    // (magnified by magnify) meets it; stores the grid origin.
    void PrepareMipmapGPU(const NRECT& target, int x, int y, int w, int h, double s, double magnify,
                          double residual);
    // Draws the listed tiles that are missing or dirty, on the worker pool when multithreading
    // is on, and records the share that needed no drawing.
    void RasterMipmapGPU(int level, double s);
    void DisplayTestGPU3(CViewWindow* window, int x, int y, int w, int h, bool useTmp, bool all,
                         double magnify, CUpdateViewState& state);
    void UVPostProcessGPU(bool partial, const CUpdateViewState& state);
    // The window-space handles of the post-process: the active layer's anchors, the transform
    // handles and the materials.
    void DrawWindowHandles(bool partial, const CUpdateViewState& state);

    // The pipeline (manga_view_repaint.cpp).
    void UpdateViewPartCPU(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state);
    // The page's shift on the window, in window pixels, since the margin bitmap was rendered.
    void MarginShift(double* dx, double* dy) const;
    // The margin bitmap into the back buffer, shifted by the page's move since it was rendered.
    void CopyMarginIn();
    // A hand scroll step shown from the margin bitmap (manga_view_margin.cpp), its successor
    // rendered a few pieces further on the way; false when no margin bitmap covers the window
    // and it must be rendered whole.
    bool HandStepFromMargin(CViewWindow* window, CUpdateViewState& state);
    // Sets up the successor for the view offset the hand is heading to; false when it cannot.
    bool StartMarginRenewal(const CUpdateViewState& state);
    // Runs the successor's next pieces, costing about budget (one at least), at its own offset
    // and placement; swaps it in when done.
    void RunMarginPieces(double budget);
    void DropMarginRenewal();
    // Rows a .. b - 1 of image in the outside colour but for the cover rectangle.
    void FillOutsideCover(CImage32* image, int a, int b, const NRECT& cover) const;
    // The page rectangle a repaint composites and the shown image's size for it.
    void UVShownRect(int x0, int y0, int x1, int y1, const TMipInfo& m, bool all, NRECT* rect, int* sw,
                     int* sh) const;
    // Where the shown image of rect lands in the tmp image; sets the overlay placement.
    void UVShownPlace(const NRECT& rect, double ox, double oy, int* tx, int* ty);
    // The area of the tmp image that the shown image of rect, sw x sh, is copied over unstretched
    // (empty when it is stretched, above zoom 1); sets the overlay placement.
    NRECT UVShownCover(const NRECT& rect, int sw, int sh, double ox, double oy);
    // Sizes the tmp image for dst and fills it with the outside colour (unless fill is false);
    // false when it could not be had.
    bool UVResizeViewTmp(const CImage32& dst, double mz, double r, bool fill = true);
    void UVDrawShown(const NRECT& rect, int level, double scale, bool all, bool partial,
                     const CUpdateViewState& state);
    void UVShownToTmp(const NRECT& rect, double ox, double oy, bool all, bool quick);
    // The page-space overlays (grid, brush ruler; the ruler not while quick) over area of image.
    void UVPageOverlays(CImage32* image, const NRECT* area, bool quick);
    // The page-space overlays over area of the tmp image, drawn into a copy of it so that
    // nothing lands outside it.
    void UVOverlayInTemp(const NRECT& area, bool quick);
    void UVTmpToDest(CImage32* dst, int x, int y, int w, int h, const CUpdateViewState& state);
    // The whole-window transfer of the tmp image, rows y0 .. y1 - 1 of dst only.
    void UVTmpToDestRows(CImage32* dst, int y0, int y1, const CUpdateViewState& state);
    // The curve ruler and guides over the transferred area out of dst.
    void UVGuides(CImage32* dst, const NRECT& out, const CUpdateViewState& state);
    // The window-space overlays, the rulers, and showing (manga_view_post.cpp).
    void UVPostProcess(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state,
                       CImage32* dst);
    void DrawTransformHandles(CImage32* image) const;
    // Shows the whole back buffer without copying it into the cache bitmap.
    void PresentBack(CViewWindow* window);
    int BrushSnapMode() const;

    CMangaEngine* m_page = nullptr;
    TRepaintPlacement m_placement;
    bool m_vectorEdit = false;
    int m_vectorEditHandle = -1;
    CMangaViewSC m_scrollCache;
    CImage32 m_shown;
    // The copy a partial repaint draws the grid and snap marks into, kept between repaints: a
    // transform drag asks for one of about the same size at every step.
    CImage32 m_overlayTemp;
    CImage32 m_brushCursor;
    std::unique_ptr<CMangaViewInfo> m_info;
    std::unique_ptr<CMangaViewAux> m_aux;
    std::unique_ptr<CMangaViewFloating> m_floating = std::make_unique<CMangaViewFloating>(this);
    std::unique_ptr<CMangaViewDraw> m_draw = std::make_unique<CMangaViewDraw>(this);
    std::unique_ptr<CMangaViewFilter> m_filter;
    std::unique_ptr<CMangaViewEvent> m_event;
    std::unique_ptr<CMangaViewGPU> m_tileCache;
    std::unique_ptr<CImage32> m_back;
    std::unique_ptr<CImage32> m_margin;
    // The margin bitmap's successor, rendered a piece per hand step before the hand reaches the
    // end of the present one, so that no step renders a whole margin bitmap.
    struct TMarginPiece {
        std::function<void()> run;
        // About the pixels it fills, or what copying or turning them costs in filled pixels.
        double cost = 0;
    };
    struct TMarginRenewal {
        std::vector<TMarginPiece> pieces;
        size_t next = 0;
        // The whole view offset it is rendered for.
        int ofsX = 0, ofsY = 0;
        // What the tmp image holds when it is done (TmpKey at that offset).
        TTmpKey key;
        // The placement its repaint stores; the view's own stays meanwhile.
        TRepaintPlacement placement;
        // The present margin bitmap's shift at the previous step, window pixels.
        double lastDx = 0, lastDy = 0;
        bool Active() const { return next < pieces.size(); }
    };
    TMarginRenewal m_renewal;
    std::unique_ptr<CImage32> m_nextMargin = std::make_unique<CImage32>();
    std::unique_ptr<CImage32> m_cache;
    std::unique_ptr<CImage32> m_tmp;
    CScrollBarField* m_scrollH = nullptr;
    CScrollBarField* m_scrollV = nullptr;
    int m_clientWidth = 1;
    int m_clientHeight = 1;
    int m_marginX = kNoMargin;
    int m_marginY = kNoMargin;
    bool m_cursorInside = true;
    NRECT m_lastCursorRect;
    bool m_brushCursorShown = false;
    bool m_fastUpdate = false;
    // The cache bitmap fell behind the back buffer.
    bool m_cacheStale = false;
    TTmpKey m_tmpKey;
    int m_highlightLayer = -1;
    int m_highlightObject = -1;
    bool m_brushPointShown = false;
    NRECT m_overlay;
    // The tile cache holds tiles of the tile-cache path; other paths do not keep it up to date,
    // so they empty it.
    bool m_tileCacheUsed = false;
};

} // namespace kiln
