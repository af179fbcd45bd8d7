#pragma once
// The stroke pipeline of one document: turns the points of one pen, mouse or touch stroke into
// paint at once. Each point is admitted (tool, button, held keys, editable layer, a brush the
// target depth takes), given the pressure rules of the stroke start, snapped by the active
// brush ruler, added to the drawing state's stroke and rendered: the renderer paints the new
// segment into the active layer (or, with the selection pen, into the selection's mask) from
// the page's pre-stroke copy, the layer refreshes its mipmaps, screen tone and watercolour edge
// for the painted rectangle, the merged image is marked dirty there and the view repaints that
// part before the next event. BrushClose ends the stroke with one undo record of the painted
// rectangle; CancelBrush takes it back. While the stroke runs, the display shows the segments
// the renderer still holds back as provisional ink up to the newest sample (window only).
//
// Coordinates: points arrive in page pixels; the stroke keeps layer pixels (page minus the
// active layer's offset), page pixels while the selection pen paints into the page-sized mask.
// The dispatcher owns the pipeline and calls it in the order BrushDraw for every point, then
// BrushClose once, or CancelBrush instead. Per-point work is timed in stopwatch slots 0
// (render), 1 (layer refresh), 2 (repaint) and 3 (screen tone).
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_point.h"
#include "core/geometry/vector2.h"

namespace kiln {

class CBrushInfo;
class CBrushRulerSnap;
class CMangaEngine;
class CMangaEvent;
class CMangaLayer;
class CStroke;
class CViewWindow;
struct TMangaEventParts;

class CMangaEventBrush {
public:
    // Copies of the pen-up point fed at close beyond the moving average's length.
    static constexpr int kRefeedExtra = 3;
    // Client pixels a direction-dependent ruler's stroke travels before it is snapped whole.
    static constexpr double kSnapRedrawDistance = 15.0;
    // Pixels a stroke's undo rectangle reaches beyond what it painted.
    static constexpr int kUndoMargin = 8;

    // The dispatcher's predicates through owner, its shared state through parts.
    CMangaEventBrush(CMangaEvent* owner, TMangaEventParts& parts);
    CMangaEventBrush(const CMangaEventBrush&) = delete;
    CMangaEventBrush& operator=(const CMangaEventBrush&) = delete;

    // The stroke's brush can draw on the target: the selection mask (8-bit) with the selection
    // pen, the active layer's depth with the normal brush; false without a brush.
    bool BrushIsOK() const;
    // Brush-ruler snapping applies: a ruler is active and the brush draws freehand.
    bool DoSnap() const;
    // The stroke's input filter before each point: no time or distance filter at low latency,
    // no averaging while a ruler snaps.
    void SetBrushFeeling(bool lowLatency);
    // Chooses the renderer's drawing type and erase switch at the first point of a stroke (the
    // tool, the eraser key, a negative altitude, the transparent colour); false when no type
    // was chosen. The brush-fill command calls it too.
    bool SetBrushMethod(TStrokePoint* first);
    // False while Space, Alt, Shift, the non-conversion key or "A" is held (the caption then
    // names them), and on the curve ruler while Ctrl is held, the press was far from the curve
    // or the curve was edited within the last 300 ms.
    bool ValidKeyState();

    // One point p (page pixels). force admits it without a pressed button and makes the stroke
    // take it however close it lies to the last one.
    void BrushDraw(CViewWindow* window, TStrokePoint p, bool force);
    // Restores the stroke's painted area from the page's copy, snaps every point to the
    // direction-dependent ruler (parallel, horizontal and vertical, 3D) and redraws the stroke.
    void BrushSnapRedraw(CViewWindow* window);
    // Ends the stroke at the pen-up point p (page pixels): p fed until the smoothed stroke
    // reaches it and the segments still held back drawn (a stroke that never left p excepted),
    // so that every stroke ends where the pen left, a short stroke snapped, a script's closing part, the
    // taper redraw, one undo record ("Brush", "SelectPen", "SelectErase") of the painted rectangle grown by 8
    // as it was before, the page's copy brought up to date. A stroke that cannot be committed (the tool left
    // the brushes, the layer became hidden or locked, the brush is refused) is taken back as a cancel.
    // Answers 0x8080 when a selection-pen stroke ended on a vector layer, else 0.
    int BrushClose(CViewWindow* window, TStrokePoint p);
    // Cancels a move of the move tool (the two flags of the tool state machine are cleared) or
    // takes back the stroke in progress from the page's copy; no undo record remains.
    void CancelBrush(CViewWindow* window, bool& partMove, bool& layerMove);
    // Takes back the stroke in progress: its pixels from the page's copy, its points emptied, no
    // record. The window, when given, repaints the area.
    void DropStroke(CViewWindow* window);

    // The ruler snaps at the tool state machine's press point. Point forms take and give page
    // pixels; stroke forms work on layer pixels through the active layer's offset.
    CVector2d SnapPara(CVector2d p) const;
    CVector2d SnapXY(CVector2d p) const;
    CVector2d Snap3D(CVector2d p);
    void SnapPara(CStroke& stroke) const;
    void SnapXY(CStroke& stroke) const;
    void Snap3D(CStroke& stroke);
    int NearestSnapCurveSubdiv(double* distance) const;

    // The renderer of the strokes.
    CMangaBrush renderer;
    // BrushClose feeds the last point again.
    bool refeedAtClose = true;
    // The stroke has been redrawn along a direction-dependent ruler.
    bool snapRedrawn = false;
    // The unit direction from the first to the last point found by BrushSnapRedraw.
    double rulerDirX = 0.0;
    double rulerDirY = 0.0;
    // A stroke is in progress.
    bool drawing = false;

private:
    CMangaEngine* Page() const;
    bool SelectPenActive() const;
    // The eraser, the stamp or the stroke's own brush, by the tool.
    CBrushInfo* ToolBrush() const;
    CBrushRulerSnap Ruler() const;
    CVector2d Press() const;
    CVector2d LayerOffset() const;
    // The drawing options; the brush gives width and opacity.
    CMangaBrushUpdateInfo UpdateInfo(const CBrushInfo& brush) const;
    // Binds the renderer to what the stroke paints into (the selection's mask, or the active
    // layer's store of its depth) with the page's copy of it, the work buffers and mask; false
    // for a layer with no raster store.
    bool BindTarget(CImageTile8* mask);
    // Puts the page's copy back over r (the target's own pixels).
    void RestoreFromCopy(const NRECT& r);
    // The selection's mask when it limits the stroke, else null.
    CImageTile8* StrokeMask() const;
    // Refreshes the layer (or selection) and repaints after a point painted r.
    void AfterPaint(CViewWindow* window, NRECT r, double cacheScale);
    // Marks r (layer pixels) dirty and repaints it.
    void Publish(CViewWindow* window, NRECT r, double cacheScale);
    // Repaints r, page pixels.
    void Repaint(CViewWindow* window, const NRECT& r);
    // The stroke in progress taken back: pixels restored from the copy, no record; its points
    // stay.
    void TakeBack(CViewWindow* window);
    // The stroke emptied, no stroke in progress and no curve point followed.
    void EndStroke();
    // The pressure the final re-feed is drawn with.
    double RefeedPressure();
    // Every point of the stroke lies at `at` (layer pixels): a press released where it went down.
    static bool StillAtPress(const CStroke& stroke, CVector2d at);
    // Feeds the pen-up point p (page pixels) and draws the stroke through to it.
    void FinishAt(CViewWindow* window, const TStrokePoint& p);
    // The stroke's ink is a plain line of the brush's colour: the pen drawing colour on a
    // normal colour layer the composite shows as painted.
    bool InkIsPlainLine() const;
    // The display's provisional ink from the end of the final ink through the points the
    // renderer holds back to the newest sample; none while the stroke closes or when the ink
    // is no plain line.
    void SetProvisionalInk(const CMangaBrushUpdateInfo& info);
    // BrushClose without the provisional ink's hand-over.
    int CloseStroke(CViewWindow* window, TStrokePoint p);
    // The commit of a finished stroke over r; answers its bits.
    int Commit(CViewWindow* window, NRECT r, bool taperRedraw, const char* label,
               CMangaBrushUpdateInfo& info);

    CMangaEvent* m_event;
    TMangaEventParts& m_parts;
    // The stroke in progress paints into the selection's mask, not the active layer.
    bool m_intoSelect = false;
    // BrushClose is under way: it draws the held-back segments itself.
    bool m_closing = false;
    // While set, a drawn point adds its rectangle here instead of refreshing and repainting it,
    // for points fed together that are shown once.
    NRECT* m_heldPaint = nullptr;
};

// The cache scale of the view's tile cache at zoom z: 1 above 1/2, else the smallest power of
// two from 1/2 to 1/64 still at least z.
double BrushCacheScale(double zoom);

} // namespace kiln
