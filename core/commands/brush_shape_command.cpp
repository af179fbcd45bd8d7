#include "core/commands/brush_shape_command.h"

#include "core/brush/brush_info.h"
#include "core/commands/command_frame.h"
#include "core/control/brush_density_clear.h"
#include "core/control/manga_after.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/geometry/catmull_rom.h"

#include <cmath>

namespace kiln {

namespace {

constexpr const char* kBrushShapeLabel = "Brush (Shape)";
// The share of the points a taper rises or falls over.
constexpr double kTaper = 0.4;

// The brush the current tool draws with: the eraser's, the stamp's, or the stroke's own.
CBrushInfo* ToolBrush(const TCommandTarget& t) {
    CMangaControl& control = *t.control;
    if (t.tool->IsBrushErase()) return &control.eraser;
    if (t.tool->IsBrushStamp()) return &control.stamp;
    return control.stroke.Info();
}

CMangaBrushUpdateInfo DrawingInfo(const TCommandTarget& t, const CBrushInfo& brush) {
    const CMangaControl& control = *t.control;
    const CMangaTool& tool = *t.tool;
    CMangaBrushUpdateInfo info;
    info.width = brush.Width(1.0);
    info.color = control.Color();
    info.colorBG = control.ColorBG();
    info.opacity = brush.opacity;
    info.antiAlias = control.brushAA;
    info.dither = tool.IsBrushErase()   ? control.eraseDither
                  : tool.IsBrushStamp() ? control.stampType == 2
                                        : control.brushDither;
    info.showOutline = false;
    info.redraw = false;
    return info;
}

} // namespace

std::vector<TStrokePoint> BrushShapeStroke(const std::vector<CVector2d>& points, bool taper, bool curve,
                                           CVector2d offset) {
    std::vector<CVector2d> path;
    if (points.size() == 2) {
        // A second point on the first draws the first once more.
        const bool apart = points[0].x != points[1].x || points[0].y != points[1].y;
        path = {points[0], apart ? points[1] : points[0]};
        taper = false;
    } else if (curve) {
        CCatmullRom::CreateStroke(points, path);
    } else {
        path = points;
    }
    const int n = int(path.size());
    const int rise = int(kTaper * n);
    std::vector<TStrokePoint> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double pressure = 1.0;
        if (taper && rise > 0) {
            if (i < rise) pressure = double(i) / rise;
            if (i > n - rise) pressure = double(n - 1 - i) / rise;
        }
        InitStrokePoint(out[size_t(i)], path[size_t(i)].x - offset.x, path[size_t(i)].y - offset.y, pressure,
                        0.0, 0);
    }
    return out;
}

namespace {

// Binds the renderer to the layer's store of its depth and the page's copy of it; false for a
// layer without one.
bool BindLayer(CMangaBrush& renderer, CMangaEngine& page, CMangaLayer& layer, CImageTile8* mask) {
    switch (layer.type) {
    case Layer32bpp:
        renderer.Set32(&layer.img32, &page.copy32, &page.density, mask);
        return true;
    case Layer8bpp:
        renderer.Set8(&layer.img8, &page.copy8, &page.density, mask);
        return true;
    case Layer1bpp:
        renderer.Set1(&layer.img1, &page.copy1, &page.density, mask);
        return true;
    default:
        return false;
    }
}

// Calls act(store, copy) with the layer's store of its depth and the page's copy of it, which
// still holds the pixels from before the stroke. Only for a layer BindLayer bound.
template <class Act> void WithStoreAndCopy(CMangaEngine& page, CMangaLayer& layer, Act act) {
    switch (layer.type) {
    case Layer32bpp:
        act(layer.img32, page.copy32);
        break;
    case Layer8bpp:
        act(layer.img8, page.copy8);
        break;
    default:
        act(layer.img1, page.copy1);
        break;
    }
}

} // namespace

void EventFillBrush(CMangaEvent* event, const std::vector<CVector2d>& points, bool taper, bool curve) {
    if (EventLocked() || points.size() < 2) return;
    TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer || !LayerWritable(*t.page, t.index)) return;
    CMangaControl& control = *t.control;
    CBrushStroke& stroke = control.stroke;
    CBrushInfo* brush = ToolBrush(t);
    if (!stroke.Info() || !brush) return;
    CMangaEngine& page = *t.page;
    CMangaLayer& layer = *t.layer;
    CImageTile8* mask = SelectionRect(t.select).IsNull() ? nullptr : &t.select->m_image;

    // As a pen stroke starts, but straight from point to point and without smoothing.
    CMangaBrush& renderer = event->Brush().renderer;
    stroke.correction = 0;
    stroke.bezier = false;
    renderer.SetMaskOffset(layer.OfsX(), layer.OfsY());
    renderer.SetProtectAlpha(layer.prop.protectAlpha);
    const CMangaAlign& align = *t.align;
    renderer.SetProgMark(align.marks[0], align.marks[1]);
    renderer.SetProgCanvas(page.width, page.height, page.Dpi(), t.view ? t.view->Rot() : 0.0);
    stroke.Clear();
    for (TStrokePoint p : BrushShapeStroke(points, taper, curve, CVector2d(layer.OfsX(), layer.OfsY())))
        stroke.Add(p, 1.0, true, false);

    ClearDensityInBrush_Begin(&page, stroke.Info(), t.tool);
    if (stroke.Count() == 0 || !BindLayer(renderer, page, layer, mask)) {
        // Nothing to draw on: the work buffers just prepared are released again.
        ClearDensityInBrush_Close(&page, t.tool);
        stroke.Clear();
        return;
    }
    NRECT r;
    TStrokePoint last = stroke.points.back();
    if (event->Brush().SetBrushMethod(&last)) {
        renderer.UpdateSeed();
        CMangaBrushUpdateInfo info = DrawingInfo(t, *brush);
        renderer.UpdateShape(&stroke, &r, &info, 0, std::max(stroke.Count() - 1, 1));
        if (t.tool->TypeBrushScript() && stroke.Info()->type == BrushProgram) {
            renderer.LastProgram(&stroke, &info, last.x, last.y, last.pressure);
            r.Add(stroke.paintedRect);
        }
    }
    if (!r.IsNull()) {
        WithStoreAndCopy(page, layer, [&](auto& store, auto& copy) {
            if (t.undo->PushUndoRect(copy, &r, t.index, kBrushShapeLabel)) {
                store.Optimize(&r);
                if (t.view) CMangaAfter::LayerEdit(t.view, &layer, r.x, r.y, r.width, r.height);
            } else {
                // A change the history cannot take back is not made.
                store.Sync(copy, &r);
            }
        });
    }
    ClearDensityInBrush_Close(&page, t.tool);
    stroke.Clear();
}

} // namespace kiln
