#pragma once
// The canvas of one document window: binds a page (not owned) to the window, owns the window
// bitmaps the page is painted into and the parts that draw, cache and navigate, maps page and
// window points both ways for every tool, keeps the window's scroll bars in step with the view
// offset, passes page changes on to the caches and draws the brush outline that follows the
// pointer. Settings come from the page's program-wide settings, or the defaults without them.
#include "core/base/nrect.h"
#include "core/control/manga_view_base.h"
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

#include <cstdint>
#include <memory>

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
    // Brush diameters in window pixels that get an outline.
    static constexpr int kMinBrushCursor = 2;
    static constexpr int kMaxBrushCursor = 511;

    CMangaView();
    ~CMangaView();
    CMangaView(const CMangaView&) = delete;
    CMangaView& operator=(const CMangaView&) = delete;

    // Binding ---------------------------------------------------------------------------------
    void Initialize(CMangaEngine* page) { m_page = page; }
    CMangaEngine* Page() const { return m_page; }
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
    void ResetMargin() { m_marginX = m_marginY = kNoMargin; }
    int MarginX() const { return m_marginX; }
    int MarginY() const { return m_marginY; }
    int ClientWidth() const override { return m_clientWidth; }
    int ClientHeight() const override { return m_clientHeight; }

    CImage32& BackBuffer() { return *m_back; }
    CImage32& MarginBitmap() { return *m_margin; }
    // A copy of the last presented back buffer, on which outlines and ants are drawn.
    CImage32& CacheBitmap() { return *m_cache; }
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
    void SetViewCenter() { m_info->SetView(0.0, 0.0); }
    // Keeps the page point under the client point.
    void SetViewAt(double ix, double iy, int cx, int cy);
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
    void CorrectScrollBar();
    // The view offset from the positions, after the user moved a bar.
    void EffectScrollBar();

    // Page changes --------------------------------------------------------------------------------
    // The whole page, or a page rectangle, changed: the merged image, the scroll cache and, on the
    // tile-cache path, the tile cache drop what they hold of it.
    void AddDirty();
    void AddDirty(int x, int y, int w, int h);
    // After a stroke, whose drawing already dirtied the tile cache.
    void AddDirtyAfterStroke(int x, int y, int w, int h);
    void DisposeScrollCache() { m_scrollCache.ClearScrollCache(); }
    void DisposeScrollCache(int x, int y, int w, int h) { m_scrollCache.ClearScrollCache(x, y, w, h); }

    // Pointer and brush outline -----------------------------------------------------------------
    void SetCursorInside(bool inside);
    bool CursorInside() const { return m_cursorInside; }
    // The outline for a brush of d window pixels; outside 2..511 it is hidden.
    void UpdateBrushCursor(int d);
    bool BrushCursorShown() const { return m_brushCursorShown; }
    // A white ring inside a black one (filled discs for radii of 4 and less) centred on (x, y).
    static void DrawBrushCursor(CImage32* image, int x, int y, double r);
    // The back buffer with the outline of a brush of that page size at the window centre, for the
    // brush-size slider; the whole cache bitmap is presented.
    void DisplayBrushSize(CViewWindow* window, double size);
    // The outline at the pointer over the back buffer. Partial: only the area the outline left
    // and entered is copied and presented. Second: the stamp brush's source point (bx, by) page
    // pixels away gets a second, half-opaque outline, and everything is presented.
    void DisplayBrushSize(CViewWindow* window, bool partial, bool second, int bx, int by);
    // Where the outline was last drawn, in client pixels; null when it is not on screen.
    const NRECT& LastCursorRect() const { return m_lastCursorRect; }

    // Memory ----------------------------------------------------------------------------------------
    // Frees what a document save can do without: the client size comes back, the scroll cache is
    // emptied and the margin, cache, tmp and shown images shrink to 1 x 1.
    void ArrangeHeapBeforeSave(int* w, int* h);
    bool ArrangeHeapAfterSave(int w, int h) { return ResizeView(w, h); }
    // Bytes of the bitmaps, the filter preview's work tiles and the scroll cache.
    uint64_t Size() const;

private:
    CMangaEngine* m_page = nullptr;
    TRepaintPlacement m_placement;
    bool m_vectorEdit = false;
    int m_vectorEditHandle = -1;
    CMangaViewSC m_scrollCache;
    CImage32 m_shown;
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
};

} // namespace kiln
