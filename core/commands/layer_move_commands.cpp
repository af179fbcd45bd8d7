/*
 * Makes the result of a drag part of the page: pending layer distances, a floating pixel part or a
 * turn of vector objects, and also centres selected objects. The entry points resolve their target
 * through CommandTarget, round distances to whole pixels and choose a path by layer kind and
 * selection. On those paths the undo record is secured before the change stands, so a refused
 * record ends the commit with 0. Pending distances live in the layers themselves and are read
 * before they are cleared. A CMangaAfter call then brings the view up to date.
 */
#include "core/commands/layer_move_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/manga_snap_image.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace kiln {

namespace {

constexpr int kMoveBits = 0x123;

// Halves go up, towards positive: 2.5 gives 3, but -2.5 gives -2. A plain cast would cut -0.7 to
// 0, where this gives -1.
int Whole(double distance) {
    return int(std::floor(distance + 0.5));
}

// Clears every layer and not just the selected ones, since the members of a folder or link group
// carry a distance too.
void ResetPending(CMangaEngine& page) {
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->SetMoving(0.0, 0.0);
}

// True for a locked layer as well as an invisible one. The index must name an existing layer, as
// the pointer is used unchecked.
bool Hidden(const CMangaEngine& page, int index) {
    const CMangaLayer* layer = page.LayerAt(index);
    return !layer->prop.visible || page.LayerLocked(index);
}

// Moves all objects of the layer whatever their selection, because here the layer travels as a
// whole; MoveObjectsOf is the counterpart that heeds the selection.
void MoveObjects(CMangaLayer& layer, int dx, int dy) {
    for (int i = 0; i < layer.vectors.count(); ++i) {
        layer.vectors[i]->MoveOffset(dx, dy);
        layer.vectors[i]->UpdateThumb();
    }
}

// Every layer with a pending distance moves by its own, hidden and locked ones too: the
// drag showed them all moving. The raster stores are built first, so that running out of
// memory moves nothing.
int MoveGroup(const TCommandTarget& t, int dx, int dy) {
    CMangaEngine& page = *t.page;
    struct TMoved {
        int index, dx, dy;
    };
    // The two lists run in step: indexes holds just the layer numbers of moved, in the form the
    // record takes.
    std::vector<TMoved> moved;
    std::vector<int> indexes;
    for (int i = 0; i < page.LayerCount(); ++i) {
        const CMangaLayer* layer = page.LayerAt(i);
        // Each layer is rounded by itself, so pending distances of 10.4 and 10.6 become 10 and 11.
        // A layer that rounds to 0, 0 is left out of the record too.
        const int ldx = Whole(layer->MovingX()), ldy = Whole(layer->MovingY());
        if (ldx == 0 && ldy == 0) continue;
        moved.push_back({i, ldx, ldy});
        indexes.push_back(i);
    }
    // The distances are safe in moved by now, so clearing them here covers all the returns below.
    ResetPending(page);
    if (moved.empty()) return kMoveBits;
    // stores[k] belongs to moved[k]. The nothrow form gives null when memory runs out, which ends
    // the commit before any layer has changed.
    std::unique_ptr<CLayerNewStore[]> stores(new (std::nothrow) CLayerNewStore[moved.size()]);
    if (!stores) return 0;
    for (size_t k = 0; k < moved.size(); ++k)
        if (!BuildMovedStore(*page.LayerAt(moved[k].index), moved[k].dx, moved[k].dy, page.width, page.height,
                             stores[k]))
            return 0;
    // The record keeps every store's place before the move, which its undo restores.
    if (!t.undo->PushUndoLayerMoveMany(page, indexes, dx, dy, "Move Layers")) return 0;
    // The page changes only from here on, with the new stores built and the record kept.
    for (size_t k = 0; k < moved.size(); ++k) {
        CMangaLayer* layer = page.LayerAt(moved[k].index);
        if (layer->TypeBitmap()) {
            TakeStore(*layer, stores[k]);
            CMangaAfter::LayerEdit(t.view, layer);
        } else if (layer->type == LayerText) {
            layer->Move(moved[k].dx, moved[k].dy);
        } else if (layer->TypeVector()) {
            MoveObjects(*layer, moved[k].dx, moved[k].dy);
        }
    }
    // The loop updates raster layers only; this call also covers an active layer of another kind.
    CMangaAfter::LayerEdit(t.view, t.layer);
    return kMoveBits;
}

// Moves the selected objects of the active vector layer. With none selected, nothing is recorded
// or moved, but the view is still updated and the move bits are answered.
int MoveObjectsOf(const TCommandTarget& t, int dx, int dy, bool snap) {
    CMangaLayer& layer = *t.layer;
    if (!layer.Movable()) return 0;
    if (layer.vectors.selected_count() > 0) {
        // Snapping rounds the objects' points, which a record of the distance cannot take back:
        // a snapped move records the layer whole.
        const bool kept = snap ? t.undo->PushUndoLayer(&layer, t.index, "Move Vector")
                               : t.undo->PushUndoVectorMoves(&layer, t.index, dx, dy, "Move Vector");
        if (!kept) return 0;
        const CMangaSystem* system = t.system;
        // Without a system there is no grid to hand over, so null goes in its place.
        const TSnapPosition snapTo = BindSnapImage(t.align, system ? &system->grid : nullptr, t.page->Dpi());
        for (int i = 0; i < layer.vectors.count(); ++i) {
            CMangaVector* object = layer.vectors[i];
            if (!layer.vectors.selected(i) || !object->m_prop.m_visible) continue;
            object->MoveOffset(dx, dy);
            // Snapping follows the move, so that the points are rounded at their new place, and
            // the thumbnail is made last from the final shape.
            if (snap) object->SnapOffset(snapTo);
            object->UpdateThumb();
        }
    }
    CMangaAfter::VectorEdit(t.view, &layer, layer.vectors.active());
    return kMoveBits;
}

// A raster or text layer moved by whole pixels under its record.
int MoveLayer(const TCommandTarget& t, int dx, int dy, const char* label) {
    if (!t.undo->PushUndoLayerMove(t.layer, t.index, dx, dy, label)) return 0;
    if (!t.layer->Move(dx, dy)) {
        // The record went in ahead of the move, so a failed move has to take it out again;
        // otherwise the history would hold a step for a move that never happened.
        t.undo->DropNewest();
        return 0;
    }
    CMangaAfter::LayerEdit(t.view, t.layer);
    return kMoveBits;
}

// The selection follows a moved part: its mask shifted by the distance.
void MoveSelection(CMangaViewBase* view, CMangaSelect& select, int dx, int dy) {
    // The mask is both source and target of the shift, so it is read from a copy. If the copy
    // fails, the selection stays where it was.
    CImageTile8 scratch;
    if (!scratch.Copy(select.m_image)) return;
    // Cleared before the blit, so that the old place does not stay selected and the added values
    // land on an empty mask.
    select.m_image.Clear();
    CBltInfo<TBpp8> info;
    info.op = BltAdd;
    BltRect(&info, select.m_image, dx, dy, scratch, 0, 0, scratch.Width(), scratch.Height());
    OptimizeAll(select.m_image);
    // The outline and the rectangle are both taken from the shifted mask, so they must come after
    // the blit.
    select.m_ants.GetRegion(&select.m_image);
    const NRECT r = select.m_image.AllocatedRect();
    CMangaAfter::SelectEditNew(view, &select, r.x, r.y, r.width, r.height);
}

// One selected object that may turn is enough; with nothing selected the answer is false.
bool Turnable(const CMangaLayer& layer) {
    for (int i = 0; i < layer.vectors.count(); ++i)
        if (layer.vectors.selected(i) && layer.vectors[i]->m_prop.Rotable()) return true;
    return false;
}

} // namespace

int EventLayerMoveMove(CMangaEvent* event, bool snap) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return 0;
    CMangaEngine& page = *t.page;
    const int dx = Whole(t.layer->MovingX()), dy = Whole(t.layer->MovingY());
    // A distance such as 0.4, 0.3 rounds to nothing and leaves here still pending; EventLayerMove
    // clears it afterwards.
    if (dx == 0 && dy == 0) return 0x100;
    // This test comes before the one for hidden layers, because a group move takes hidden and
    // locked layers along. A single selected layer also goes this way when it is a folder or
    // belongs to a link group.
    if (page.layers.selected_count() > 1 || t.layer->type == LayerFolder || t.layer->group != -1)
        return MoveGroup(t, dx, dy);
    ResetPending(page);
    if (Hidden(page, t.index)) return 0;
    if (t.layer->TypeVector() && t.layer->vectors.active_item()) return MoveObjectsOf(t, dx, dy, snap);
    if (t.layer->TypeBitmap() && t.layer->Movable()) return MoveLayer(t, dx, dy, "Move Layer");
    if (t.layer->type == LayerText) return MoveLayer(t, dx, dy, "Move Text");
    return kMoveBits;
}

int EventLayerMove(CMangaEvent* event, bool snap) {
    const int result = EventLayerMoveMove(event, snap);
    // Runs whatever the commit answered, so no distance outlives the drag, even after a refusal or
    // a move too small to count.
    EventLayerMoveReset(event);
    return result;
}

int EventLayerMovePart(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    // Only a CMangaView has a floating part; with another kind of view there is nothing to commit.
    auto* view = dynamic_cast<CMangaView*>(t.view);
    if (!t.layer || !view) return 0;
    CMangaViewFloating& floating = view->Floating();
    // A layer locked or hidden meanwhile takes its pixels back: nothing is left lifted out.
    if (Hidden(*t.page, t.index) || t.layer->TypeVector()) {
        floating.CancelMovePart();
        CMangaAfter::LayerEdit(view, t.layer);
        return 0;
    }
    // Read while the part is still floating; cut is needed again after EndMovePart to decide
    // whether the selection follows.
    const bool cut = floating.cutSource, lock = floating.axisLock;
    const int dx = Whole(floating.MovePartOfsX(lock)), dy = Whole(floating.MovePartOfsY(lock));
    // The layer as it was before the lift, which the record and the paste start from. Every road
    // below ends in the layer's whole update, which rebuilds its levels once.
    floating.RestoreFloatingPixels(t.layer);
    if (dx != 0 || dy != 0) {
        const NRECT r = floating.RangeMovePart(t.layer, lock);
        // A move also hands the selection to its record, since the mask shifts with the pixels. A
        // copy leaves the selection in place and records the layer's range alone.
        const bool kept = cut ? t.undo->PushUndoLayerMovePart(t.layer, t.index, t.select, &r, "Move Selected")
                              : t.undo->PushUndoLayerMovePartCopy(t.layer, t.index, &r, "Copy Selected");
        if (!kept) {
            // The lifted pixels are already back in the layer, so dropping the floating data is
            // all that is left to undo.
            floating.ClearFloatingData();
            CMangaAfter::LayerEdit(view, t.layer);
            return 0;
        }
        floating.EndMovePart();
        if (cut && t.select) MoveSelection(view, *t.select, dx, dy);
    } else {
        floating.EndMovePart();
    }
    CMangaAfter::LayerEdit(view, t.layer);
    return kMoveBits;
}

int EventLayerRotate(CMangaEvent* event, double cx, double cy) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || Hidden(*t.page, t.index)) return 0;
    CMangaLayer& layer = *t.layer;
    CMangaVector* active = layer.TypeVector() ? layer.vectors.active_item() : nullptr;
    if (!active) return kMoveBits;
    // The active object's angle stands for the whole selection and is zeroed at once, so the same
    // turn cannot be committed twice.
    const double angle = active->m_rotating;
    active->m_rotating = 0.0;
    if (angle == 0.0) return 0;
    if (layer.vectors.selected_count() > 0) {
        if (!Turnable(layer)) return 0;
        // The drag has turned the objects already. The snap below rounds their points, which a
        // record of the angle cannot take back, so the layer is recorded whole as it was before
        // the turn.
        layer.AddRoting(-angle, cx, cy);
        const bool kept = t.undo->PushUndoLayer(&layer, t.index, "Rotate Layer");
        // With a drag of angle 30 the layer is turned by -30, recorded, then turned by 30 again.
        // If the record fails the second turn is left out, and the objects stay as they were
        // before the drag.
        if (kept) layer.AddRoting(angle, cx, cy);
        // Cleared on all objects, selected or not, so that the next drag counts from 0.
        for (int i = 0; i < layer.vectors.count(); ++i) layer.vectors[i]->m_rotating = 0.0;
        if (!kept) {
            CMangaAfter::VectorEdit(t.view, &layer, layer.vectors.active());
            return 0;
        }
        const CMangaSystem* system = t.system;
        const TSnapPosition snapTo = BindSnapImage(t.align, system ? &system->grid : nullptr, t.page->Dpi());
        for (int i = 0; i < layer.vectors.count(); ++i) {
            if (!layer.vectors.selected(i)) continue;
            layer.vectors[i]->SnapOffset(snapTo);
            layer.vectors[i]->UpdateThumb();
        }
    }
    CMangaAfter::VectorEdit(t.view, &layer, layer.vectors.active());
    return kMoveBits;
}

int EventLayerCenter(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || Hidden(*t.page, t.index)) return 0;
    CMangaLayer& layer = *t.layer;
    if (!layer.TypeVector() || !layer.vectors.active_item()) return kMoveBits;
    // The common centre is the mean of the objects' own centres, not the middle of their joint
    // bounds: centres at x 100, 300 and 320 give 240, while the middle of the outermost two is
    // 210.
    double sumX = 0.0, sumY = 0.0;
    int n = 0;
    for (int i = 0; i < layer.vectors.count(); ++i) {
        if (!layer.vectors.selected(i)) continue;
        double x = 0.0, y = 0.0;
        layer.vectors[i]->RegionCenter(&x, &y);
        sumX += x;
        sumY += y;
        ++n;
    }
    if (n > 0) {
        // One distance serves all the objects, so their arrangement is kept. On a page 1000 wide,
        // a mean of 240 gives dx = 500 - 240 = 260. The test on n keeps the division from meeting
        // zero.
        const double dx = t.page->width / 2 - sumX / n, dy = t.page->height / 2 - sumY / n;
        if (!t.undo->PushUndoVectorMoves(&layer, t.index, dx, dy, "Vector Centering")) return 0;
        for (int i = 0; i < layer.vectors.count(); ++i) {
            if (!layer.vectors.selected(i)) continue;
            layer.vectors[i]->MoveOffset(int(dx), int(dy));
            layer.vectors[i]->UpdateThumb();
        }
    }
    CMangaAfter::VectorEdit(t.view, &layer, layer.vectors.active());
    return kMoveBits;
}

// Does nothing when the event leads to no page.
void EventLayerMoveReset(CMangaEvent* event) {
    if (CMangaEngine* page = CommandTarget(event).page) ResetPending(*page);
}

} // namespace kiln
