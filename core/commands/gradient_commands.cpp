#include "core/commands/gradient_commands.h"

#include "core/base/parallel.h"
#include "core/commands/command_frame.h"
#include "core/commands/event_lock_scope.h"
#include "core/commands/select_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/geometry/draw_grad.h"
#include "core/geometry/draw_grad_map.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr const char* kGradientLabel = "Gradation";
constexpr const char* kGradientMapLabel = "Gradation2";

// Where the gradient may draw, layer pixels, and the selection mask that weights it.
struct TGradRange {
    NRECT rect;
    const CImageTile8* mask = nullptr;
};

TGradRange Range(const TCommandTarget& t) {
    const CMangaLayer& layer = *t.layer;
    TGradRange range;
    range.rect = NRECT(0, 0, layer.Width(), layer.Height());
    const NRECT selected = SelectionRect(t.select);
    if (!selected.IsNull()) {
        range.rect.GetAnd(range.rect, PageToLayer(selected, layer));
        range.mask = &t.select->m_image;
    }
    return range;
}

CGradParam Param(const TCommandTarget& t, int x0, int y0, int x1, int y1, int type, int wrap) {
    const int ox = t.layer->OfsX(), oy = t.layer->OfsY();
    CGradParam param;
    param.Set(x0 - ox, y0 - oy, x1 - ox, y1 - oy, TGradationType(type), TGradationWrap(wrap));
    param.protectAlpha = t.layer->prop.protectAlpha;
    return param;
}

// The drawings report through the throttle, which lets a report through only now and then: the
// callback is asked once more at their end, and a stop it asks for then discards the drawing.
bool StopAsked(TProgressCallback progress) {
    if (!progress) return false;
    CProgressCallbackInfo info;
    info.SetPercent(100.0);
    return !progress(info);
}

const CDitherSource* Dither(const TCommandTarget& t) {
    return t.system ? t.system->dither.get() : nullptr;
}

// The layer's store takes the drawn range from the page's copy with one record; when the
// drawing stopped, or the record cannot be kept, the copy takes the layer's pixels back. Once
// drawn, the record and the store's change cannot stop: Cancel is greyed for them.
template <class Tile>
void Commit(const TCommandTarget& t, Tile& store, Tile& copy, const TGradRange& range, bool drawn,
            const char* label) {
    if (drawn) DisableCancelProgress();
    if (!drawn || !t.undo->PushUndoRect(store, &range.rect, t.index, label)) {
        copy.Sync(store, &range.rect);
        return;
    }
    store.Sync(copy, &range.rect);
    store.Optimize(&range.rect);
    copy.Optimize(&range.rect);
    if (t.view)
        CMangaAfter::LayerEdit(t.view, t.layer, range.rect.x, range.rect.y, range.rect.width,
                               range.rect.height);
}

// The start of both commands: the target when the gradient may be drawn.
bool GradTarget(CMangaEvent* event, int x0, int y0, int x1, int y1, TCommandTarget& t) {
    if ((x0 == x1 && y0 == y1) || EventLocked()) return false;
    t = CommandTarget(event);
    return t.page && t.layer;
}

// The cells of the range, each with its rectangle inside the range.
template <class Visit> void ForEachCell(const NRECT& range, Visit visit) {
    for (int row = range.y / kLayerTileSide; row <= int((range.Bottom() - 1) / kLayerTileSide); ++row)
        for (int col = range.x / kLayerTileSide; col <= int((range.Right() - 1) / kLayerTileSide); ++col) {
            NRECT cell(col * kLayerTileSide, row * kLayerTileSide, kLayerTileSide, kLayerTileSide);
            cell.GetAnd(cell, range);
            if (!cell.IsNull()) visit(col, row, cell);
        }
}

// Each density of the 8-bit layer moves toward the map colour's density by the colour's alpha.
void LayMap8(CImageTile8& store, const CImageTile32& map, const NRECT& range) {
    ForEachCell(range, [&](int col, int row, const NRECT& cell) {
        const CImage32* source = map.Tile(col, row);
        if (!source && map.Flat(col, row).a == 0) return;
        CImage8* target = store.TileAlloc(col, row);
        if (!target) return;
        for (int y = cell.y; y < cell.Bottom(); ++y)
            for (int x = cell.x; x < cell.Right(); ++x) {
                const TBpp32 c =
                    source ? source->PixelGetNC(x % kLayerTileSide, y % kLayerTileSide) : map.Flat(col, row);
                if (c.a == 0) continue;
                const TBpp8 density{uint8_t(255 - ARGB2Y(c))};
                PixelSet(target->PixelAddressNC(x % kLayerTileSide, y % kLayerTileSide), &density, c.a);
            }
    });
}

// Each bit of the 1-bit layer: black where set, white where clear, the map colour laid over it,
// then dithered. Pixels the map leaves clear keep their bit, and no cell is allocated for an
// answer its flat value already gives.
void LayMap1(CImageTile1& store, const CImageTile32& map, const NRECT& range, const CDitherSource& dither) {
    ForEachCell(range, [&](int col, int row, const NRECT& cell) {
        const CImage32* source = map.Tile(col, row);
        if (!source && map.Flat(col, row).a == 0) return;
        for (int y = cell.y; y < cell.Bottom(); ++y)
            for (int x = cell.x; x < cell.Right(); ++x) {
                const TBpp32 c =
                    source ? source->PixelGetNC(x % kLayerTileSide, y % kLayerTileSide) : map.Flat(col, row);
                if (c.a == 0) continue;
                const bool set = store.PixelGet(x, y).v != 0;
                TBpp32 base = Bpp32(set ? 0xFF000000 : 0xFFFFFFFF);
                PixelSetDA(&base, &c, 255);
                const bool ink = dither.Exists(x, y, 255 - ARGB2Y(base));
                if (ink != set) store.PixelSet(x, y, TBpp1{uint8_t(ink ? 1 : 0)});
            }
    });
    store.Optimize(&range);
}

} // namespace

void EventFillGrad(CMangaEvent* event, int x0, int y0, int x1, int y1, TProgressCallback progress) {
    TCommandTarget t;
    if (!GradTarget(event, x0, y0, x1, y1, t)) return;
    CEventLockScope lock;
    if (!LayerWritable(*t.page, t.index)) return;
    const CMangaControl& control = *t.control;
    const TGradRange range = Range(t);
    const CGradParam param = Param(t, x0, y0, x1, y1, control.gradType, control.gradWrap);
    const auto mode = TGradationColor(std::clamp(int(control.gradColor), 0, 2));
    const int ox = t.layer->OfsX(), oy = t.layer->OfsY();
    const uint8_t fore = uint8_t(255 - ARGB2Y(control.Color())),
                  back = uint8_t(255 - ARGB2Y(control.ColorBG()));
    const CProgressScope shown;
    CMangaEngine& page = *t.page;
    CMangaLayer& layer = *t.layer;
    switch (layer.type) {
    case Layer32bpp: {
        const bool drawn =
            (NMultiThread() ? DrawGradTile(page.copy32, range.mask, &range.rect, ox, oy, &param,
                                           control.Color(), control.ColorBG(), mode, progress)
                            : DrawGrad(page.copy32, range.mask, &range.rect, ox, oy, &param, control.Color(),
                                       control.ColorBG(), mode, progress)) &&
            !StopAsked(progress);
        Commit(t, layer.img32, page.copy32, range, drawn, kGradientLabel);
        break;
    }
    case Layer8bpp: {
        const bool drawn = (NMultiThread() ? DrawGradTile(page.copy8, range.mask, &range.rect, ox, oy, &param,
                                                          TBpp8{fore}, TBpp8{back}, mode, progress)
                                           : DrawGrad(page.copy8, range.mask, &range.rect, ox, oy, &param,
                                                      TBpp8{fore}, TBpp8{back}, mode, progress)) &&
                           !StopAsked(progress);
        Commit(t, layer.img8, page.copy8, range, drawn, kGradientLabel);
        break;
    }
    case Layer1bpp: {
        const bool drawn = DrawGrad1(page.copy1, range.mask, &range.rect, ox, oy, &param, fore, back, mode,
                                     Dither(t), progress) &&
                           !StopAsked(progress);
        Commit(t, layer.img1, page.copy1, range, drawn, kGradientLabel);
        break;
    }
    default:
        break;
    }
}

void EventFillGrad2(CMangaEvent* event, int x0, int y0, int x1, int y1, TProgressCallback progress) {
    TCommandTarget t;
    if (!GradTarget(event, x0, y0, x1, y1, t)) return;
    CEventLockScope lock;
    if (!LayerWritable(*t.page, t.index)) return;
    const CMangaControl& control = *t.control;
    const TGradRange range = Range(t);
    const CGradParam param = Param(t, x0, y0, x1, y1, control.gradCustomType, control.gradCustomWrap);
    const int ox = t.layer->OfsX(), oy = t.layer->OfsY();
    const CProgressScope shown;
    CMangaEngine& page = *t.page;
    CMangaLayer& layer = *t.layer;
    if (layer.type == Layer32bpp) {
        const bool drawn = DrawGradMapTile(page.copy32, range.mask, &range.rect, ox, oy, &param,
                                           &control.gradCustom, progress) &&
                           !StopAsked(progress);
        Commit(t, layer.img32, page.copy32, range, drawn, kGradientMapLabel);
        return;
    }
    if (layer.type != Layer8bpp && layer.type != Layer1bpp) return;
    const CDitherSource* dither = Dither(t);
    if (layer.type == Layer1bpp && !dither) return;
    // The map drawn on its own first, transparent where it does not reach.
    CImageTile32 drawing;
    if (!drawing.Resize(layer.Width(), layer.Height())) return;
    if (!DrawGradMapTile(drawing, range.mask, &range.rect, ox, oy, &param, &control.gradCustom, progress) ||
        StopAsked(progress))
        return;
    DisableCancelProgress();
    if (layer.type == Layer8bpp) {
        if (!t.undo->PushUndoRect(layer.img8, &range.rect, t.index, kGradientMapLabel)) return;
        LayMap8(layer.img8, drawing, range.rect);
        layer.img8.Optimize(&range.rect);
    } else {
        if (!t.undo->PushUndoRect(layer.img1, &range.rect, t.index, kGradientMapLabel)) return;
        LayMap1(layer.img1, drawing, range.rect, *dither);
    }
    if (t.view)
        CMangaAfter::LayerEdit(t.view, &layer, range.rect.x, range.rect.y, range.rect.width,
                               range.rect.height);
}

} // namespace kiln
