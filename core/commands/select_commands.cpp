// The selection commands that work on the whole mask: clear, select all, invert, grow, shrink,
// blur, to rectangle and move.
#include "core/commands/select_commands.h"

#include "core/commands/command_frame.h"
#include "core/commands/event_lock_scope.h"
#include "core/commands/ink_reshape.h"
#include "core/commands/select_blur_hook.h"
#include "core/commands/select_frame.h"
#include "core/control/manga_after.h"
#include "core/control/select_limits.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/image/image_filter.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

// The target of a selection command; null select when there is no page or selection.
TCommandTarget SelectTarget(CMangaEvent* event) {
    TCommandTarget t = CommandTarget(event);
    // Folding the missing page into a null select lets the commands test one pointer before they
    // use either.
    if (!t.page) t.select = nullptr;
    return t;
}

// The common end: outline from the whole mask, the kind, and the notification of r.
void FinishSelection(const TCommandTarget& t, TSelectType kind, NRECT r) {
    // Callers may pass a rectangle that reaches past the page; the notification gets only the part
    // on the mask. Outline and kind are set before it goes out, so whatever it reaches finds the
    // selection complete.
    r.GetAnd(r, WholeMask(*t.select));
    t.select->m_ants.GetRegion(&t.select->m_image);
    t.select->m_type = kind;
    CMangaAfter::SelectEdit(t.view, t.select, r.x, r.y, r.width, r.height);
}

} // namespace

void EventSelectClear(CMangaEvent* event) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    // The record must be pushed while the mask still holds the old pixels; when it cannot be kept,
    // the mask is left alone, since the change could not be undone.
    if (!t.select || !PushSelectRecord(t, WholeMask(*t.select), "Select (Clear)")) return;
    t.select->Clear();
    CMangaAfter::SelectEditClear(t.view, t.select);
}

void EventSelectAll(CMangaEvent* event) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select || !PushSelectRecord(t, WholeMask(*t.select), "Select (All)")) return;
    CImageTile8& mask = t.select->m_image;
    mask.Fill(TBpp8{255});
    // With every pixel set, the outline is simply the mask's border, so it is given as a rectangle
    // instead of being taken from the pixels.
    t.select->m_ants.GetRegionRect(&mask, 0, 0, mask.Width(), mask.Height());
    t.select->m_type = SelectAll;
    CMangaAfter::SelectEditFill(t.view, t.select);
}

void EventSelectInverse(CMangaEvent* event) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select || !PushSelectRecord(t, WholeMask(*t.select), "Select (Inverse)")) return;
    CImageTile8& mask = t.select->m_image;
    // A flat cell stays flat: it reads as one value, so does its inverse.
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col) {
            // A null tile marks a flat cell, which has no pixels to filter; its single value is
            // inverted instead, so 0 becomes 255 and 200 becomes 55.
            if (CImage8* tile = mask.Tile(col, row))
                tile->Filter(FilterNot, TBpp8{});
            else
                mask.SetFlat(col, row, TBpp8{uint8_t(255 - mask.Flat(col, row).v)});
        }
    FinishSelection(t, SelectShape, WholeMask(*t.select));
}

void EventSelectExtend(CMangaEvent* event, int n, bool round, TProgressCallback progress) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select || n < 1) return;
    // Taken only after the EventLocked test, which would otherwise refuse this very command. As a
    // scope object it lets go on every way out, and until then other edit commands return at once.
    const CEventLockScope lock;
    const bool done = ChangeMask(t, WholeMask(*t.select), "Select (Extend)",
                                 [&](const CImageTile8& mask, CImageTile8& result) {
                                     // The reshaping works in place, so it gets a copy. A false
                                     // from either call makes ChangeMask return before it pushes a
                                     // record or touches the live mask.
                                     return result.Copy(mask) && ReshapeInk(result, n, true, round, progress);
                                 });
    // Read after the new mask is in place, so the rectangle takes in the pixels the growth added.
    if (done) FinishSelection(t, SelectShape, t.select->m_image.AllocatedRect());
}

void EventSelectShrink(CMangaEvent* event, int n, bool round, TProgressCallback progress) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select || n < 1) return;
    const CEventLockScope lock;
    // Taken before the change: shrinking empties pixels near the old rim, and the rectangle of the
    // smaller mask could leave them out of the notification.
    const NRECT before = t.select->m_image.AllocatedRect();
    const bool done = ChangeMask(
        t, WholeMask(*t.select), "Select (Shrink)", [&](const CImageTile8& mask, CImageTile8& result) {
            return result.Copy(mask) && ReshapeInk(result, n, false, round, progress);
        });
    if (done) FinishSelection(t, SelectShape, before);
}

void EventSelectGauss(CMangaEvent* event, int radius, TProgressCallback progress) {
    const TSelectBlur blur = SelectBlur();
    // With no blur installed the command ends here, before any lock or record.
    if (EventLocked() || !blur) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select) return;
    const CEventLockScope lock;
    const bool done = ChangeMask(t, WholeMask(*t.select), "Select (Gauss)",
                                 [&](const CImageTile8& mask, CImageTile8& result) {
                                     // A failed copy ends the build before the blur runs, so the
                                     // selection and the history stay as they were.
                                     if (!result.Copy(mask)) return false;
                                     blur(&result, double(radius), progress);
                                     return true;
                                 });
    if (done) FinishSelection(t, SelectShape, t.select->m_image.AllocatedRect());
}

void EventSelectRectize(CMangaEvent* event, TProgressCallback) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select) return;
    const CEventLockScope lock;
    CImageTile8& mask = t.select->m_image;
    // Measured on the old mask, ahead of ChangeMask, because the reference shows the new mask once
    // the cells are swapped.
    NRECT bounds = mask.AllocatedRectDetail();
    // Cells that hold only zeros have no bounds.
    if (!bounds.IsNull() && mask.PixelGet(bounds.x, bounds.y).v == 0 && bounds.width == 1 &&
        bounds.height == 1)
        bounds.SetNull();
    const bool done = ChangeMask(t, WholeMask(*t.select), "Select (to Rect)",
                                 [&](const CImageTile8& m, CImageTile8& result) {
                                     // Only the size of the old mask is needed here; its pixels
                                     // are already summed up in the bounds.
                                     if (!result.Resize(m.Width(), m.Height())) return false;
                                     CFillInfo<TBpp8> info;
                                     info.op = FillNormal;
                                     info.color = TBpp8{255};
                                     if (!bounds.IsNull())
                                         result.Fill(&info, bounds.x, bounds.y, bounds.width, bounds.height);
                                     return true;
                                 });
    if (!done) return;
    // Null bounds leave nothing to outline, so the old outline is dropped.
    if (bounds.IsNull())
        t.select->m_ants.data.clear();
    else
        t.select->m_ants.GetRegionRect(&mask, bounds.x, bounds.y, bounds.width, bounds.height);
    t.select->m_type = SelectRect;
    // The old selected pixels all lay within these bounds, so the rectangle covers everything that
    // changed.
    CMangaAfter::SelectEdit(t.view, t.select, bounds.x, bounds.y, bounds.width, bounds.height);
}

void EventSelectMove(CMangaEvent* event, int dx, int dy) {
    if (EventLocked()) return;
    const TCommandTarget t = SelectTarget(event);
    if (!t.select) return;
    const CWaitCursor wait;
    CImageTile8& mask = t.select->m_image;
    const bool done =
        ChangeMask(t, WholeMask(*t.select), "Select (Move)", [&](const CImageTile8& m, CImageTile8& result) {
            if (!result.Resize(m.Width(), m.Height())) return false;
            CBltInfo<TBpp8> info;
            info.op = BltOr;
            // The whole old mask lands shifted in a separate one, so no pixel is overwritten
            // before it is read. With dx 10, column 0 goes to column 10 and the last ten columns
            // fall off the page.
            BltRect(&info, result, dx, dy, const_cast<CImageTile8&>(m), 0, 0, m.Width(), m.Height());
            return true;
        });
    if (!done) return;
    // Runs before the outline and the allocated rectangle are taken, so both come from the mask's
    // final cells.
    OptimizeAll(mask);
    t.select->m_ants.GetRegion(&mask);
    // A whole page moved is whole no longer; any other kind keeps its shape.
    if (t.select->m_type == SelectAll) t.select->m_type = SelectShape;
    // Covers the moved mask only; the place it left is not part of this rectangle.
    const NRECT after = mask.AllocatedRect();
    CMangaAfter::SelectEditNew(t.view, t.select, after.x, after.y, after.width, after.height);
}

} // namespace kiln
