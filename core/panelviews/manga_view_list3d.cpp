/*
 * Handles the pointer and sizing of the 3D object list. Client coordinates become list coordinates
 * on entry, and each hit test works from the stored pointer, the scroll position and the current
 * row count. A press in the visibility column flips visibility, while one on a row body activates
 * the object and arms a drag. The release asks for the drop index, moves the object and then ends
 * the drag.
 */
#include "core/panelviews/manga_view_list3d.h"

#include "core/base/key_state.h"
#include "core/control/wait_cursor.h"
#include "core/panelviews/list_rows.h"

#include <cstdlib>

namespace kiln {

void CMangaViewList3D::OnResize(int w, int h) {
    m_surface.Resize(w, h);
    if (!m_objects) return;
    FitScrollBar(m_bar, Count(), kRowHeight, h);
    ForceScrollBar(m_bar);
}

int CMangaViewList3D::CurrentPos() const {
    const int n = Count();
    return NewestFirst(n, ListRowAt(m_pointer.y, BarPos(), kRowHeight, n, m_surface.height, true).row);
}

// With 5 unscrolled rows, object 3 is row 1. Pressed at y = 60 and dragged up to 15, it gives yy =
// 35, row 0, so index 4. At y = 25, yy is 45 and the answer is 3, its own index, which OnMouseUp()
// ignores.
int CMangaViewList3D::DragPos() const {
    if (CurrentPos() == m_dragIndex) return -1;
    const int y = m_pointer.y, dy = y - m_pointer.pressY;
    if (std::abs(dy) < 20 || y < 0 || y >= m_surface.height) return -1;
    // Half a row of bias: the row under the pointer counts once the pointer is past its middle.
    const int yy = y + BarPos() + (dy < 0 ? 20 : -20);
    if (yy < -39) return -1;
    return NewestFirst(Count(), yy / kRowHeight);
}

int CMangaViewList3D::OnMouseMove(int x, int y) {
    m_pointer.Move(x - m_left, y - m_top);
    m_hoverIndex = CurrentPos();
    return 0;
}

int CMangaViewList3D::OnMouseDown(int x, int y, TButtonType button) {
    const int px = x - m_left;
    if (!m_pointer.Press(px, y - m_top) || px < 0) return 0;
    const int i = CurrentPos();
    if (i == -1 || button != ButtonLeft) return 0;
    if (px < kVisibleWidth) {
        PressVisibility(i);
        return 0;
    }
    if (i != m_objects->Active()) {
        CWaitCursor wait;
        m_objects->SelectOnly(i);
        if (m_objects->Row(i).kind == Object3DRowCamera) m_objects->UseCamera(i);
    }
    m_dragIndex = i;
    m_dragging = true;
    return 0;
}

void CMangaViewList3D::PressVisibility(int i) {
    auto toggle = [this](int k) {
        const TObject3DRow row = m_objects->Row(k);
        if (row.kind != Object3DRowCamera) m_objects->SetVisible(k, !row.visible);
    };
    if (IsKeydown(MK_Ctrl)) {
        for (int k = 0; k < Count(); ++k)
            if (k != i) toggle(k);
    } else {
        toggle(i);
    }
}

int CMangaViewList3D::OnMouseUp(int, int, TButtonType) {
    // The target is read before EndDrag() and Release() because it depends on the grabbed index
    // and the press position.
    const int to = DragPos(), from = m_dragIndex, n = Count();
    // The list may have changed under the drag; only indexes it still has are moved.
    if (to != -1 && from != -1 && to != from && to < n && from < n) {
        CWaitCursor wait;
        m_objects->Move(to, from);
    }
    EndDrag();
    m_pointer.Release();
    return 0;
}

void CMangaViewList3D::EndDrag() {
    m_dragIndex = -1;
    m_dragging = false;
}

int CMangaViewList3D::OnDoubleClick() {
    m_pointer.swallow = true;
    if (m_pointer.x < kVisibleWidth) {
        OnMouseDown(m_pointer.x + m_left, m_pointer.y + m_top, ButtonLeft);
        return -1;
    }
    return CurrentPos();
}

} // namespace kiln
