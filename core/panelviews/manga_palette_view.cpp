/*
 * Lays the palette out as a grid of swatches and turns mouse events into a pick, a background
 * colour or a new order. UpdateView settles the layout while drawing and leaves the column and row
 * counts behind; OnIndex hit-tests with them and OnResize fits the scroll bar with them. Before
 * the first drawing both counts are 0 and OnIndex answers -1. OnMouseMove records the hovered
 * index, which a running drag also reads as its drop place. Indices are checked against the
 * present palette size before a swatch is read through them.
 */
#include "core/panelviews/manga_palette_view.h"

#include "core/engine/manga_engine_cms.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/panelviews/ui_scaled.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kBlue = Bpp32(0xFF0000FF);

// The frame on a swatch's border, and the one a pixel inside it.
void DrawOuterFrame(CImage32& image, int x, int y, int c, TBpp32 colour, uint8_t opacity) {
    // Both corners belong to the frame: a 14-pixel swatch is framed from x to x + 13.
    const int e = std::max(1, c - 1);
    DrawFrameEdges(&image, x, y, x + e, y + e, colour, opacity);
}
void DrawInnerFrame(CImage32& image, int x, int y, int c, TBpp32 colour, uint8_t opacity) {
    // For 14 pixels e is 12, so this frame runs from x + 1 to x + 12.
    const int e = std::max(1, c - 3) + 1;
    DrawFrameEdges(&image, x + 1, y + 1, x + e, y + e, colour, opacity);
}

// A white square with the colour inside it, as it is stored.
void DrawSwatch(CImage32& image, int x, int y, int c, TBpp32 colour) {
    image.Fill(x, y, c, c, kWhite);
    image.Fill(x + 1, y + 1, c - 2, c - 2, colour);
}

} // namespace

CMangaPaletteView::CMangaPaletteView() : m_surface(8, 8) {}

// Hover and selection are kept across a switch; an index beyond the new palette's end fails Valid,
// so it is neither drawn nor erased.
void CMangaPaletteView::Initialize(CScrollBarField* bar, int top, std::vector<CMangaPalette>* palette) {
    m_bar = bar;
    m_top = top;
    m_palette = palette;
}

int CMangaPaletteView::BarPos() const {
    return ScrollBarPos(m_bar);
}

int CMangaPaletteView::W() const {
    return UIScaled(14);
}

void CMangaPaletteView::ClearIndex() {
    m_hover = m_active = -1;
}

void CMangaPaletteView::SetActiveIndex(int i) {
    if (Valid(i)) m_active = i;
}

void CMangaPaletteView::SetOnIndex(int i) {
    if (i == -1 || Valid(i)) m_hover = i;
}

void CMangaPaletteView::SetColor(TBpp32 colour) {
    for (int i = 0; i < Count(); ++i)
        if ((*m_palette)[size_t(i)].color == colour) {
            m_active = i;
            return;
        }
}

bool CMangaPaletteView::DeleteEnabled() const {
    return Count() > 0 && Valid(m_active);
}

// Points into the palette's vector, so adding or erasing swatches can invalidate it and a reorder
// can put another swatch behind it.
const CMangaPalette* CMangaPaletteView::ActivePalette() const {
    return DeleteEnabled() ? &(*m_palette)[size_t(m_active)] : nullptr;
}

// Both indices are dropped because the swatches after the erased one move down a place.
void CMangaPaletteView::EraseActive() {
    if (DeleteEnabled()) m_palette->erase(m_palette->begin() + m_active);
    ClearIndex();
}

int CMangaPaletteView::OnIndex(int x, int y) const {
    const int c = std::max(W(), 1);
    const int column = x / c;
    // With 14-pixel swatches, 7 columns, top 30 and the bar at 14, the point (30, 50) gives column
    // 2 and row 34 / 14 = 2, hence index 16.
    const int64_t row = (int64_t(y) - m_top + BarPos()) / c;
    if (column >= m_columns || row >= m_rows) return -1;
    const int64_t i = row * m_columns + column;
    // The count also rejects the empty cells after the last swatch in its row.
    return i < 0 || i >= Count() ? -1 : int(i);
}

CPaletteUpdate CMangaPaletteView::OnResize(int w, int h) {
    m_surface.Resize(w, h);
    if (m_bar) {
        FitScrollBar(m_bar, m_rows, W(), h);
        ForceScrollBar(m_bar);
    }
    return {};
}

void CMangaPaletteView::UpdateView(CViewWindow* window, CMangaEngineCMS* cms) {
    m_checker.Fill(m_surface, kWhite, Bpp32(0xFFE8E8E8), 5);
    const int c = std::max(W(), 1), p = BarPos(), n = Count();
    // Swatches in palette order, left to right; a row ends where the next swatch would reach
    // the surface's right edge.
    std::vector<std::pair<int, int>> places(size_t(std::max(n, 0)));
    int x = 0, y = 0, height = 0, columns = -1;
    for (int i = 0; i < n; ++i) {
        places[size_t(i)] = {x, y - p};
        DrawSwatch(m_surface, x, y - p, c, (*m_palette)[size_t(i)].color);
        DrawOuterFrame(m_surface, x, y - p, c, Bpp32(0xFF000000), 24);
        x += c;
        // On a 100-pixel surface the seventh 14-pixel swatch leaves x at 98, and 98 + 14 >= 100
        // ends the row at 7 columns.
        if (x + c >= m_surface.width) {
            if (columns == -1) columns = i + 1;
            x = 0;
            y += c;
            // A row that the last swatch fills adds no height: 14 swatches in 7 columns make 2
            // rows, not 3.
            if (i != n - 1) height += c;
        }
    }
    m_columns = columns == -1 ? n : columns;
    m_rows = height / c + 1;

    if (Valid(m_hover)) {
        const auto [hx, hy] = places[size_t(m_hover)];
        DrawOuterFrame(m_surface, hx, hy, c, kRed, 128);
    }
    if (Valid(m_active)) {
        const auto [ax, ay] = places[size_t(m_active)];
        DrawOuterFrame(m_surface, ax, ay, c, kRed, 196);
        DrawInnerFrame(m_surface, ax, ay, c, kRed, 196);
    }
    // Comes after the red frames, so the white wash pales them too. Over the source itself there
    // is no wash, as a drop there moves nothing.
    if (m_dragging && Valid(m_hover) && Valid(m_dragSource) && !locked) {
        if (m_hover != m_dragSource) m_surface.Fill(kWhite, 96);
        const auto [hx, hy] = places[size_t(m_hover)];
        DrawSwatch(m_surface, hx, hy, c, (*m_palette)[size_t(m_dragSource)].color);
        DrawOuterFrame(m_surface, hx, hy, c, kBlue, 255);
        DrawInnerFrame(m_surface, hx, hy, c, kBlue, 255);
    }
    // Comes after all drawing, so the frames and the checker are converted along with the
    // swatches.
    if (cms) cms->TransformAuto(&m_surface);
    DisplaySurface(window, m_surface, 0, m_top);
}

CPaletteUpdate CMangaPaletteView::OnMouseDown(int x, int y, TButtonType button) {
    m_button = button;
    if (m_doubleClick) {
        m_doubleClick = false;
        return {};
    }
    const int i = OnIndex(x, y);
    if (i == -1 || (button != ButtonLeft && button != ButtonRight)) return {};
    m_dragging = true;
    // The right button starts a drag as well, but its press answers kind 0; the release decides
    // between background colour and reorder.
    m_dragSource = i;
    return button == ButtonLeft ? CPaletteUpdate{1, i, 0} : CPaletteUpdate{};
}

CPaletteUpdate CMangaPaletteView::OnMouseMove(int x, int y, TButtonType) {
    m_hover = OnIndex(x, y);
    return {};
}

CPaletteUpdate CMangaPaletteView::OnMouseUp(int, int, TButtonType) {
    CPaletteUpdate result;
    // The release position is not used: the target is the hover of the last move, and -1 there
    // cancels the drop.
    if (m_dragging && Valid(m_dragSource) && Valid(m_hover)) {
        if (m_hover == m_dragSource && m_button == ButtonRight) {
            result = {2, 0, m_hover};
        } else if (!locked) {
            // The swatches between shift one place toward the source's old place.
            std::vector<CMangaPalette>& palette = *m_palette;
            const auto at = [&](int i) { return palette.begin() + i; };
            // Dragging 3 onto 1 turns A B C D E into A D B C E; dragging 1 onto 3 gives A C D B E.
            // A left click without a move rotates nothing and picks the swatch again.
            if (m_hover < m_dragSource)
                std::rotate(at(m_hover), at(m_dragSource), at(m_dragSource + 1));
            else
                std::rotate(at(m_dragSource), at(m_dragSource + 1), at(m_hover + 1));
            result = {1, m_hover, 0};
        }
    }
    m_dragging = false;
    m_dragSource = -1;
    return result;
}

} // namespace kiln
