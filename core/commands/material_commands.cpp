/*
 * Carries out the edits on the materials lying over a layer: adding a picture or a panel frame,
 * deleting, resetting, reordering and merging them into the layer's pixels. Each command gets its
 * page, layer, view and undo from CommandTarget and returns without a change when the layer does
 * not qualify. Reordering, deleting, resetting and merging push their undo record first and edit
 * only if it was kept. The two add commands work the other way round: the material goes in first
 * and is taken back out when its record fails.
 */
#include "core/commands/material_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/image32.h"

namespace kiln {

namespace {

using TMaterials = decltype(CMangaLayerOverlay::materials);

// The active layer when it holds a material.
CMangaLayer* LayerWithMaterial(const TCommandTarget& t) {
    // A null result covers both no active layer and a layer without materials, so callers need one
    // test.
    return t.layer && t.layer->materials.Exists() ? t.layer : nullptr;
}

// After a change of the materials: their composite is drawn again and the page shows it.
void Redraw(const TCommandTarget& t, CMangaLayer& layer) {
    layer.materials.Update();
    t.view->AddDirty();
}

// The frame colour of a new panel frame on a layer of that type.
TBpp32 FrameColour(const CMangaLayer& layer, const CMangaControl& control, bool useColour) {
    // Only the default case heeds useColour: an 8-bit layer always takes the grey of the drawing
    // colour and a 1-bit layer black or white. Every branch returns an opaque colour, whatever
    // alpha the drawing colour has.
    switch (layer.type) {
    case Layer8bpp: {
        const auto grey = uint8_t(ARGB2Y(control.Color()));
        return TBpp32{grey, grey, grey, 255};
    }
    case Layer1bpp:
        return control.Color1().v ? Bpp32(0xFF000000) : Bpp32(0xFFFFFFFF);
    default:
        if (!useColour) return Bpp32(0xFF000000);
        TBpp32 colour = control.Color();
        colour.a = 255;
        return colour;
    }
}

// A material just added whose record could not be kept goes again.
void TakeBack(CMangaLayerOverlay& materials, int index) {
    // The selection is adjusted after the erase, against the shortened list, and the composite is
    // then redrawn without the material.
    materials.materials.erase(index);
    materials.materials.select_adjust();
    materials.Update();
}

// Moves the active material one place (+1 up, -1 down) under one record.
void MoveActive(CMangaEvent* event, int step, const std::string& label) {
    const TCommandTarget t = CommandTarget(event);
    CMangaLayer* layer = LayerWithMaterial(t);
    if (!layer) return;
    TMaterials& list = layer->materials.materials;
    const int from = list.active(), to = from + step;
    // Both places must exist before anything is recorded: lowering the material at place 0 gives
    // to = -1, so the call ends with no undo step.
    if (!list.valid(from) || !list.valid(to)) return;
    if (!t.undo->PushUndoMatInsert(layer, t.index, from, to, label)) return;
    t.page->Edit();
    // The destination comes first here, the reverse of the from, to order given to
    // PushUndoMatInsert.
    list.insert(to, from);
    Redraw(t, *layer);
}

} // namespace

bool EventAddMaterial(CMangaEvent* event, CImage32* picture, int x, int y, const std::string&) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !t.layer->TypeBitmap() || !picture) return false;
    // This greys the caller's own picture in place for 8-bit and 1-bit layers, and it stays grey
    // even if the add fails below.
    if (t.layer->type != Layer32bpp) picture->Filter(FilterGray, TBpp32{});
    CMangaLayerOverlayProp placement;
    placement.x = x;
    placement.y = y;
    CMangaLayerOverlay& materials = t.layer->materials;
    CMangaLayerOverlayData* added = materials.AddImg(-1, *picture, placement, true);
    if (!added) return false;
    // The material's own copy of the picture is the one the record keeps.
    if (!t.undo->PushUndoMatAdd(t.layer, t.index, &added->image, "Add Material")) {
        // The new material is found by its pointer, so the right one goes whichever is active.
        TakeBack(materials, materials.materials.index_of(added));
        return false;
    }
    t.page->Edit();
    t.view->AddDirty();
    return true;
}

bool EventAddMaterialKoma(CMangaEvent* event, int x, int y, int width, int height, int lineWidth,
                          bool useColour, const std::string&) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !t.layer->TypeBitmap()) return false;
    CMangaLayerOverlay& materials = t.layer->materials;
    if (!materials.CanAddMaterial()) return false;
    CMangaLayerOverlayProp placement;
    placement.x0 = x;
    placement.y0 = y;
    // The sum is made in double, so a large x plus width cannot overflow int; x = 100 and width =
    // 300 give a right edge of 400.
    placement.x1 = double(x) + width;
    placement.y1 = double(y) + height;
    placement.color = FrameColour(*t.layer, *t.control, useColour);
    placement.fw = lineWidth;
    materials.AddFrame(placement, true, true);
    // A frame has no picture to keep, hence the null image. The take-back below relies on the new
    // frame being the active material.
    if (!t.undo->PushUndoMatAdd(t.layer, t.index, nullptr, "Add Material (Koma)")) {
        TakeBack(materials, materials.materials.active());
        return false;
    }
    t.page->Edit();
    t.view->AddDirty();
    return true;
}

void EventDeleteMaterial(CMangaEvent* event, const std::string&) {
    const TCommandTarget t = CommandTarget(event);
    CMangaLayer* layer = LayerWithMaterial(t);
    // The record is pushed while the material is still in the list, before the erase.
    if (!layer || !t.undo->PushUndoMatDelete(layer, t.index, "Delete Material")) return;
    t.page->Edit();
    TMaterials& list = layer->materials.materials;
    list.erase(list.active());
    list.select_adjust();
    Redraw(t, *layer);
}

void EventResetMaterial(CMangaEvent* event, bool resetScale, bool resetRotation, const std::string& label) {
    const TCommandTarget t = CommandTarget(event);
    CMangaLayer* layer = LayerWithMaterial(t);
    if (!layer || !t.undo->PushUndoMatMove(layer, t.index, label)) return;
    t.page->Edit();
    CMangaLayerOverlayData* material = layer->materials.materials.active_item();
    if (resetScale) material->mulx = material->muly = 1.0;
    if (resetRotation) material->rot = 0.0;
    Redraw(t, *layer);
}

void EventUpperMaterial(CMangaEvent* event, const std::string& label) {
    MoveActive(event, +1, label);
}

void EventLowerMaterial(CMangaEvent* event, const std::string& label) {
    MoveActive(event, -1, label);
}

void EventMergeMaterial(CMangaEvent* event, const std::string& label) {
    const TCommandTarget t = CommandTarget(event);
    CMangaLayer* layer = LayerWithMaterial(t);
    if (!layer || !layer->TypeBitmap() || !t.undo->PushUndoLayer(layer, t.index, label)) return;
    t.page->Edit();
    // The composite is laid out on the page; the layer's pixel (0, 0) lies at its offset there.
    CImageTile32& composite = layer->materials.composite;
    // With the layer at offset (10, 20) the composite is drawn at (-10, -20), so its pixel (10,
    // 20) lands on the store's pixel (0, 0).
    const int dx = -layer->OfsX(), dy = -layer->OfsY(), w = composite.Width(), h = composite.Height();
    // Generic over the store, so one body serves all three pixel types; only the rectangle the
    // composite covered is optimised afterwards.
    const auto merge = [&](auto& store, TBltType op) {
        CBltInfo<typename std::remove_reference_t<decltype(store)>::PixelType> info;
        info.op = op;
        BltRect(&info, store, dx, dy, composite, 0, 0, w, h);
        const NRECT touched(dx, dy, w, h);
        store.Optimize(&touched);
    };
    switch (layer->type) {
    case Layer32bpp:
        merge(layer->img32, BltNormalDA);
        break;
    case Layer8bpp:
        merge(layer->img8, BltNormalDA);
        break;
    // Only 1-bit layers get here, since TypeBitmap has turned the other types away.
    default:
        merge(layer->img1, BltNormal);
        break;
    }
    CMangaAfter::LayerEdit(t.view, layer);
    // The materials go last: composite is a reference into them and must stay intact until it has
    // been drawn into the store.
    layer->materials.Clear();
}

} // namespace kiln
