/*
 * Carries each brush point from admission to repainted pixels. BrushDraw filters the point,
 * converts it to layer pixels, snaps it, adds it to the control's stroke, binds the target and
 * lets the renderer paint. AfterPaint and Publish then refresh what depends on those pixels. The
 * page's pre-stroke copy is the shared ground: the renderer is bound to it beside the target, and
 * BrushSnapRedraw puts it back before drawing the stroke again along a ruler. The first point
 * fixes the target and the renderer's type for the points that follow, so later steps rely on it
 * having run.
 */
#include "core/control/manga_event_brush.h"

#include "core/base/manga_bench.h"
#include "core/base/tick.h"
#include "core/brush/brush_info.h"
#include "core/control/brush_density_clear.h"
#include "core/control/brush_ruler_snap.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/select_limits.h"
#include "core/control/update_view_state.h"
#include "core/control/vk_string.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/text/message_catalogue.h"

#include <cmath>

namespace kiln {

namespace {

constexpr TBpp32 kSelectAdd = Bpp32(0xFF000000);
constexpr TBpp32 kSelectRemove = Bpp32(0xFFFFFFFF);
// A curve-ruler stroke waits this long after the curve was edited.
constexpr uint32_t kCurveEditPause = 300;

// Stopwatch slots of one stroke point.
enum TBrushSlot { SlotRender = 0, SlotLayer = 1, SlotRepaint = 2, SlotHalftone = 3 };

// Work must return a value, since its result is held while the slot is closed. A call that returns
// nothing is timed with a plain Begin and End pair, as AfterPaint does.
template <class Work> auto Timed(int slot, Work work) {
    MangaBench().Begin(slot);
    auto result = work();
    MangaBench().End(slot);
    return result;
}

// These rulers need the stroke's direction before they can choose an axis, so BrushDraw lets a few
// points through and then has the whole stroke redrawn.
bool DirectionRuler(TMangaAlignBrush mode) {
    return mode == AlignBrushPara || mode == AlignBrushCross || mode == AlignBrush3D;
}

// The offset is cut to whole pixels toward zero; width and height stay as they are.
NRECT Shifted(NRECT r, CVector2d offset) {
    r.x += int(offset.x);
    r.y += int(offset.y);
    return r;
}

bool HasArea(const NRECT& r) {
    return r.width > 0 && r.height > 0;
}

} // namespace

// Each pass tests the lower bound of one octave and answers its upper bound. Zoom 0.3 is above 1/4
// and gives 1/2; exactly 0.25 fails that test, passes 1/8 and gives 1/4. Zooms of 1/128 and below,
// zero included, fall through to 1/64.
double BrushCacheScale(double zoom) {
    if (zoom > 0.5) return 1.0;
    for (int k = 2; k <= 7; ++k) {
        const double step = std::ldexp(1.0, -k);
        if (zoom > step) return 2 * step;
    }
    return 1.0 / 64;
}

CMangaEventBrush::CMangaEventBrush(CMangaEvent* owner, TMangaEventParts& parts)
    : m_event(owner), m_parts(parts) {}

CMangaEngine* CMangaEventBrush::Page() const {
    return m_event->Page();
}

bool CMangaEventBrush::SelectPenActive() const {
    return m_event->SelectPenActive();
}

// Gives the brush whose width and opacity are drawn with. It can differ from stroke.Info(), which
// BrushIsOK and SetBrushMethod read, because eraser and stamp keep brushes of their own. Only the
// last case can answer null, so callers check for it.
CBrushInfo* CMangaEventBrush::ToolBrush() const {
    CMangaControl* control = m_parts.control;
    if (m_parts.tool->IsBrushErase()) return &control->eraser;
    if (m_parts.tool->IsBrushStamp()) return &control->stamp;
    return control->stroke.Info();
}

// Built anew for each call from the current align, page and view, so nothing is cached here that a
// ruler edit or a page change could leave stale.
CBrushRulerSnap CMangaEventBrush::Ruler() const {
    return CBrushRulerSnap(m_event->Align(), Page(), m_parts.view);
}

CVector2d CMangaEventBrush::Press() const {
    return {m_parts.mouse->pressImageX, m_parts.mouse->pressImageY};
}

// Page pixels minus this offset are layer pixels: with a layer offset of 100, page x 120 is stored
// in the stroke as 20. Adding it back is needed wherever a stored point meets the view or a ruler.
CVector2d CMangaEventBrush::LayerOffset() const {
    return RulerLayerOffset(Page(), SelectPenActive());
}

CVector2d CMangaEventBrush::SnapPara(CVector2d p) const {
    return Ruler().SnapPara(Press(), p);
}

CVector2d CMangaEventBrush::SnapXY(CVector2d p) const {
    return Ruler().SnapXY(Press(), p);
}

CVector2d CMangaEventBrush::Snap3D(CVector2d p) {
    return Ruler().Snap3D(Press(), p);
}

// The press point is in page pixels and the stroke in layer pixels, so the offset goes along to
// bring the two together. The other two stroke forms do the same.
void CMangaEventBrush::SnapPara(CStroke& stroke) const {
    Ruler().SnapPara(Press(), LayerOffset(), stroke);
}

void CMangaEventBrush::SnapXY(CStroke& stroke) const {
    Ruler().SnapXY(Press(), LayerOffset(), stroke);
}

void CMangaEventBrush::Snap3D(CStroke& stroke) {
    Ruler().Snap3D(Press(), LayerOffset(), stroke);
}

int CMangaEventBrush::NearestSnapCurveSubdiv(double* distance) const {
    return Ruler().NearestSnapCurveSubdiv(distance);
}

// Only the selection pen and the normal brush are tested against a depth; other tools pass as soon
// as the stroke has a brush. A missing layer is treated like a folder and asks for depth 0.
bool CMangaEventBrush::BrushIsOK() const {
    const CBrushInfo* brush = m_parts.control->stroke.Info();
    if (!brush) return false;
    int depth = 8;
    if (!SelectPenActive()) {
        if (!m_parts.tool->IsBrushBrush()) return true;
        const CMangaEngine* page = Page();
        const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
        switch (layer ? layer->type : LayerFolder) {
        case Layer32bpp:
            depth = 32;
            break;
        case Layer8bpp:
            depth = 8;
            break;
        case Layer1bpp:
            depth = 1;
            break;
        default:
            depth = 0;
        }
    }
    return CMangaBrush::Enabled(brush->type, depth);
}

bool CMangaEventBrush::DoSnap() const {
    return m_event->Align()->Brush() != AlignBrushNone &&
           m_parts.control->brushShape == CMangaControl::ShapeFreehand;
}

// Must run before the stroke's Add, which takes the point under these settings. A dot tool drops
// the time filter and duplicates but keeps the distance set above.
void CMangaEventBrush::SetBrushFeeling(bool lowLatency) {
    CMangaControl* control = m_parts.control;
    CBrushStroke& stroke = control->stroke;
    stroke.minInterval = lowLatency ? 0 : 25;
    stroke.minDistance = lowLatency ? 0.0 : 1.0;
    stroke.keepDuplicates = true;
    if (m_parts.tool->IsBrushDot()) {
        stroke.keepDuplicates = false;
        stroke.minInterval = 0;
    }
    const bool snap = DoSnap();
    const CBrushInfo* brush = stroke.Info();
    // A ruler already decides where the points go, so correction is off while one snaps. Otherwise
    // the brush's own value wins, and a negative one means the control's general setting is used.
    if (snap)
        stroke.correction = 0;
    else
        stroke.correction = brush && brush->correction >= 0 ? brush->correction : control->correction;
    stroke.averageNew = !snap;
    // Any value of control->bezier other than 0 or 1 leaves the stroke's present setting alone.
    if (control->bezier == 0 || control->bezier == 1) stroke.bezier = control->bezier == 1;
}

// The tests run in order and later ones override earlier ones, so their sequence is part of the
// rule: dot replaces the brush or stamp type, erasing may replace that, and the selection pen has
// the last word on type. When nothing is chosen the renderer keeps the type it had before.
bool CMangaEventBrush::SetBrushMethod(TStrokePoint* first) {
    CMangaTool* tool = m_parts.tool;
    CMangaControl* control = m_parts.control;
    CBrushInfo* own = control->stroke.Info();
    // The renderer outlives the stroke, so texture, pattern source and erase switch are reset
    // first; otherwise a pattern stamp's texture would carry over into the next stroke.
    renderer.SetTexture(nullptr, nullptr, nullptr);
    renderer.SetPatternFromTip(true);
    renderer.SetErase(false);
    bool chosen = false;
    if (tool->IsBrushErase()) {
        renderer.SetType(tool->IsBrushDot() ? BrushDotErase : BrushErase);
        chosen = true;
    } else {
        if ((tool->IsBrushBrush() || tool->IsExt(0)) && own) {
            renderer.SetType(own->type);
            chosen = true;
        }
        if (tool->IsBrushStamp()) {
            if (control->stampMode == 0) {
                renderer.SetType(BrushStampSource);
                chosen = true;
            } else if (control->stampMode == 1) {
                renderer.SetType(BrushPattern);
                renderer.SetTexture(control->texture32, control->texture8, control->texture1);
                renderer.SetPatternFromTip(false);
                chosen = true;
            }
        }
        if (tool->IsBrushDot()) {
            renderer.SetType(BrushDotPen);
            if (own) own->dotSize = control->dotSize;
            chosen = true;
        }
        const bool erasing =
            m_parts.keyState->OnEraser() || (first && first->altitude < 0) || control->transparentColor;
        if (erasing) {
            renderer.SetErase(true);
            // Stamp, blur and finger are turned into the plain eraser type; the other types keep
            // their own shape and erase through the switch alone.
            if (tool->IsBrushStamp() || renderer.Type() == BrushBlur || renderer.Type() == BrushFinger)
                renderer.SetType(BrushErase);
        }
    }
    // Comes after the erase test so that the pen's own type replaces an eraser type set there,
    // while an erase switch already turned on stays on.
    if (SelectPenActive() && own) {
        renderer.SetType(own->type);
        chosen = true;
        if (m_parts.system->selectPenErase == 1) renderer.SetErase(true);
    }
    return chosen;
}

bool CMangaEventBrush::ValidKeyState() {
    const CMangaAlign* align = m_event->Align();
    if (align->Brush() == AlignBrushCurve) {
        if (m_event->KeyHeld(KeyCtrl) || !align->curveNear) return false;
        // The unsigned difference stays right when the tick counter wraps: an edit at 4294967290
        // and a present tick of 10 give 16, which is still inside the pause.
        if (uint32_t(NTick() - uint32_t(align->curveEditTick)) < kCurveEditPause) return false;
    }
    std::wstring held;
    for (unsigned short key : {KeySpace, KeyAlt, KeyShift, KeyNonConvert, KeyA})
        if (m_event->KeyHeld(key)) held += L"[" + VKString(key) + L"]";
    if (held.empty()) return true;
    // Only held keys set the caption; a refusal by the curve ruler above returns without touching
    // it.
    m_parts.captionTemp = held + L" " + S(MsgKeyPressed);
    return false;
}

CMangaBrushUpdateInfo CMangaEventBrush::UpdateInfo(const CBrushInfo& brush) const {
    const CMangaControl& control = *m_parts.control;
    const CMangaTool& tool = *m_parts.tool;
    CMangaBrushUpdateInfo info;
    info.width = brush.Width(1.0);
    info.opacity = brush.opacity;
    info.color = control.Color();
    info.colorBG = control.ColorBG();
    info.showOutline = m_parts.system->brushSizeShow;
    info.antiAlias = control.brushAA;
    info.dither = control.brushDither;
    if (tool.IsBrushErase()) info.dither = control.eraseDither;
    if (tool.IsBrushStamp()) info.dither = control.stampType == 2;
    // Runs last so that the selection pen's colour and smoothing replace the tool's. The colour
    // carries the choice between adding and removing, because the mask is painted by the same
    // renderer as a layer.
    if (SelectPenActive()) {
        info.antiAlias = control.selectPenAA;
        const bool remove = m_parts.system->selectPenErase == 1 || m_parts.keyState->OnEraser();
        info.color = remove ? kSelectRemove : kSelectAdd;
    }
    return info;
}

// The pointer leads into the page's active selection and is not owned, so it is fetched again for
// each point or redraw. Page() must not be null here.
CImageTile8* CMangaEventBrush::StrokeMask() const {
    CMangaSelect* select = Page()->ActiveSelect();
    return select && SelectLimits(select->m_image) ? &select->m_image : nullptr;
}

// Called before each render, so the renderer's pointers follow the present layer and selection. On
// false the renderer must not be run, since its target was not set by this call.
bool CMangaEventBrush::BindTarget(CImageTile8* mask) {
    CMangaEngine* page = Page();
    if (m_intoSelect) {
        CMangaSelect* select = page->ActiveSelect();
        if (!select) return false;
        renderer.SetMaskOffset(0, 0);
        renderer.SetProtectAlpha(false);
        // The mask argument is dropped: the selection is itself the target here and must not limit
        // its own painting. It is page-sized, hence the zero mask offset.
        renderer.Set8(&select->m_image, &page->copySelect, &page->density, nullptr);
        return true;
    }
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return false;
    renderer.SetMaskOffset(layer->OfsX(), layer->OfsY());
    renderer.SetProtectAlpha(layer->prop.protectAlpha);
    switch (layer->type) {
    case Layer32bpp:
        renderer.Set32(&layer->img32, &page->copy32, &page->density, mask);
        return true;
    case Layer8bpp:
        renderer.Set8(&layer->img8, &page->copy8, &page->density, mask);
        return true;
    case Layer1bpp:
        renderer.Set1(&layer->img1, &page->copy1, &page->density, mask);
        return true;
    default:
        return false;
    }
}

void CMangaEventBrush::RestoreFromCopy(const NRECT& r) {
    CMangaEngine* page = Page();
    if (m_intoSelect) {
        if (CMangaSelect* select = page->ActiveSelect()) select->m_image.Sync(page->copySelect, &r);
        return;
    }
    CMangaLayer* layer = page->ActiveLayer();
    switch (layer ? layer->type : LayerFolder) {
    case Layer32bpp:
        layer->img32.Sync(page->copy32, &r);
        break;
    case Layer8bpp:
        layer->img8.Sync(page->copy8, &r);
        break;
    case Layer1bpp:
        layer->img1.Sync(page->copy1, &r);
        break;
    default:
        break;
    }
}

void CMangaEventBrush::Repaint(CViewWindow* window, const NRECT& r) {
    CUpdateViewState state;
    state.strokeOnly = true;
    m_parts.view->UpdateViewPart(window, r.x, r.y, r.width, r.height, state);
}

// Takes layer pixels and shifts them once to page pixels for everything below. The merged image
// and the tile cache are marked before the repaint, which would otherwise show the old pixels.
void CMangaEventBrush::Publish(CViewWindow* window, NRECT r, double cacheScale) {
    r = Shifted(r, LayerOffset());
    Page()->mergedPart->AddDirty(r.x, r.y, r.width, r.height, false);
    if (m_parts.system->useTileCache) m_parts.view->DirtCache(r, cacheScale);
    MangaBench().Begin(SlotRepaint);
    Repaint(window, r);
    MangaBench().End(SlotRepaint);
}

// Expects a target that BindTarget accepted, as the layer is used without a null test. The order
// matters: the layer is refreshed first, the screen tone is rebuilt from it, and the rectangle,
// grown on the way, is published last.
void CMangaEventBrush::AfterPaint(CViewWindow* window, NRECT r, double cacheScale) {
    CMangaEngine* page = Page();
    // A wide pen's step changes a few tiles of its box: the levels follow those alone.
    std::vector<NRECT> parts;
    const bool partsKnown = renderer.TakeChangedParts(&parts);
    if (m_intoSelect) {
        if (m_parts.view->Zoom() < 1.0)
            if (CMangaSelect* select = page->ActiveSelect()) select->OnUpdate(r.x, r.y, r.width, r.height);
        if (HasArea(r)) Repaint(window, r);
        return;
    }
    CMangaLayer* layer = page->ActiveLayer();
    // The watercolour edge reaches past the painted pixels, so the area grows by its width on each
    // side. The null test keeps an empty rectangle from growing into a real one.
    if (layer->type == Layer32bpp && !r.IsNull() && layer->prop.effect > 0)
        r.Extend(layer->prop.wcEdgePx, layer->prop.wcEdgePx);
    MangaBench().Begin(SlotLayer);
    if (partsKnown)
        layer->OnUpdateBrushParts(parts, r);
    else
        layer->OnUpdateBrush(r.x, r.y, r.width, r.height);
    MangaBench().End(SlotLayer);
    if (layer->type == Layer8bpp) {
        if (m_parts.view->Zoom() < 1.0 && layer->prop.halftoneType != HalftoneNone) r.Align(128);
        if (HasArea(r)) {
            MangaBench().Begin(SlotHalftone);
            layer->UpdateHalftone(r.x, r.y, r.width, r.height);
            MangaBench().End(SlotHalftone);
        }
    }
    if (HasArea(r)) Publish(window, r, cacheScale);
}

void CMangaEventBrush::BrushDraw(CViewWindow* window, TStrokePoint p, bool force) {
    CMangaEventMouse& mouse = *m_parts.mouse;
    CMangaControl& control = *m_parts.control;
    CMangaTool& tool = *m_parts.tool;
    CMangaEngine* page = Page();
    // Admission.
    if (!force && !mouse.pressed) return;
    if (mouse.button == ButtonMiddle || !page) return;
    const bool selectPen = SelectPenActive();
    if (!selectPen && !tool.IsBrush()) return;
    if (m_parts.system->rightSpoit && mouse.button == ButtonRight) return;
    // The tests stop at the first refusal, so ValidKeyState, which may write the caption, is not
    // asked while the view is in transform mode.
    if (m_parts.view->TransformMode() || !ValidKeyState() || !m_event->Editable()) return;
    CMangaLayer* layer = page->ActiveLayer();
    if (selectPen ? !page->ActiveSelect() : !layer) return;
    CBrushInfo* toolBrush = ToolBrush();
    if (!toolBrush) return;
    const double cacheScale = BrushCacheScale(m_parts.view->Zoom());
    if (!BrushIsOK()) return;
    if (toolBrush->type == BrushProgram && toolBrush->useBase && m_event->KeyHeld(KeyCtrl)) return;

    CBrushStroke& stroke = control.stroke;
    const bool starts = stroke.Count() == 0;
    if (starts) {
        drawing = true;
        snapRedrawn = false;
        // Latched for the whole stroke: BindTarget, RestoreFromCopy and AfterPaint follow this
        // flag, so painting and restoring use the same target even if the active tool changes
        // midway.
        m_intoSelect = selectPen;
        ClearDensityInBrush_Begin(page, stroke.Info(), &tool);
        renderer.UpdateSeed();
        renderer.ForgetBlended();
    }
    // Pressure at the stroke start.
    if (stroke.Count() < 2 && control.taperIn && control.taperOut) p.pressure = 0.0;
    if (control.penSeen && stroke.Count() == 0) p.pressure *= 0.35;
    // Stored while p is still in page pixels and not yet snapped; the lines below change both.
    mouse.straightX = p.x;
    mouse.straightY = p.y;
    const CVector2d offset = LayerOffset();
    p.x -= offset.x;
    p.y -= offset.y;

    const TMangaAlignBrush ruler = m_event->Align()->Brush();
    const bool snap = DoSnap();
    // Measured in client pixels, so the wait feels the same at any zoom: a travel of 9 across and
    // 12 down is 15 and triggers the redraw. It happens before p is snapped, so p already follows
    // the axis chosen by the redraw.
    if (stroke.Count() >= 3 && !snapRedrawn && snap && DirectionRuler(ruler)) {
        const TStrokePoint& first = stroke.points.front();
        double x0, y0, x1, y1;
        m_parts.view->ImageToClient(first.x + offset.x, first.y + offset.y, &x0, &y0);
        m_parts.view->ImageToClient(p.x + offset.x, p.y + offset.y, &x1, &y1);
        if (std::hypot(x1 - x0, y1 - y0) >= kSnapRedrawDistance) {
            BrushSnapRedraw(window);
            snapRedrawn = true;
        }
    }
    CImageTile8* mask = StrokeMask();
    SetBrushFeeling(m_event->LowBrushLatency());
    if (snap) {
        // The ruler works in page pixels, so the offset is added for the call and taken off the
        // result again.
        const CVector2d snapped =
            Ruler().SnapPoint(Press(), CVector2d(p.x, p.y) + offset, snapRedrawn) - offset;
        p.x = snapped.x;
        p.y = snapped.y;
    }
    CMangaBrushUpdateInfo info = UpdateInfo(*toolBrush);
    if (starts) SetBrushMethod(&p);
    const CMangaAlign& align = *m_event->Align();
    renderer.SetProgMark(align.marks[0], align.marks[1]);
    renderer.SetProgCanvas(page->width, page->height, page->Dpi(), m_parts.view->Rot());
    // A sample the stroke refuses still moves the provisional ink to the pen.
    NRECT r;
    bool changed = false;
    if (stroke.Add(p, m_parts.view->Zoom(), force || tool.IsBrushDot(), tool.IsBrushDot())) {
        if (!BindTarget(mask)) return;
        // Painting into the selection is left untimed; the render slot measures layer strokes
        // only.
        changed = m_intoSelect ? renderer.Update(&stroke, &r, &info, true)
                               : Timed(SlotRender, [&] { return renderer.Update(&stroke, &r, &info, true); });
    }
    // Set before the repaint of the new segment, which then shows the ink's change with it.
    SetProvisionalInk(info);
    if (changed && m_heldPaint)
        m_heldPaint->Add(r);
    else if (changed)
        AfterPaint(window, r, cacheScale);
    if (!m_closing) m_parts.display->ShowInk();
}

// Works in a fixed order: take the old painted area, read the direction from the still unsnapped
// points, snap them, restore the pixels, then render from the first point. Reading the direction
// after snapping would find the ruler's direction instead of the hand's.
void CMangaEventBrush::BrushSnapRedraw(CViewWindow* window) {
    CMangaControl& control = *m_parts.control;
    CBrushStroke& stroke = control.stroke;
    CMangaEngine* page = Page();
    if (stroke.Count() == 0 || !page) return;
    NRECT r = stroke.paintedRect;
    r.Extend(kUndoMargin, kUndoMargin);
    const NRECT kept = r;
    const CVector2d offset = LayerOffset();
    const CVector2d first(stroke.points.front().x, stroke.points.front().y);
    const CVector2d last(stroke.points.back().x, stroke.points.back().y);
    const CVector2d dir = (last - first).Normalized();
    CMangaAlign& align = *m_event->Align();
    switch (align.Brush()) {
    case AlignBrush3D: {
        const CVector2d d = Ruler().ChooseTarget3D(stroke, offset);
        rulerDirX = d.x;
        rulerDirY = d.y;
        Snap3D(stroke);
        break;
    }
    case AlignBrushCross:
        rulerDirX = dir.x;
        rulerDirY = dir.y;
        // The longer component picks the axis: direction (0.6, 0.8) gives 1, (0.8, 0.6) gives 0,
        // and an exact tie gives 1.
        align.axis = std::abs(dir.x) <= std::abs(dir.y) ? 1 : 0;
        SnapXY(stroke);
        break;
    case AlignBrushPara:
        rulerDirX = dir.x;
        rulerDirY = dir.y;
        // The dot product is the cosine between stroke and ruler, and below 0.5 means more than 60
        // degrees apart. With the ruler at angle 0, direction (0.6, 0.8) gives 0.6 and keeps cross
        // at 0, while (0.28, 0.96) gives 0.28 and sets it to 1.
        align.cross = std::abs(std::cos(align.angle) * dir.x + std::sin(align.angle) * dir.y) < 0.5 ? 1 : 0;
        SnapPara(stroke);
        break;
    default:
        break;
    }
    CImageTile8* mask = StrokeMask();
    const CBrushInfo* own = stroke.Info();
    if (!own) return;
    CMangaBrushUpdateInfo info = UpdateInfo(*own);
    info.antiAlias = control.brushAA;
    info.dither = control.brushDither;
    info.showOutline = false;
    info.redraw = true;
    page->ClearBrushTmp();
    const bool redraw = own->type == BrushErase || own->type == BrushPen || own->TypeEdge();
    // Must come before the render, or the snapped stroke would be laid over the unsnapped one. The
    // renderer's blended state is dropped with it, because it belongs to the pixels just replaced.
    RestoreFromCopy(r);
    renderer.ForgetBlended();
    r.SetNull();
    if (redraw && BindTarget(mask)) renderer.Update(&stroke, &r, &info, 0, stroke.Count());
    // The new stroke may cover less than the old one, so the earlier area is joined in; without
    // it, ink that was removed would stay on screen.
    r.Add(kept);
    if (r.IsNull()) return;
    if (m_intoSelect) {
        if (CMangaSelect* select = page->ActiveSelect()) select->OnUpdate(r.x, r.y, r.width, r.height);
        // The selection's rectangle is already in page pixels and goes out unshifted, while the
        // layer's rectangle at the end needs the offset first.
        Repaint(window, r);
        return;
    }
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer || !layer->TypeBitmap()) return;
    layer->OnUpdate(r.x, r.y, r.width, r.height);
    Repaint(window, Shifted(r, offset));
}

} // namespace kiln
