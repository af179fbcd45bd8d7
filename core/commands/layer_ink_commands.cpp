/*
 * Grows, shrinks or evens out the ink of the active layer while holding the event lock. Growing
 * and shrinking share one path and differ by a flag, and a template serves both pixel depths. The
 * undo record is pushed before any pixel changes, and a reshape that does not finish takes its
 * record away again. Once the guards are passed, the run ends in the after-edit step whether or
 * not pixels changed.
 */
#include "core/commands/layer_ink_commands.h"

#include "core/commands/command_frame.h"
#include "core/commands/ink_reshape.h"
#include "core/commands/layer_homogen_hook.h"
#include "core/control/manga_after.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

namespace kiln {

namespace {

// The event lock held for one command's run, taken only when it was free.
class CEventLockHold {
public:
    // Only the hold that found the lock free sets and clears it. A hold made while the lock is
    // taken leaves it alone on destruction, so the outer command keeps it.
    CEventLockHold() : m_taken(!EventLocked()) {
        if (m_taken) SetEventLocked(true);
    }
    ~CEventLockHold() {
        if (m_taken) SetEventLocked(false);
    }
    CEventLockHold(const CEventLockHold&) = delete;
    CEventLockHold& operator=(const CEventLockHold&) = delete;
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

// The two overloads let the template below choose the blend by the store's pixel type; the mask is
// 8-bit for both.
void ApplyWithMask(const NRECT& r, const CImageTile1& source, CImageTile1& target, const CImageTile8& mask,
                   int x, int y) {
    CMangaAfter::ApplyWithMask1(r, source, target, mask, x, y);
}

void ApplyWithMask(const NRECT& r, const CImageTile8& source, CImageTile8& target, const CImageTile8& mask,
                   int x, int y) {
    CMangaAfter::ApplyWithMask8(r, source, target, mask, x, y);
}

// Grows or shrinks the layer's store under one record. With a selection the work is done on a
// copy of the cells within the distance of it, then laid back where the selection allows.
template <class Tile>
void ReshapeStore(const TCommandTarget& t, Tile& store, int distance, bool grow, bool round,
                  TProgressCallback progress, const char* label) {
    const CMangaLayer& layer = *t.layer;
    distance = ReshapeReach(store, distance);
    NRECT work = SelectionRect(t.select);
    if (work.IsNull()) {
        const NRECT whole(0, 0, store.Width(), store.Height());
        if (!t.undo->PushUndoRect(store, &whole, t.index, label)) return;
        if (!ReshapeInk(store, distance, grow, round, progress)) t.undo->DropNewest();
        return;
    }
    // The margin lets ink just outside the selection take part in the result. A selection from x
    // 100 with width 50 and a distance of 4 gives x 96 and width 58, still in page coordinates
    // until the next step.
    work.Extend(distance, distance);
    work = PageToLayer(work, layer);
    if (!t.undo->PushUndoRect(store, &work, t.index, label)) return;
    Tile copy;
    if (!copy.Resize(store.Width(), store.Height())) {
        t.undo->DropNewest();
        return;
    }
    copy.Sync(store, &work);
    if (!ReshapeInk(copy, distance, grow, round, progress)) {
        t.undo->DropNewest();
        return;
    }
    // The first write to the store on this path, so the early returns above have at most the
    // record to take back.
    ApplyWithMask(work, copy, store, t.select->m_image, layer.OfsX(), layer.OfsY());
}

void Reshape(CMangaEvent* event, int distance, bool grow, bool round, TProgressCallback progress,
             const char* label) {
    const CEventLockHold lock;
    if (!lock.Taken()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !LayerWritable(*t.page, t.index) || distance < 1) return;
    if (t.layer->type == Layer1bpp)
        ReshapeStore(t, t.layer->img1, distance, grow, round, progress, label);
    else if (t.layer->type == Layer8bpp)
        ReshapeStore(t, t.layer->img8, distance, grow, round, progress, label);
    CMangaAfter::LayerEdit(t.view, t.layer);
}

} // namespace

void EventLayerExtend(CMangaEvent* event, int distance, bool round, TProgressCallback progress) {
    Reshape(event, distance, true, round, progress, "Layer (Extend)");
}

void EventLayerShrink(CMangaEvent* event, int distance, bool round, TProgressCallback progress) {
    Reshape(event, distance, false, round, progress, "Layer (Shrink)");
}

void EventLayerHomogen(CMangaEvent* event, uint8_t density, TProgressCallback progress) {
    const CEventLockHold lock;
    if (!lock.Taken()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !LayerWritable(*t.page, t.index)) return;
    const TLayerHomogen homogen = LayerHomogen();
    if (t.layer->type == Layer8bpp && homogen) {
        CMangaLayer& layer = *t.layer;
        const NRECT s = SelectionRect(t.select);
        const NRECT r =
            s.IsNull() ? NRECT(0, 0, layer.img8.Width(), layer.img8.Height()) : PageToLayer(s, layer);
        // Without a limiting selection the mask is null and its offsets are 0. Otherwise the
        // offsets turn layer into page coordinates: with a layer offset of 30, layer x 12 reads
        // mask x 42.
        CImageTile8* mask = s.IsNull() ? nullptr : &t.select->m_image;
        if (t.undo->PushUndoRect(layer.img8, &r, t.index, "Layer (Homogenize)"))
            homogen(layer.img8, density, mask, mask ? layer.OfsX() : 0, mask ? layer.OfsY() : 0, progress);
    }
    CMangaAfter::LayerEdit(t.view, t.layer);
}

void EventLayerFillHole(CMangaEvent*, TProgressCallback) {
    const CEventLockHold lock;
}

} // namespace kiln
