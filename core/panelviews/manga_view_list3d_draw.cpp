// Painting the 3D object list: each row composed in one scratch row and laid onto the surface,
// the rows between a grabbed object and its drop target shifted, the grabbed row following the
// pointer.
#include "core/base/key_state.h"
#include "core/image/color_helpers.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/manga_view_list3d.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/whole_image_blt.h"

#include <algorithm>

namespace kiln {

namespace {

// Both discs share the centre of the 20 by 40 pixel cell. The white one is half the radius and
// comes second, or the black one would cover it. Cameras get a fainter mark.
void DrawVisibleMark(CImage32& row, bool camera) {
    CCircleInfo<TBpp32> disc;
    disc.color = kBlack;
    disc.opacity = camera ? 16 : 64;
    FillCircleAA(&row, 10, 20, 5.0, &disc);
    disc.color = kWhite;
    disc.opacity = camera ? 24 : 96;
    FillCircleAA(&row, 10, 20, 2.5, &disc);
}

} // namespace

int CMangaViewList3D::VisibilityPreview() const {
    if (m_pointer.x < 0 || m_pointer.x >= kVisibleWidth) return 0;
    return IsKeydown(MK_Ctrl) ? 2 : 1;
}

void CMangaViewList3D::UpdateView(CViewWindow* window) {
    m_surface.Fill(kGrey);
    const int n = Count();
    const int w = m_surface.width, scroll = BarPos();
    const int hovered = CurrentPos(), target = DragPos(), preview = VisibilityPreview();
    // A press makes the grabbed object active, so a target equal to the active index means the row
    // would stay put.
    const bool dropping = m_dragIndex != -1 && target != -1 && target != m_objects->Active();
    m_row.Resize(w, kRowHeight);
    for (int r = 0; r < n; ++r) {
        const int i = n - 1 - r, y = kRowHeight * r - scroll;
        const bool grabbed = dropping && i == m_dragIndex;
        // The grabbed row is composed even off the surface: it follows the pointer.
        if (!m_surface.FillTest(0, y, w, kRowHeight) && !grabbed) continue;
        ComposeRow(i, hovered, preview);
        int shift = 0;
        // The rows from source to target slide 10 pixels towards the place being vacated. Dragging
        // object 1 to index 3 shifts rows 1 to 3 down; dragging 3 to 1 shifts them up.
        if (dropping && m_dragIndex < target && m_dragIndex <= i && i <= target) shift = 10;
        if (dropping && target < m_dragIndex && target <= i && i <= m_dragIndex) shift = -10;
        if (grabbed) {
            // m_row is overwritten by the next ComposeRow(), so the grabbed row is copied for the
            // final blit. Its old place shows only a faint version.
            m_dragged = m_row;
            BltAt(m_surface, 0, y + shift, m_row, BltNormal, 64);
        } else {
            BltAt(m_surface, 0, y + shift, m_row, BltCopy, 255);
        }
    }
    // Drawn after the loop so that it lies above every row. A press at x = 100 with the pointer
    // now at 130 puts its left edge at 80; subtracting 20 centres the 40-pixel row on the pointer.
    if (dropping)
        BltAt(m_surface, 50 + m_pointer.x - m_pointer.pressX, m_pointer.y - 20, m_dragged, BltCopy, 255);
    DisplaySurface(window, m_surface, m_left, m_top);
}

// Later fills lie over earlier ones, so the white base comes first and the outer frame follows the
// tints and texts.
void CMangaViewList3D::ComposeRow(int i, int hovered, int preview) {
    CImage32& row = m_row;
    const TObject3DRow object = m_objects->Row(i);
    const bool camera = object.kind == Object3DRowCamera, active = i == m_objects->Active();
    // Keeps the frame's right edge at 1 or more on a surface narrower than two pixels.
    const int w = row.width, right = std::max(w - 1, 1);

    row.Fill(kWhite);
    if (active) row.Fill(kVisibleWidth, 0, w - kVisibleWidth, kRowHeight, UIColorHighlight(), 128);
    if (i == m_hoverIndex && !m_dragging && preview == 0)
        row.Fill(kVisibleWidth, 0, w - kVisibleWidth, kRowHeight, UIColorHighlight(), 24);
    DrawFrameEdges(&row, 0, 0, kVisibleWidth - 1, kRowHeight - 1, kBlack, 128);
    if (object.visible) DrawVisibleMark(row, camera);
    if ((preview == 1 && i == hovered) || (preview == 2 && i != hovered))
        row.Fill(0, 0, kVisibleWidth, kRowHeight, Bpp32(0xFFFF0000), 12);
    m_text.Draw(&row, Object3DDescription(object), 28, 5, 12, false, kBlack);
    m_text.Draw(&row, Object3DNameText(object), 28, 21, 14, active, kBlack);
    DrawFrameEdges(&row, 0, 0, right, kRowHeight - 1, kBlack);
    if (!camera) {
        row.Fill(w - 16, 24, 12, 12, kGrey);
        // The colour is inset by one pixel on each side, which leaves the grey square as its
        // border.
        row.Fill(w - 15, 25, 10, 10, object.colour);
    }
}

} // namespace kiln
