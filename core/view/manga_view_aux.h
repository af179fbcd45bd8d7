#pragma once
// The overlay part of a canvas view: what is drawn over the page as the view repaints. Anchors
// (the handles and outlines of the selected vector objects, the lines and boxes of transform
// handles, the active layer's materials with their operation buttons), the grid, the page's
// guides, the comic page template with its crop marks, and the two edge ruler bands, which the
// view sizes with the client area.
//
// Each operation draws into the image it is given from the view's geometry and from what the
// repaint in progress stored in the view's placement (TRepaintPlacement): the render scale cz,
// the residual scale mz and the overlay and grid origins. A repaint calls them in this order:
//  1. into the unrotated intermediate image, once the shown page is placed in it and the
//     overlay origin is stored: DrawGrid and DrawBrushSnap (the tile-cache path: DrawGridGPU
//     and DrawBrushSnapGPU, by the grid origin);
//  2. into the window bitmap after the transfer: DrawBrushSnapCurve, DrawGuide;
//  3. the post-process, into the back buffer: DrawAnchor(active layer) while HandleDisplay(),
//     the transform handles through DrawAnchorLine, DrawAnchorRect and DrawAnchorLineCat,
//     DrawAnchorMaterial(active layer), then, while the page's comic guide is shown,
//     SetComicTemplateRect (the area being presented, null for the whole window) and
//     DrawComicTemplate;
//  4. with the rulers shown: UpdateRuler, then the two bands are copied into the back buffer.
#include "core/base/nrect.h"
#include "core/geometry/point_list.h"
#include "core/image/image32.h"
#include "core/view/comic_template_lines.h"

#include <array>

namespace kiln {

class CMangaAlign;
class CMangaLayer;
class CMangaVector;
class CMangaView;

class CMangaViewAux {
public:
    static constexpr int kRulerBand = 20;
    static constexpr int kMaterialIcons = 5;
    // Side of a material button; the strip holds the five side by side.
    static constexpr int kMaterialIcon = 30;
    // Anchor lines are drawn at this opacity unless given one.
    static constexpr int kAnchorOpacity = 128;

    explicit CMangaViewAux(const CMangaView* view) : m_view(view) {}

    // Ruler bands ---------------------------------------------------------------------------------
    // False when a band cannot be had; it is then 1 x 1.
    bool ResizeRuler(int w, int h);
    CImage32& RulerH() { return m_rulerH; }
    CImage32& RulerV() { return m_rulerV; }
    // Redraws both bands: millimetre ticks of the page along the window edges, centimetre
    // labels and the pointer's mark.
    void UpdateRuler();

    // Anchors -------------------------------------------------------------------------------------
    // Whether the repaint shows the handles of the active vector layer's selected objects; on
    // from the start.
    bool HandleDisplay() const { return m_handleDisplay; }
    void SetHandleDisplay(bool on) { m_handleDisplay = on; }
    // The picture of material button 0..4 (30 x 30); other indexes are ignored.
    void SetMaterialOpIcon(int index, const CImage32& icon);
    // Where the material buttons were last drawn, window pixels; null until then.
    const NRECT& MaterialButtonStrip() const { return m_materialStrip; }

    // Between two page points: a black line, then a white one a pixel below (a flat line) or
    // to the right (a steep one), so it shows on any background.
    void DrawAnchorLine(CImage32* image, double x1, double y1, double x2, double y2) const {
        DrawAnchorLineA(image, x1, y1, x2, y2, kAnchorOpacity);
    }
    void DrawAnchorLineA(CImage32* image, double x1, double y1, double x2, double y2, int opacity) const;
    // A handle box at a page point: white inside black, or black inside white when highlighted.
    void DrawAnchorRect(CImage32* image, double x, double y, bool highlighted) const;
    // A smooth curve through the page points (a straight anchor line for two, nothing for fewer).
    void DrawAnchorLineCat(CImage32* image, const CPointList& points) const {
        DrawAnchorLineCatA(image, points, kAnchorOpacity);
    }
    void DrawAnchorLineCatA(CImage32* image, const CPointList& points, int opacity) const;
    // The handles of one vector object, inverted when several objects are selected.
    void DrawAnchor(CImage32* image, const CMangaVector* object, bool several) const;
    // The handles of the selected objects of a vector layer; nothing for other layers.
    void DrawAnchor(CImage32* image, const CMangaLayer* layer) const;
    // With the path tool: every material's outline, the active one's handles and its button strip.
    void DrawAnchorMaterial(CImage32* image, const CMangaLayer* layer);

    // Grid and guides ----------------------------------------------------------------------------
    // The grid of the settings (or the one-pixel grid from zoom 6 up) into the unrotated
    // intermediate image, page point p at overlay origin + p x cz; only lines whose position
    // lies in rect are drawn. brushSnapMode is the ruler state's brush snap mode (0 none): with
    // the "no grid while a ruler is active" setting an active ruler hides the grid.
    void DrawGrid(CImage32* image, const NRECT* rect, int brushSnapMode) const;
    // The same by the grid origin, each line also cut to rect, for the tile-cache path.
    void DrawGridGPU(CImage32* image, const NRECT* rect, int brushSnapMode) const;
    // The page's guide lines across the window, turned and mirrored with the page.
    void DrawGuide(CImage32* image, bool skip) const;

    // Snap rulers -----------------------------------------------------------------------------
    // The ruler state's straight-line brush ruler (and a script brush's base point) into the
    // unrotated intermediate image by the overlay origin, while the current tool follows
    // rulers; lines are cut to rect when one is given. Finding a vanishing point stores it.
    void DrawBrushSnap(CImage32* image, const NRECT* rect, bool skip) const;
    // Whether DrawGrid or DrawBrushSnap would draw anything at all.
    bool PageOverlaysShown(int brushSnapMode, bool skipSnap) const;
    // Only the base point, by the grid origin, for the tile-cache path.
    void DrawBrushSnapGPU(CImage32* image, const NRECT* rect) const;
    // The curve ruler in window pixels: its control points, the curve through them and, unless
    // points are being placed, the editing frame with its bar, buttons and scale handles, whose
    // places (and the curve's polyline) are stored in the ruler state.
    void DrawBrushSnapCurve(CImage32* image, const NRECT* rect, bool skip) const;

    // Comic template -----------------------------------------------------------------------------
    static TBpp32 ComicColor() { return Bpp32(kComicTemplateColour); }
    static int ComicAlpha() { return kComicTemplateAlpha; }
    // The window position of the page centre.
    void GetCenter(double* x, double* y) const;
    // A line given in window pixels as if the view were not turned, turned about the page centre
    // with the view; skipped when it lies wholly beyond one edge of the template clip rectangle.
    void DrawRotLine(CImage32* image, double x1, double y1, double x2, double y2, TBpp32 colour, int opacity,
                     bool thick) const;
    void DrawRotLine(CImage32* image, const TTemplateLine& line) const;
    // A box of w_cm x h_cm around a window point, or around the page centre.
    void DrawCenterBox(CImage32* image, double cx, double cy, double w_cm, double h_cm) const;
    void DrawCenterBox(CImage32* image, double w_cm, double h_cm) const;
    // The crop marks of the page's comic guide.
    void DrawTombo(CImage32* image) const;
    // The frames, centre crosses and crop marks of the page's comic guide.
    void DrawComicTemplate(CImage32* image) const;
    // Template lines wholly outside the rectangle (window pixels) are skipped; null for none.
    void SetComicTemplateRect(const NRECT* rect) { m_templateClip = rect ? *rect : NRECT(); }
    // Where the page lies in the window, for the template's lines (before the turn).
    TTemplateView TemplateView() const;

private:
    // The page's ruler state; null without a page.
    CMangaAlign* Align() const;
    bool BrushSnapShown(bool skip) const;
    // The curve ruler's frame (x, y, w, h), its bar, buttons and handles.
    void DrawFrame(CImage32* image, int x, int y, int w, int h) const;
    void DrawAnchorBox(CImage32* image, int x, int y, bool inverted) const;
    void DrawGridInto(CImage32* image, const NRECT* rect, int brushSnapMode, bool cached) const;
    // What the ruler scales show: when none of it changed, a pointer move only moves the mark.
    struct TRulerKey {
        const void* page;
        int dpi, pageWidth, pageHeight, bandWidth, bandHeight;
        double zoom, ofsX, ofsY, rot, mirrorX, mirrorY;
        bool operator==(const TRulerKey&) const = default;
    };
    TRulerKey RulerKey() const;
    // The horizontal band of a mirrored view is white on black.
    bool Inverted(bool vertical) const;
    // A band's background, edge lines, ticks and labels: all but the pointer's mark.
    void DrawScale(CImage32& band, bool vertical) const;

    const CMangaView* m_view;
    NRECT m_materialStrip;
    bool m_handleDisplay = true;
    std::array<CImage32, kMaterialIcons> m_materialIcons;
    CImage32 m_rulerH;
    CImage32 m_rulerV;
    // The bands without the pointer's mark, as last drawn, and for what.
    CImage32 m_scaleH;
    CImage32 m_scaleV;
    bool m_scalesDrawn = false;
    TRulerKey m_scalesKey{};
    NRECT m_templateClip;
};

} // namespace kiln
