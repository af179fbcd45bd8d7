// The end of a stroke: its commit with one undo record, and its cancellation.
#include "core/base/parallel_lanes.h"
#include "core/brush/brush_info.h"
#include "core/control/brush_density_clear.h"
#include "core/control/dither_refresh.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/update_view_state.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace kiln {

namespace {

// The repaint after a taper redraw reaches this far and snaps to the tile grid.
constexpr int kTaperRepaintMargin = 64;

// Painted cells from which their flat tests share out over the pool: a cell the ink covered
// whole is read whole, a few microseconds each.
constexpr size_t kPooledFlatTestsFrom = 24;

// Frees the tiles of one value among the painted cells (each a cell's rectangle).
template <class Store> void FreeFlatCells(Store& store, const std::vector<NRECT>& painted) {
    using Pixel = typename Store::PixelType;
    constexpr int side = Store::kSide;
    std::vector<std::optional<Pixel>> flat(painted.size());
    RunLanes(
        painted.size(),
        [&](size_t i, int) {
            Pixel v{};
            const auto* tile = store.Tile(painted[i].x / side, painted[i].y / side);
            if (tile && tile->IsFlat(&v)) flat[i] = v;
        },
        kPooledFlatTestsFrom);
    for (size_t i = 0; i < painted.size(); ++i)
        if (flat[i]) store.SetFlat(painted[i].x / side, painted[i].y / side, *flat[i]);
}

// Pushes the record of r from the page's pre-stroke copy of the layer's depth, then brings the
// copy in step with the layer over r. The copy already equals the layer outside the cells the
// stroke drew into: given those (painted not empty), only they are recorded, copied and searched
// for tiles of one value to free, which spares the pen-up a pass over every tile under the
// stroke's whole rectangle. False for a layer without a raster store.
bool PushLayerRect(CMangaEngine& page, CMangaUndo& undo, CMangaLayer& layer, int index, const NRECT& r,
                   const char* label, bool optimize, const std::vector<NRECT>& painted) {
    const auto push = [&](auto& copy, auto& store) {
        undo.PushUndoStroke(copy, r, painted, index, label);
        if (painted.empty()) {
            if (optimize) store.Optimize(&r);
            copy.Sync(store, &r);
            return true;
        }
        if (optimize) FreeFlatCells(store, painted);
        for (const NRECT& cell : painted) copy.Sync(store, &cell);
        return true;
    };
    switch (layer.type) {
    case Layer32bpp:
        return push(page.copy32, layer.img32);
    case Layer8bpp:
        return push(page.copy8, layer.img8);
    case Layer1bpp:
        return push(page.copy1, layer.img1);
    default:
        return false;
    }
}

} // namespace

double CMangaEventBrush::RefeedPressure() {
    CMangaControl& control = *m_parts.control;
    double p = m_event->HoveringWintab() ? 0.0 : 1.0;
    if (control.penSeen) p = 0.0;
    if (m_parts.wintabStroke) {
        m_parts.wintabStroke = false;
        p = 0.0;
    }
    if (!control.pressure) p = 1.0;
    return p;
}

void CMangaEventBrush::EndStroke() {
    m_parts.control->stroke.Clear();
    drawing = false;
    m_event->Align()->curveSnapIndex = -1;
}

void CMangaEventBrush::TakeBack(CViewWindow* window) {
    drawing = false;
    m_parts.display->SetProvisional({});
    CMangaEngine* page = Page();
    const NRECT r = m_parts.control->stroke.paintedRect;
    if (page && !r.IsNull()) {
        NRECT shown = r;
        if (m_intoSelect) {
            page->UnsyncCopySelect(&r);
        } else {
            page->UnsyncCopy(&r);
            if (const CMangaLayer* layer = page->ActiveLayer()) {
                shown.x += layer->OfsX();
                shown.y += layer->OfsY();
            }
        }
        page->ClearBrushTmp();
        m_parts.view->AddDirty(shown.x, shown.y, shown.width, shown.height);
        if (window) Repaint(window, shown);
    }
    m_parts.display->ShowInk();
}

void CMangaEventBrush::DropStroke(CViewWindow* window) {
    TakeBack(window);
    EndStroke();
}

void CMangaEventBrush::CancelBrush(CViewWindow* window, bool& partMove, bool& layerMove) {
    CMangaEngine* page = Page();
    if (m_parts.tool->IsMoveMove()) {
        CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
        bool changed = layer && (layer->MovingX() != 0.0 || layer->MovingY() != 0.0);
        if (partMove) {
            const bool axisLock = page && page->MoveShift();
            const double dx = m_parts.view->MovePartOfsX(axisLock);
            const double dy = m_parts.view->MovePartOfsY(axisLock);
            m_parts.view->CancelMovePart();
            partMove = false;
            changed = changed || dx != 0.0 || dy != 0.0;
        }
        layerMove = false;
        if (layer) layer->SetMoving(0.0, 0.0);
        if (changed) m_parts.view->UpdateViewDirty(window);
        return;
    }
    if (drawing) TakeBack(window);
}

bool CMangaEventBrush::StillAtPress(const CStroke& stroke, CVector2d at) {
    constexpr double kSamePlace = 1e-6;
    return std::all_of(stroke.points.begin(), stroke.points.end(), [&](const TStrokePoint& q) {
        return std::abs(q.x - at.x) < kSamePlace && std::abs(q.y - at.y) < kSamePlace;
    });
}

void CMangaEventBrush::FinishAt(CViewWindow* window, const TStrokePoint& p) {
    CBrushStroke& stroke = m_parts.control->stroke;
    // The pen-up point fed until the moving average has settled on it and a few times more.
    TStrokePoint q = stroke.lastInput;
    q.x = p.x;
    q.y = p.y;
    q.pressure = RefeedPressure();
    // The re-fed points and the held-back segments land around the pen-up point: the layer's
    // levels and the view are refreshed once for all of them.
    NRECT painted, blended;
    m_heldPaint = &painted;
    // A ruler's redraw in the middle refreshes from the layer: its blends are not held.
    if (!DoSnap()) renderer.HoldBlend(&blended);
    for (int i = 0; i < std::max(stroke.correction, 0) + kRefeedExtra; ++i) BrushDraw(window, q, true);
    renderer.HoldBlend(nullptr);
    m_heldPaint = nullptr;
    // The segments the renderer holds back for the points after them, drawn now: there are
    // none to come.
    CBrushInfo* brush = ToolBrush();
    if (brush && stroke.Count() > 0 && BindTarget(StrokeMask())) {
        CMangaBrushUpdateInfo info = UpdateInfo(*brush);
        // The held areas' bounding box reaches cells no dab did; the blend may leave tiles
        // there, which the close must look at too.
        if (!blended.IsNull()) {
            renderer.Blend(stroke.Info(), &info, blended);
            stroke.AddPainted(blended);
        }
        NRECT r;
        const int from = renderer.First() ? 0 : renderer.LastTo();
        if (renderer.Update(&stroke, &r, &info, from, stroke.Count())) painted.Add(r);
    }
    if (!painted.IsNull()) AfterPaint(window, painted, BrushCacheScale(m_parts.view->Zoom()));
}

int CMangaEventBrush::Commit(CViewWindow* window, NRECT r, bool taperRedraw, const char* label,
                             CMangaBrushUpdateInfo& info) {
    CMangaEngine& page = *Page();
    CMangaControl& control = *m_parts.control;
    CMangaTool& tool = *m_parts.tool;
    CMangaUndo* undo = m_parts.undo;
    CMangaLayer* layer = page.ActiveLayer();
    const int index = page.ActiveIndex();
    CBrushStroke& stroke = control.stroke;
    const NRECT kept = r;
    const CVector2d offset = LayerOffset();
    if (taperRedraw) {
        if (control.taperIn) {
            if (control.taperOut) {
                stroke.SetIriNuki();
                stroke.bezier = true;
            }
            stroke.SetAverage3();
        }
        page.density.ClearDensity();
        RestoreFromCopy(r);
        renderer.ForgetBlended();
        r.SetNull();
        bool changed = false;
        if (BindTarget(StrokeMask())) changed = renderer.Update(&stroke, &r, &info, 0, stroke.Count());
        if (changed) {
            r.Extend(kUndoMargin, kUndoMargin);
            if (undo) PushLayerRect(page, *undo, *layer, index, r, label, false, {});
            r.Add(kept);
            layer->OnUpdate(r.x, r.y, r.width, r.height);
            NRECT shown = r;
            shown.Extend(kTaperRepaintMargin, kTaperRepaintMargin);
            shown = NRECT(shown.x + int(offset.x), shown.y + int(offset.y), shown.width, shown.height);
            shown.Align(128);
            Repaint(window, shown);
        } else {
            // Nothing drawn on the second pass: the layer stays as it was before the stroke.
            layer->OnUpdate(kept.x, kept.y, kept.width, kept.height);
            Repaint(window, NRECT(kept.x + int(offset.x), kept.y + int(offset.y), kept.width, kept.height));
            r = kept;
        }
    } else if (m_intoSelect) {
        CMangaSelect* select = page.ActiveSelect();
        if (undo) undo->PushUndoSelectRect(page.copySelect, &r, page.selects.active(), SelectShape, label);
        select->m_image.Optimize(&r);
        page.copySelect.Sync(select->m_image, &r);
        select->OnUpdate(r.x, r.y, r.width, r.height);
        select->m_type = SelectShape;
    } else {
        if (undo) PushLayerRect(page, *undo, *layer, index, r, label, true, stroke.PaintedCells(kUndoMargin));
        layer->OnUpdateBrushClose(r.x, r.y, r.width, r.height);
    }
    const NRECT dirty = m_intoSelect ? r : NRECT(r.x + int(offset.x), r.y + int(offset.y), r.width, r.height);
    m_parts.view->AddDirtyAfterStroke(dirty.x, dirty.y, dirty.width, dirty.height);
    ClearDensityInBrush_Close(&page, &tool);
    page.Edit();
    if (layer) layer->Edit();
    const CBrushInfo* own = stroke.Info();
    const bool airOn1Bit =
        layer && layer->type == Layer1bpp && (own->type == BrushAir || own->type == BrushWC);
    if ((tool.IsBrushBrush() && (control.brushDither || airOn1Bit)) ||
        (tool.IsBrushStamp() && control.stampType == 2) || (tool.IsBrushErase() && control.eraseDither))
        RefreshDitherTable();
    return layer && layer->TypeVector() ? muEdited | muObjectResize : 0;
}

int CMangaEventBrush::BrushClose(CViewWindow* window, TStrokePoint p) {
    if (!drawing) return 0;
    // The close draws the held-back segments itself; the provisional ink goes with the first
    // repaint it makes.
    m_parts.display->SetProvisional({});
    m_closing = true;
    const int result = CloseStroke(window, p);
    m_closing = false;
    m_parts.display->ShowInk();
    return result;
}

int CMangaEventBrush::CloseStroke(CViewWindow* window, TStrokePoint p) {
    CMangaControl& control = *m_parts.control;
    CMangaTool& tool = *m_parts.tool;
    CMangaEngine* page = Page();
    const bool selectPen = SelectPenActive();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    CBrushStroke& stroke = control.stroke;
    const CBrushInfo* own = stroke.Info();
    // A stroke that can no longer be committed is taken back whole: the page's copy and the
    // history never learn of pixels they could not restore.
    const bool toolKept = selectPen == m_intoSelect && (selectPen || tool.IsBrush());
    const bool targetKept =
        m_intoSelect ? page && page->ActiveSelect() : m_event->LayerWritable(page ? page->ActiveIndex() : -1);
    if (!toolKept || !targetKept || !BrushIsOK() || !own) {
        DropStroke(window);
        return 0;
    }
    bool taperRedraw = own == control.brushNormal && control.brushNormal->RedrawEnabled()
                           ? control.taperIn && tool.IsBrushBrush() && !tool.keepEdge
                           : control.taperIn && control.taperOut;
    const char* label = "Brush";
    bool paint = !layer || !layer->TypeVector();
    if (m_intoSelect) {
        label = m_parts.system->selectPenErase == 1 ? "SelectErase" : "SelectPen";
        paint = true;
        taperRedraw = false;
    }
    CMangaBrushUpdateInfo info = UpdateInfo(*own);
    info.antiAlias = control.brushAA;
    info.dither = control.brushDither;
    info.showOutline = false;

    const CVector2d offset = LayerOffset();
    if (refeedAtClose && !StillAtPress(stroke, CVector2d(p.x, p.y) - offset)) FinishAt(window, p);
    if (!snapRedrawn && DoSnap()) {
        const TMangaAlignBrush ruler = m_event->Align()->Brush();
        if (ruler == AlignBrushPara || ruler == AlignBrushCross || ruler == AlignBrush3D) {
            BrushSnapRedraw(window);
            snapRedrawn = true;
        }
    }
    NRECT r = stroke.paintedRect;
    if (tool.TypeBrushScript() && own->type == BrushProgram && stroke.Count() > 0) {
        const TStrokePoint& last = stroke.lastInput;
        if (BindTarget(StrokeMask())) renderer.LastProgram(&stroke, &info, last.x, last.y, last.pressure);
        r.Add(stroke.paintedRect);
        if (!r.IsNull()) {
            NRECT shown = r;
            if (m_intoSelect) {
                page->ActiveSelect()->OnUpdate(r.x, r.y, r.width, r.height);
            } else {
                layer->OnUpdateBrush(r.x, r.y, r.width, r.height);
                shown = NRECT(r.x + int(offset.x), r.y + int(offset.y), r.width, r.height);
            }
            Repaint(window, shown);
        }
    }
    r.Extend(kUndoMargin, kUndoMargin);
    int result = 0;
    if (!r.IsNull() && paint) result = Commit(window, r, taperRedraw, label, info);
    EndStroke();
    return result;
}

} // namespace kiln
