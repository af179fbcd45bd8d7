// Pointer input of the object list: selection clicks, the visibility column and its drag, the
// reorder drag and double clicks.
#include "core/base/key_state.h"
#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/panelviews/manga_view_object.h"
#include "core/view/manga_view.h"

namespace kiln {

// Returns the mu bits of what the press touched, 0 when it was not taken or there is no list. The
// column is tested before the keys, so Shift means "all the others" there and a range elsewhere.
int CMangaViewObject::OnMouseDown(CViewWindow* window, CMangaView* view, int x, int y) {
    if (!m_pointer.Press(x, y)) return 0;
    TObjectList* list = Objects(view);
    if (!list) return 0;
    const int i = CurrentPos(list);
    int bits = 0;
    if (i != -1) {
        if (x <= kVisibleRight) {
            bits = PressVisibility(*view, *list, i);
        } else if (IsKeydown(MK_Ctrl)) {
            if (i < list->flags.count()) {
                list->set_selected(i, !list->selected(i));
                // Ctrl makes the row active only when it switches it on; switching it off leaves
                // the active index to select_adjust.
                if (list->selected(i)) list->set_active(i);
            }
            list->select_adjust();
            bits = muCanvasView;
        } else if (IsKeydown(MK_Shift)) {
            SelectToActive(*list, i);
            bits = muCanvasView;
        } else {
            // Pressing the row that is already the sole selection and active leaves the selection
            // alone; pressing one of several selected rows reduces the selection to it.
            if (i != list->active() || list->selected_count() >= 2) {
                list->clear_selection();
                list->set_active(i);
                list->set_selected(i, true);
                list->select_adjust();
            }
            // A locked layer still lets the selection change but starts no reorder drag.
            const CMangaLayer* layer = view->Page()->ActiveLayer();
            if (!layer->prop.locked) {
                m_dragSource = i;
                // Kept beside the index so that OnMouseUp can tell whether the list changed during
                // the drag.
                m_dragObject = (*list)[i];
            }
            bits = muEdited | muCanvasView;
        }
    }
    UpdateView(window, view);
    return bits;
}

// With Shift, flips each other row at once and starts no drag. Without it, flips row i and begins
// a sweep that OnMouseMove carries on.
int CMangaViewObject::PressVisibility(CMangaView& view, TObjectList& list, int i) {
    const int count = list.count();
    if (IsKeydown(MK_Shift)) {
        for (int k = 0; k < count; ++k)
            if (k != i) list[k]->m_prop.m_visible = !list[k]->m_prop.m_visible;
    } else {
        // The states before this press, taken ahead of the flip below. The sweep sets rows to the
        // opposite of these, and m_toggled marks row i as done so that the sweep does not handle
        // it again.
        m_visibleAtPress.assign(size_t(count), false);
        for (int k = 0; k < count; ++k) m_visibleAtPress[size_t(k)] = list[k]->m_prop.m_visible;
        m_toggled.assign(size_t(count), false);
        m_toggled[size_t(i)] = true;
        m_visibilityDrag = true;
        list[i]->m_prop.m_visible = !list[i]->m_prop.m_visible;
    }
    CMangaEngine& page = *view.Page();
    const TCursor previous = BeginWaitCursor();
    page.ActiveLayer()->UpdateNavi();
    view.AddDirty();
    page.Edit();
    EndWaitCursor(previous);
    return muCanvasView | muNaviView;
}

int CMangaViewObject::OnMouseMove(CViewWindow* window, CMangaView* view, int x, int y) {
    m_pointer.Move(x, y);
    // Cleared on each move, so whatever the pointer has left loses its highlight.
    m_hoverIndex = m_hover32 = m_hover8 = m_hover1 = -1;
    int bits = 0;
    if (TObjectList* list = Objects(view)) {
        m_hoverIndex = CurrentPos(list);
        const size_t k = size_t(m_hoverIndex);
        // A row the list gained since the press is left alone.
        if (m_visibilityDrag && m_hoverIndex != -1 && k < m_toggled.size() && !m_toggled[k]) {
            (*list)[m_hoverIndex]->m_prop.m_visible = !m_visibleAtPress[k];
            m_toggled[k] = true;
            bits = muCanvasView | muNaviResize;
        }
    }
    if (view && view->Page() && x >= 0 && x < m_surface.width) HoverSections(*view, y);
    UpdateView(window, view);
    return bits;
}

void CMangaViewObject::HoverSections(CMangaView& view, int y) {
    const CMangaLayer* layer = view.Page()->ActiveLayer();
    if (!layer) return;
    // Section 0 covers y 0 to 69 and section 1 covers 70 to 139; these are the kSection bands that
    // UpdateViewBitmap paints. A 1-bit layer has only the first.
    const int section = y >= 0 && y < 70 ? 0 : (y >= 70 && y < 140 ? 1 : -1);
    if (layer->type == Layer32bpp) m_hover32 = section;
    if (layer->type == Layer8bpp) m_hover8 = section;
    if (layer->type == Layer1bpp) m_hover1 = section == 0 ? 0 : -1;
}

int CMangaViewObject::OnMouseUp(CViewWindow* window, CMangaView* view, CMangaUndo* undo) {
    m_pointer.Release();
    TObjectList* list = Objects(view);
    // Source and target are read before EndDrag clears the drag.
    const int d = m_dragSource;
    const int t = list ? DragPos(list) : -1;
    // The move is made only while the grabbed object still stands where it was pressed.
    const bool fits = list && t != -1 && d != -1 && t != d && list->valid(t) && (*list)[d] == m_dragObject;
    // Ends the drag even when the drop is refused, so no row stays grabbed.
    EndDrag();
    if (!fits) return 0;
    CMangaEngine& page = *view->Page();
    // Recorded ahead of the insert, while the list still has its old order, and with the same two
    // indices.
    if (undo) undo->PushUndoVectorInsert(page.ActiveIndex(), t, d, "Vector (Insert)");
    list->insert(t, d);
    page.ActiveLayer()->OnUpdate();
    UpdateView(window, view);
    view->AddDirty();
    return muLayerResize | muCanvasView | muObjectResize | muNaviResize;
}

// The press-time visibility arrays stay filled; they are consulted only while m_visibilityDrag is
// set, and the next press that sets it refills them.
void CMangaViewObject::EndDrag() {
    m_dragSource = -1;
    m_dragObject = nullptr;
    m_visibilityDrag = false;
}

int CMangaViewObject::OnDoubleClick(CViewWindow* window, CMangaView* view) {
    m_pointer.swallow = true;
    // In the visibility column a double click is handed on as a further press and returns -1;
    // elsewhere the index of the row under the pointer is returned.
    if (m_pointer.x <= kVisibleRight) {
        OnMouseDown(window, view, m_pointer.x, m_pointer.y);
        return -1;
    }
    return CurrentPos(Objects(view));
}

} // namespace kiln
