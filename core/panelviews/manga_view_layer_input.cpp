// Pointer and key input of the layer list: hit tests, eye clicks and eye drags, folder toggles,
// activation and selection requests, and the drag that moves layers.
#include "core/base/key_state.h"
#include "core/commands/layer_insert_commands.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/panelviews/list_rows.h"
#include "core/panelviews/manga_view_layer.h"
#include "core/view/manga_view.h"

#include <cstdlib>

namespace kiln {

namespace {

// The wait cursor lives until the function returns, so it covers the whole activation.
void SetActiveWaiting(CMangaEngine& page, int index) {
    CWaitCursor wait;
    page.SetActive(index);
}

bool OnionSkin(const CMangaEngine& page) {
    return page.animationPart && page.animationPart->enabled;
}

} // namespace

// The three key tests each demand an exact modifier state, so at most one of them holds. Ctrl with
// Shift, or anything with Alt, matches none, and such a press on a row body neither changes the
// selection nor arms a drag.
bool CMangaViewLayer::KeyActiving() {
    return !IsKeydown(MK_Ctrl) && !IsKeydown(MK_Shift) && !IsKeydown(MK_Alt);
}

bool CMangaViewLayer::KeyMultiSelecting() {
    return IsKeydown(MK_Shift) && !IsKeydown(MK_Ctrl) && !IsKeydown(MK_Alt);
}

bool CMangaViewLayer::KeyInvertSelecting() {
    return IsKeydown(MK_Ctrl) && !IsKeydown(MK_Shift) && !IsKeydown(MK_Alt);
}

int CMangaViewLayer::CurrentPos(CMangaView* view, int* offset) const {
    return PosIn(Snapshot(view), offset);
}

// Rows run newest first on screen while positions count from the oldest, so the row hit is
// flipped: with 5 rows, row 0 is position 4. A position counts shown rows; list.Index() turns it
// into the page's layer index.
int CMangaViewLayer::PosIn(const TList& list, int* offset) const {
    const TListHit hit = ListRowAt(m_pointer.y, BarPos(), H(), list.Count(), m_surface.height, true);
    if (offset) *offset = hit.offset;
    return NewestFirst(list.Count(), hit.row);
}

TLayerRowRegion CMangaViewLayer::CurrentRegion(CMangaView* view) const {
    return RegionIn(Snapshot(view));
}

// The column tests run left to right on x with the row's indent taken off. If VISIBLE_W() were 20
// and LINK_W() 16, a pointer at 50 on a row indented by 24 would give 26, the link column. The
// folder column exists on folder rows only; on other rows that strip is body.
TLayerRowRegion CMangaViewLayer::RegionIn(const TList& list) const {
    const int position = PosIn(list, nullptr);
    const CMangaLayer* layer = list.Layer(position);
    if (!layer) return LayerRegionNone;
    const int x = m_pointer.x - IndentIn(list, position);
    if (x < 0) return LayerRegionIndent;
    if (x < VISIBLE_W()) return LayerRegionEye;
    if (x < VISIBLE_W() + LINK_W()) return LayerRegionLink;
    if (layer->type == LayerFolder && x < VISIBLE_W() + LINK_W() + FOLDER_W()) return LayerRegionFolder;
    return LayerRegionBody;
}

// Visibility, folder toggles and plain activation are carried out here, while link clicks, Shift
// or Ctrl selection and thumbnail clicks only fill the event for the caller to act on. The result
// collects the update bits for what has to be refreshed.
int CMangaViewLayer::OnMouseDown(CViewWindow* window, CMangaView* view, int x, int y, TButtonType button,
                                 CMangaViewLayerEvent* event) {
    CMangaViewLayerEvent ignored;
    if (!event) event = &ignored;
    *event = CMangaViewLayerEvent{};
    // The event is cleared before this test, so a refused press leaves a blank event and not the
    // previous request.
    if (!m_pointer.Press(x, y)) return 0;
    int bits = 0;
    const TList list = Snapshot(view);
    CMangaEngine* page = list.page;
    const int position = PosIn(list, nullptr);
    const int index = position == -1 ? -1 : list.Index(position);
    if (page && page->layers.valid(index) && button == ButtonLeft) {
        CMangaLayer& layer = *page->LayerAt(index);
        const int rx = x - IndentIn(list, position);
        const bool alt = IsKeydown(MK_Alt);
        // Alt switches the eye and link columns off; the press is then handled like one on the row
        // body.
        if (rx >= 0 && rx < VISIBLE_W() + LINK_W() && !alt) {
            // A link click is only reported, as kind 2, and returns before the repaint at the end.
            if (rx >= VISIBLE_W()) {
                event->kind = 2;
                event->index = index;
                return muLayerView | muNaviResize | muObjectResize;
            }
            if (IsKeydown(MK_Shift)) {
                for (int i = 0; i < page->LayerCount(); ++i)
                    if (i != index) page->LayerAt(i)->prop.visible = !page->LayerAt(i)->prop.visible;
            } else {
                // An eye drag sets every layer it passes to the opposite of its state now.
                m_visibleBefore.assign(size_t(page->LayerCount()), false);
                for (int i = 0; i < page->LayerCount(); ++i)
                    m_visibleBefore[size_t(i)] = page->LayerAt(i)->prop.visible;
                // The pressed layer is flipped just below, after its old state was saved. Marking
                // it visited keeps later moves within its row from setting it again.
                m_eyeVisited.assign(size_t(page->LayerCount()), false);
                m_eyeVisited[size_t(index)] = true;
                m_eyeDrag = true;
                layer.prop.visible = !layer.prop.visible;
                page->Edit();
            }
            view->AddDirty();
            bits |= muNaviResize;
        } else {
            const bool modifier = IsKeydown(MK_Ctrl) || IsKeydown(MK_Shift) || alt;
            if (layer.type == LayerFolder && !modifier && rx - VISIBLE_W() - LINK_W() < FOLDER_W()) {
                layer.SetOpenFolder(!layer.OpenFolder());
                // Toggling the folder changes which rows are shown, so the hover row needs a new
                // snapshot; list still describes the rows before the toggle.
                m_hoverRow = CurrentPos(view);
                SetActiveWaiting(*page, index);
                bits |= muLayerResize;
            } else if (KeyMultiSelecting()) {
                event->kind = 4;
                event->index = index;
                bits |= muLayerView | muNaviResize | muObjectResize;
            } else if (KeyInvertSelecting()) {
                event->kind = 5;
                event->index = index;
                bits |= muLayerView | muNaviResize | muObjectResize;
            } else if (KeyActiving()) {
                const int selected = page->layers.selected_count();
                m_deferredActive = -1;
                // With layers 2, 3 and 4 selected, a press on 3 only stores 3 in m_deferredActive,
                // while a press on 7 activates 7 at once. A press on the sole selected layer that
                // is already active changes nothing.
                if (selected > 1 || index != page->ActiveIndex()) {
                    CWaitCursor wait;
                    // A click on one of several selected layers keeps the selection until the
                    // release, so that all of them can be dragged.
                    if (selected != 1 && page->layers.selected(index))
                        m_deferredActive = index;
                    else
                        page->SetActive(index);
                }
                // Only this branch arms a drag. After any other press m_dragSource stays -1 and
                // InsertPosIn() finds no drop place. The id is kept beside the index because an
                // index alone can come to mean another layer.
                m_dragSource = index;
                m_dragSourceId = layer.id;
                m_dragging = true;
            }
            // m_thumbRow was set by the last pointer move or key press with Ctrl held. It replaces
            // the kind chosen above but leaves event->index as it is.
            if (m_thumbRow != -1) {
                event->importIndex = list.Index(m_thumbRow);
                event->kind = IsKeydown(MK_Shift) ? 7 : 6;
                bits |= muLayerView | muNaviResize | muObjectResize;
            }
        }
    }
    // A right press moves the activation only while one layer is selected, so a multiple selection
    // survives it.
    if (page && page->layers.valid(index) && button == ButtonRight && page->layers.selected_count() == 1)
        SetActiveWaiting(*page, index);
    bits |= muLayerView | muObjectResize | muCanvasView;
    if (page && OnionSkin(*page)) {
        view->DisposeScrollCache();
        bits |= muNaviResize;
    }
    UpdateView(window, view);
    return bits;
}

int CMangaViewLayer::OnMouseMove(CMangaView* view, int x, int y) {
    m_pointer.Move(x, y);
    const TList list = Snapshot(view);
    m_hoverRow = PosIn(list, nullptr);
    int bits = 0;
    if (m_eyeDrag && m_hoverRow != -1) {
        const int index = list.Index(m_hoverRow);
        // The page may have gained layers since the press; those lie past the saved states and are
        // skipped.
        if (list.page->layers.valid(index) && size_t(index) < m_eyeVisited.size() &&
            !m_eyeVisited[size_t(index)]) {
            // The new value comes from the state at the press, not the current one. Dragging from
            // a shown layer across a hidden one hides the first and shows the second.
            list.page->LayerAt(index)->prop.visible = !m_visibleBefore[size_t(index)];
            m_eyeVisited[size_t(index)] = true;
            view->AddDirty();
            bits = muCanvasResize | muNaviResize;
        }
    }
    UpdateThumbIn(list, m_hoverRow, x);
    return bits;
}

void CMangaViewLayer::UpdateThumbIndex(CMangaView* view, int position, int x) {
    UpdateThumbIn(Snapshot(view), position, x);
}

// The thumbnail is taken as a square H() wide, right of the indent, eye and link columns. It
// counts only with Ctrl held, and every call first clears the old row.
void CMangaViewLayer::UpdateThumbIn(const TList& list, int position, int x) {
    m_thumbRow = -1;
    if (position == -1 || !IsKeydown(MK_Ctrl)) return;
    const int c = IndentIn(list, position) + VISIBLE_W() + LINK_W();
    if (c <= x && x < c + H()) m_thumbRow = position;
}

// Repeats the test at the last pointer position, so pressing Ctrl over a thumbnail works without
// moving the pointer.
void CMangaViewLayer::OnKeyDown(CMangaView* view) {
    const TList list = Snapshot(view);
    UpdateThumbIn(list, PosIn(list, nullptr), m_pointer.x);
}

int CMangaViewLayer::InsertPos(CMangaView* view, bool* into) const {
    return InsertPosIn(Snapshot(view), into);
}

// Splits each row into thirds: the top one means above the row, the bottom one below it, and the
// middle one into it if it is a folder. If H() were 40, a third would be 13; with 5 rows, v = 90
// is row 2, offset 10, so the result is 3, just above position 2. The top third of row 0 gives the
// row count, one past the last position.
int CMangaViewLayer::InsertPosIn(const TList& list, bool* into) const {
    *into = false;
    if (m_dragSource == -1 || m_pointer.y < 0 || m_pointer.y >= m_surface.height) return -1;
    const int n = list.Count();
    const int64_t v = int64_t(m_pointer.y) + BarPos();
    // Division truncates towards zero, so without this test a small negative v would count as row
    // 0.
    if (v < 0) return -1;
    const int64_t row = v / H();
    const int offset = int(v % H()), third = H() / 3;
    if (row > n) return -1;
    // Just below the last row is still a drop place, the bottom of the list; further down is not.
    if (row == n) return offset < third ? 0 : -1;
    if (offset < third) return n - int(row);
    const int position = n - int(row) - 1;
    if (offset > 2 * third) return position;
    *into = list.Layer(position)->type == LayerFolder;
    return position;
}

bool CMangaViewLayer::CanInsert(CMangaView* view, int target, int source, bool* forbidden) const {
    return CanInsertIn(view ? view->Page() : nullptr, target, source, forbidden);
}

// The return value allows a drop between rows, while forbidden also bars a drop into a folder. It
// starts true, so an early return bars both unless it clears the flag first. Moving less than half
// a row counts as a click.
bool CMangaViewLayer::CanInsertIn(const CMangaEngine* page, int target, int source, bool* forbidden) const {
    *forbidden = true;
    if (!page || target == source || std::abs(m_pointer.y - m_pointer.pressY) < H() / 2) return false;
    if (page->layers.selected_count() >= 2) {
        const std::vector<int> moved = page->AffectedLayerIndex();
        // front() and back() serve as the lowest and highest moved index, so AffectedLayerIndex()
        // has to be in ascending order. For 2 and 5, the targets 3 and 4 are refused too.
        if (moved.empty() || (target >= moved.front() && target <= moved.back())) return false;
        *forbidden = false;
        return true;
    }
    if (!page->layers.valid(source)) return false;
    if (target == source + 1) {
        // The layer would stay where it is; a folder right above may still take it.
        *forbidden = false;
        return false;
    }
    // Only a target that lies in some folder can be inside the dragged one, so the contents are
    // searched only then.
    if (page->LayerAt(source)->type == LayerFolder && page->layers.valid(target) &&
        page->LayerAt(target)->parentId != -1) {
        // A folder cannot go into its own contents.
        const int32_t targetId = page->LayerAt(target)->id;
        for (int inside : page->BelongLayers(source))
            if (page->LayerAt(inside)->id == targetId) return false;
    }
    *forbidden = false;
    return true;
}

bool CMangaViewLayer::DragSourceHolds(const CMangaEngine& page) const {
    const CMangaLayer* layer = page.LayerAt(m_dragSource);
    return layer && layer->id == m_dragSourceId;
}

int CMangaViewLayer::OnMouseUp(CViewWindow*, CMangaView* view, CMangaUndo* undo, int x, int, TButtonType,
                               CMangaViewLayerEvent* event) {
    int result = 0;
    const TList list = Snapshot(view);
    CMangaEngine* page = list.page;
    bool into = false;
    const int position = InsertPosIn(list, &into);
    // A drag whose layer is gone or was moved meanwhile (an undo during the drag) drops nothing.
    if (position != -1 && page && DragSourceHolds(*page)) {
        int target = list.Index(position);
        int folderId = -1;
        const CMangaLayer* targetLayer = page->LayerAt(target);
        if (into && targetLayer && targetLayer->type == LayerFolder) {
            folderId = targetLayer->id;
        } else if (!into && targetLayer && targetLayer->type == LayerFolder && !targetLayer->OpenFolder()) {
            // Below a closed folder's hidden contents, not among them.
            target = position == 0 ? 0 : list.Index(position - 1) + 1;
        }
        bool forbidden = true;
        const bool allowed = CanInsertIn(page, target, m_dragSource, &forbidden);
        // A plain click ends up in the else branch, because too short a move is forbidden. That is
        // where the activation put off by the press happens.
        if ((into || allowed) && !forbidden)
            result = EventLayerInsert(view, undo, target, m_dragSource, folderId);
        else if (page->layers.valid(m_deferredActive))
            SetActiveWaiting(*page, m_deferredActive);
    }
    if (m_gearIcon && x >= GearLeft() && event) {
        event->index = -1;
        const int current = PosIn(list, nullptr);
        if (current != -1) {
            event->index = list.Index(current);
            event->kind = 3;
        }
    }
    // The drag state is cleared whatever the release did, and only after the drop tests, which
    // read it.
    m_dragSource = -1;
    m_dragSourceId = -1;
    m_deferredActive = -1;
    m_dragging = false;
    m_eyeDrag = false;
    m_pointer.Release();
    return result;
}

int CMangaViewLayer::OnDoubleClick(CViewWindow*, CMangaView* view) {
    const TList list = Snapshot(view);
    if (RegionIn(list) == LayerRegionBody && !IsKeydown(MK_Alt)) {
        m_pointer.swallow = true;
        return list.Index(PosIn(list, nullptr));
    }
    // Elsewhere the press origin moves to the pointer, so distances measured from it start again
    // at zero.
    m_pointer.pressed = false;
    m_pointer.pressX = m_pointer.x;
    m_pointer.pressY = m_pointer.y;
    return -1;
}

} // namespace kiln
