// Painting the brush list: the checker, each group's header and open rows, the ungrouped rows,
// the dragged brush at its drop place and the veils.
#include "core/base/number_text.h"
#include "core/geometry/polygon_fill.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/manga_brush_list_view.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/ui_scaled.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr TBpp32 kRowLine = Bpp32(0xFF808080);
constexpr TBpp32 kHeader = Bpp32(0xFFDBDBDB);
constexpr TBpp32 kSelected = Bpp32(0xFF80C4F7);
constexpr TBpp32 kDropFrame = Bpp32(0xFF0000FF);

// An anti-aliased triangle on a circle of radius r about (cx, cy), its first corner at angle a
// measured clockwise from straight up: pi points down, pi / 2 right.
void DrawTriangle(CImage32& image, double cx, double cy, double r, double angle, uint8_t alpha) {
    // The corners lie 120 degrees apart. The cosine is subtracted because y grows downwards, so
    // angle 0 gives (cx, cy - r), above the centre, and pi gives (cx, cy + r), below it.
    std::vector<CVector2<double>> points;
    for (int k = 0; k < 3; ++k) {
        const double a = angle + k * 2.0 * std::numbers::pi / 3.0;
        points.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    CPolygonInfo info;
    info.antiAlias = info.overSample = true;
    FillPolygon(&image, points, kBlack, alpha, &info);
}

void BltGear(CImage32& image, int x, int y, const CImage32* gear, uint8_t opacity) {
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    info.opacity = opacity;
    image.Blt(&info, x, y, gear);
}

} // namespace

TBpp32 ThumbColor(int type) {
    static constexpr uint32_t kColours[kBrushKinds] = {
        0xFF303030, 0xFFD0D0D0, 0xFF83E6FF, 0xFFFFFFFF, 0xFF1BBB00, 0xFF107300, 0xFFFFB4FE, 0xFFFFE4CF,
        0xFFFF3A3A, 0xFFEEE323, 0xFFC6ED74, 0xFF3A59F8, 0xFFBE22FF, 0xFFFFAC00, 0xFFC7AA72,
    };
    // A type that IsBrushKind rejects is shown white rather than used as an index into the table.
    return Bpp32(IsBrushKind(type) ? kColours[type] : 0xFFFFFFFF);
}

void CMangaBrushListView::UpdateViewList(CViewWindow* window, bool dimmed) {
    m_checker.Fill(m_surface, kWhite, Bpp32(0xFFE8E8E8), 5);
    // y is a surface coordinate that moves on for every row, drawn or not, so rows scrolled out
    // still push the later ones down. With 20-pixel rows and a scroll of 30, the first header
    // falls at -30 and is skipped, and a row following it at -10 is drawn in part.
    int y = -BarPos();
    const int h = HL();
    for (int g = 0; g < int(groups.size()); ++g) {
        if (y + h >= 0 && y < m_surface.height) DrawHeader(g, y);
        y += h;
        // DrawGroupRows moves y past the rows it lays out. A closed group therefore takes up no
        // more than its header.
        if (groups[size_t(g)].expand) DrawGroupRows(g, y);
    }
    DrawGroupRows(-1, y);
    // The order matters from here: the drag feedback veils the finished rows and puts the dragged
    // one on top, and the dimming veil has to cover all of that.
    DrawDragFeedback();
    if (dimmed) m_surface.Fill(kWhite, 192);
    DisplaySurface(window, m_surface, 0, top);
}

void CMangaBrushListView::DrawHeader(int g, int y) {
    const int w = m_surface.width, h = HL();
    const int members = int(GetGroup(g).size());
    m_surface.Fill(0, y, w, h, kHeader); // opaque on opaque: a plain store
    if (m_hoverIsGroup && m_hoverRow == g) m_surface.Fill(0, y, w, h, Bpp32(0xFFFF0000), 12);
    // Whole-number divisions place the triangle: a 20-pixel header gives centre (10, y + 10) and
    // radius 5. An empty group gets a faint triangle and, below, no count after its name.
    DrawTriangle(m_surface, h / 2, y + h / 2, h / 4,
                 groups[size_t(g)].expand ? std::numbers::pi : std::numbers::pi / 2, members > 0 ? 255 : 32);
    DrawFrameEdges(&m_surface, 0, y, std::max(w - 1, 1), y + std::max(h, 1), kRowLine);
    std::wstring text = groups[size_t(g)].name;
    if (members > 0) text += L" [" + IntToStringN(members) + L"]";
    m_text.Draw(&m_surface, text, UIScaled(24), y + UIScaled(5), h / 3 * 2, false, kBlack);
}

void CMangaBrushListView::DrawGroupRows(int g, int& y) {
    const int x = g == -1 ? 0 : GI();
    for (int i : GetGroup(g)) {
        DrawBrushRow(x, y, i, i == m_activeIndex, i == m_hoverIndex);
        y += HL();
    }
}

void CMangaBrushListView::DrawBrushRow(int x, int y, int index, bool active, bool hover) {
    const CBrushInfo& brush = (*m_brushes)[size_t(index)];
    const int w = m_surface.width, h = HL();
    // A row that misses the surface ends here, before its texts are formatted and drawn.
    if (!m_surface.Fill(x, y, w, h, kWhite)) return; // opaque on opaque: a plain store
    if (active)
        m_surface.Fill(x, y, w - x, h, kSelected, 128);
    else if (hover)
        m_surface.Fill(x, y, w - x, h, kSelected, 24);
    DrawFrameEdges(&m_surface, x, y, x + std::max(w - x - 1, 1), y + std::max(h, 1), kRowLine);

    // The square takes seven tenths of the row height, rounded down, and is centred in a row-high
    // box at the left. For h = 24, s is 16 and sx is x + 4; t = 15 puts the frame on the square's
    // last pixels.
    const int s = int(h * 0.7);
    const int sx = x + h / 2 - s / 2, sy = y + h / 2 - s / 2, t = std::max(s - 1, 1);
    m_surface.Fill(sx, sy, s, s, ThumbColor(brush.type));
    DrawFrameEdges(&m_surface, sx, sy, sx + t, sy + t, kBlack, 128);

    const std::wstring size =
        int(brush.size) >= 100 ? IntToStringN(int(brush.size)) : DoubleToStringN(brush.size, 1);
    const int textSize = h / 3 * 2, textY = y + UIScaled(5);
    // A size that differs from the brush's registered size is written in red.
    m_text.Draw(&m_surface, size, x + UIScaled(22), textY, textSize, active,
                brush.size != brush.registeredSize ? Bpp32(0xFFFF0000) : kBlack);
    m_text.Draw(&m_surface, brush.name, x + UIScaled(54), textY, textSize, active, kBlack);

    if (!m_gear || !(active || hover)) return;
    const int gx = GearLeft(), gy = y + GearOfsY();
    // A hovered row shows a faint gear only while the pointer is at or right of the gear's left
    // edge. The active row keeps its gear and draws it in full there; a row that is both gets the
    // two on top of each other.
    if (hover && m_lastX >= gx) BltGear(m_surface, gx, gy, m_gear, 96);
    if (active) BltGear(m_surface, gx, gy, m_gear, m_lastX < gx ? 210 : 255);
}

void CMangaBrushListView::DrawDragFeedback() {
    const bool overRow = m_hoverIndex != -1, overHeader = m_hoverIsGroup && m_hoverRow != -1;
    if (!m_pressing || !(overRow || overHeader) || !ValidBrush(m_dragIndex)) return;
    // The list stays unveiled while the brush is still over its own row, so a plain press does not
    // make it flash.
    if (m_dragIndex != m_hoverIndex) m_surface.Fill(kWhite, 128);
    if (!CanDragInsert()) return;
    const int w = m_surface.width, h = HL();
    // IndexToOrder reads its argument as a group while the hover is on a header, so one call
    // serves both targets. Display row 3 with 20-pixel rows and a scroll of 10 gives y = 50.
    const int o = IndexToOrder(overRow ? m_hoverIndex : m_hoverRow);
    const int x = (*m_brushes)[size_t(m_dragIndex)].group != -1 ? GI() : 0;
    const int y = h * o - BarPos();
    DrawBrushRow(x, y, m_dragIndex, true, false);
    // Two nested frames make a border two pixels thick: the second starts one pixel further in and
    // is two shorter, so with w = 100 the right edges are x + 99 and x + 98.
    DrawFrameEdges(&m_surface, x, y, x + std::max(w - 1, 1), y + std::max(h - 1, 1), kDropFrame);
    DrawFrameEdges(&m_surface, x + 1, y + 1, x + 1 + std::max(w - 3, 1), y + 1 + std::max(h - 3, 1),
                   kDropFrame);
}

} // namespace kiln
