// Painting the object list: each row composed in one scratch row and laid onto the surface, the
// rows between a grabbed object and its drop target shifted, the grabbed row following the
// pointer.
#include "core/base/key_state.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/manga_view_object.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/whole_image_blt.h"

namespace kiln {

namespace {

// Edge colour of the chip squares that DrawChips lays under each colour swatch.
constexpr TBpp32 kChipBorder = Bpp32(0xFF808080);

// Index into m_icons for an object type; -1 for a type without a case, which ComposeRow tests
// before it indexes.
int IconSlot(TVectorType type) {
    switch (type) {
    case VectorText:
        return 0;
    case VectorRect:
        return 1;
    case VectorPolygon:
        return 2;
    case VectorEllipse:
        return 3;
    case VectorImage:
        return 4;
    case VectorStroke:
        return 5;
    case VectorFrame:
        return 6;
    case VectorLine:
        return 7;
    case VectorComic:
        return 8;
    case Vector3D:
        return 9;
    case VectorFrameRect:
        return 10;
    }
    return -1;
}

} // namespace

// Row r = 0, at the top, shows the last object: with 5 objects it takes i = 4, and object 0 ends
// at the bottom. BarPos() is subtracted from each y, so the list scrolls by pixels.
void CMangaViewObject::DrawObjects(TObjectList& list) {
    const int count = list.count();
    const int w = m_surface.width, s = BarPos();
    const int hovered = CurrentPos(&list);
    const int target = DragPos(&list);
    const int active = count > 0 ? list.active() : -1;
    int column = 0;
    // 0 is outside the visibility column, 1 inside it, 2 inside it with Shift held. The red
    // preview in ComposeRow follows the same split as PressVisibility.
    if (m_pointer.x >= 0 && m_pointer.x <= kVisibleRight) column = IsKeydown(MK_Shift) ? 2 : 1;
    const bool dropping = target != -1 && target != active && m_dragSource != -1;

    m_row.Resize(w, kRowHeight);
    for (int r = 0; r < count; ++r) {
        const int i = count - 1 - r, y = kRowHeight * r - s;
        // The grabbed row is composed even when scrolled out of sight, because its picture is
        // still needed for m_floating.
        if (!m_surface.FillTest(0, y, w, kRowHeight) && i != m_dragSource) continue;
        ComposeRow(list, i, column, hovered);
        int shift = 0;
        if (dropping) {
            const int d = m_dragSource;
            // Higher indices stand higher up, so with d = 1 and target = 3 rows 1 to 3 slide 10
            // pixels down, towards the place the object leaves; with d = 3 and target = 1 they
            // slide up.
            if (d < target && d <= i && i <= target) shift = 10;
            if (target < d && target <= i && i <= d) shift = -10;
        }
        uint8_t opacity = 255;
        if (dropping && i == m_dragSource) {
            // Copied now because the next ComposeRow overwrites m_row; the row itself stays in the
            // list as a faint ghost.
            m_floating = m_row;
            opacity = 64;
        }
        // Tested after the drag, so a cut object that is being dragged shows at 196, not 64.
        if (list[i]->m_prop.m_cut) opacity = 196;
        BltAt(m_surface, 0, y + shift, m_row, opacity == 255 ? BltCopy : BltNormal, opacity);
    }
    // Drawn after the loop so that it lies over all the rows.
    if (dropping)
        BltAt(m_surface, m_pointer.x - m_pointer.pressX + 50, m_pointer.y - 20, m_floating, BltCopy, 255);
}

void CMangaViewObject::ComposeRow(TObjectList& list, int i, int column, int hovered) {
    CImage32& row = m_row;
    CMangaVector& object = *list[i];
    const int w = row.width;
    // The bottom row closes its frame on its own last line. The others put that edge one line
    // lower, where the next row's top edge falls.
    const int b = i == 0 ? kRowHeight - 1 : kRowHeight;
    const bool isActive = i == list.active();

    row.Fill(kWhite);
    // The tints add up: a row both selected and active is blended twice. They start at x = 20 and
    // leave the visibility column plain.
    if (list.selected(i)) row.Fill(20, 0, w - 20, kRowHeight, UIColorHighlight(), 64);
    if (isActive) row.Fill(20, 0, w - 20, kRowHeight, UIColorHighlight(), 128);
    if (i == m_hoverIndex && m_dragSource == -1 && column == 0)
        row.Fill(20, 0, w - 20, kRowHeight, UIColorHighlight(), 24);
    DrawFrameEdges(&row, 0, 0, kVisibleRight, b, kRowFrameLine);
    if (object.m_prop.m_visible) {
        CCircleInfo<TBpp32> disc;
        disc.color = kBlack;
        disc.opacity = 64;
        FillCircleAA(&row, 10, 20, 5.0, &disc);
        disc.color = kWhite;
        disc.opacity = 96;
        FillCircleAA(&row, 10, 20, 2.5, &disc);
    }
    // Marks what a press would flip: the row under the pointer, or with Shift each row except that
    // one.
    if ((column == 1 && i == hovered) || (column == 2 && i != hovered))
        row.Fill(0, 0, 20, kRowHeight, Bpp32(0xFFFF0000), 12);

    DrawThumbnail(object);
    const int slot = IconSlot(object.m_prop.m_type);
    if (slot >= 0 && m_icons[size_t(slot)]) BltAt(row, 72, 4, *m_icons[size_t(slot)], BltCopy, 255);
    m_text.Draw(&row, TypeText(object), 87, 4, 10, false, kBlack);
    m_text.Draw(&row, NameText(object), 72, 20, 12, isActive, kBlack);
    DrawFrameEdges(&row, 0, 0, std::max(w - 1, 1), b, kRowFrameLine);
    DrawChips(object);
}

void CMangaViewObject::DrawThumbnail(CMangaVector& object) {
    CImage32& row = m_row;
    const bool full = object.ThumbBpp() == 32;
    const int tw = full ? object.ShownThumb32().width : object.ShownThumb8().width;
    const int th = full ? object.ShownThumb32().height : object.ShownThumb8().height;
    // Centred on (42, 20): a thumbnail 30 wide and 20 high starts at (27, 10).
    const int x0 = 42 - tw / 2, y0 = 20 - th / 2;
    row.FillChecker(x0, y0, tw, th, kWhite, Bpp32(0xFFE0E0E0), 8, x0, y0);
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    if (full) {
        row.Blt(&info, x0, y0, &object.m_thumb32);
    } else {
        // An 8-bit thumbnail has no colours of its own and is painted in the object's colour.
        info.paintColor = object.m_prop.m_color;
        BltRect(&info, row, x0, y0, object.m_thumb8, 0, 0, tw, th);
    }
    DrawFrameEdges(&row, x0, y0, x0 + std::max(tw - 1, 1), y0 + std::max(th - 1, 1), kBlack, 128);
}

void CMangaViewObject::DrawChips(const CMangaVector& object) {
    const TMangaVectorProp& p = object.m_prop;
    if (p.m_type == VectorImage || p.m_type == VectorComic || p.m_type == Vector3D) return;
    const int w = m_row.width;
    // The edge chip goes first, 3 pixels up and left of the fill chip, which then covers its lower
    // right corner. Each 10 x 10 square keeps a 1-pixel border around its 8 x 8 swatch.
    if (p.m_type == VectorText && object.m_text.edgePixel != 0) {
        m_row.Fill(w - 17, 23, 10, 10, kChipBorder);
        m_row.Fill(w - 16, 24, 8, 8, object.m_text.edgeColor);
    }
    m_row.Fill(w - 14, 26, 10, 10, kChipBorder);
    m_row.Fill(w - 13, 27, 8, 8, p.m_color);
}

} // namespace kiln
