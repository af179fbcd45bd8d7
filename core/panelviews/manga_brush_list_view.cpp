// The brush list's rows and order, its hit tests and its pointer input.
#include "core/panelviews/manga_brush_list_view.h"
#include "core/base/tick.h"
#include "core/brush/brush_preview.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/panelviews/ui_scaled.h"

#include <algorithm>
#include <cstdlib>

namespace kiln {

// The seed is kept between preview drawings, so redrawing the same brush reuses it until
// UpdateSeed takes a new one. The surfaces are placeholders until OnResize.
CMangaBrushListView::CMangaBrushListView() : m_seed(int(NTick())), m_surface(8, 8), m_preview(8, 8) {}

void CMangaBrushListView::Initialize(CScrollBarField* bar, int topOffset, std::vector<CBrushInfo>* brushes) {
    m_bar = bar;
    Initialize(topOffset, brushes);
}

void CMangaBrushListView::Initialize(int topOffset, std::vector<CBrushInfo>* brushes) {
    top = topOffset;
    m_brushes = brushes;
}

int CMangaBrushListView::OnResize(int listW, int listH, int previewW, int previewH) {
    m_surface.Resize(listW, listH);
    m_preview.Resize(previewW, previewH);
    // Follows the resize because the bar is fitted to the surface's new height.
    UpdateScrollbar();
    return 0;
}

void CMangaBrushListView::UpdateScrollbar() {
    FitScrollBar(m_bar, ListNum(), HL(), m_surface.height);
    ForceScrollBar(m_bar);
}

void CMangaBrushListView::SetEndScrollbar() {
    if (!m_bar || !m_bar->Enabled()) return;
    m_bar->SetPosition(m_bar->Maximum());
    ForceScrollBar(m_bar);
}

int CMangaBrushListView::BarPos() const {
    return ScrollBarPos(m_bar);
}

void CMangaBrushListView::UpdateSeed() {
    m_seed = int(NTick());
}

void CMangaBrushListView::UpdateBrushPreview() {
    if (!previewOn) return;
    // The pointer goes into the brush vector and is used within this call, since adding or moving
    // brushes would make it stale.
    CBrushInfo* brush = ValidBrush(m_activeIndex) ? &(*m_brushes)[size_t(m_activeIndex)] : nullptr;
    BrushPreview(brush, &m_preview, m_seed, true, 0);
    DrawFrameEdges(&m_preview, 0, 0, std::max(m_preview.width - 1, 1), std::max(m_preview.height - 1, 1),
                   Bpp32(0xFF000000), 128);
}

int CMangaBrushListView::HL() const {
    return UIScaled(20);
}
int CMangaBrushListView::GI() const {
    return UIScaled(20);
}
// Returns 0 without a gear picture, which would make the whole row count as gear, so callers test
// m_gear first.
int CMangaBrushListView::GearLeft() const {
    return m_gear ? m_surface.width - 4 - m_gear->width : 0;
}
int CMangaBrushListView::GearOfsY() const {
    return m_gear ? HL() / 2 - m_gear->height / 2 + 1 : 0;
}
// The travel is the summed vertical movement since the press. With a row height of 20 the limit is
// 13, so dragging starts at 14 pixels and a slightly shaky click moves nothing.
bool CMangaBrushListView::CanDragInsert() const {
    return m_dragTravel > int(HL() * 0.65);
}

// Gives list indices in ascending order, so members appear in the order of the brush vector; -1
// selects the ungrouped brushes.
std::vector<int> CMangaBrushListView::GetGroup(int g) const {
    std::vector<int> members;
    for (int i = 0; i < BrushCount(); ++i)
        if ((*m_brushes)[size_t(i)].group == g) members.push_back(i);
    return members;
}

// Counts rows as GetIndex lays them out: a header per group, the members of expanded groups, then
// the ungrouped brushes. Two ungrouped brushes, an expanded group of 3 and a collapsed one of 4
// give 2 + 4 + 1 = 7.
int CMangaBrushListView::ListNum() const {
    std::vector<int> counts(groups.size() + 1, 0); // [0] the ungrouped brushes
    for (int i = 0; i < BrushCount(); ++i) {
        const CBrushInfo& brush = (*m_brushes)[size_t(i)];
        // The index relies on Listed admitting no group below -1 or past the last one.
        if (Listed(brush)) ++counts[size_t(brush.group + 1)];
    }
    int rows = counts[0];
    for (size_t g = 0; g < groups.size(); ++g) rows += 1 + (groups[g].expand ? counts[g + 1] : 0);
    return rows;
}

// Members of collapsed groups are included, so stepping to the previous or next brush can reach
// one that has no visible row.
void CMangaBrushListView::GetIndexOrder(std::vector<int>& order, int& pos) const {
    order.clear();
    for (int g = 0; g < int(groups.size()); ++g)
        for (int i : GetGroup(g)) order.push_back(i);
    for (int i : GetGroup(-1)) order.push_back(i);
    const auto found = std::find(order.begin(), order.end(), m_activeIndex);
    pos = found != order.end() ? int(found - order.begin()) : m_activeIndex;
}

// Bounded by the order, not the brush count: a brush in no valid group is not in it, so the
// order can be shorter than the list, and an active brush outside it leaves pos past its end.
int CMangaBrushListView::PrevIndex() const {
    if (BrushCount() < 2) return -1;
    std::vector<int> order;
    int pos = 0;
    GetIndexOrder(order, pos);
    return pos - 1 >= 0 && pos - 1 < int(order.size()) ? order[size_t(pos - 1)] : -1;
}

int CMangaBrushListView::NextIndex() const {
    if (BrushCount() < 2) return -1;
    std::vector<int> order;
    int pos = 0;
    GetIndexOrder(order, pos);
    // There is no wrapping at the end. With nothing active pos is -1, so this gives the first
    // brush of the order, while PrevIndex gives -1.
    return pos + 1 >= 0 && pos + 1 < int(order.size()) ? order[size_t(pos + 1)] : -1;
}

// Whether i means a group or a brush depends on m_hoverIsGroup, as the last OnMouseMove left it. A
// brush in a collapsed group has no row and gives -1.
int CMangaBrushListView::IndexToOrder(int i) const {
    if (i == -1) return -1;
    if (m_hoverIsGroup) {
        if (!ValidGroup(i)) return -1;
        int rows = 0;
        for (int g = 0; g < i; ++g) rows += 1 + (groups[size_t(g)].expand ? int(GetGroup(g).size()) : 0);
        return rows;
    }
    if (!ValidBrush(i)) return -1;
    const int group = (*m_brushes)[size_t(i)].group;
    if (group != -1 && !(ValidGroup(group) && groups[size_t(group)].expand)) return -1;
    int rows = 0;
    for (int g = 0; g < int(groups.size()); ++g) {
        const std::vector<int> members = GetGroup(g);
        if (g == group) {
            const auto at = std::find(members.begin(), members.end(), i);
            // The 1 is the group's own header: after an expanded group of 2, the second member of
            // the next group is at 3 + 1 + 1 = 5.
            return rows + 1 + int(at - members.begin());
        }
        rows += 1 + (groups[size_t(g)].expand ? int(members.size()) : 0);
    }
    const std::vector<int> ungrouped = GetGroup(-1);
    return rows + int(std::find(ungrouped.begin(), ungrouped.end(), i) - ungrouped.begin());
}

// The result is a group number when isGroup comes back true and a brush index otherwise, so the
// two must be read together. The walk must match ListNum and IndexToOrder, or clicks and scrolling
// would disagree about the rows.
int CMangaBrushListView::GetIndex(int y, bool& isGroup) const {
    isGroup = false;
    const int h = HL();
    int r = top - BarPos();
    const auto hit = [&](int row) { return y >= row && y < row + h; };
    for (int g = 0; g < int(groups.size()); ++g) {
        if (hit(r)) {
            isGroup = true;
            return g;
        }
        r += h;
        if (!groups[size_t(g)].expand) continue;
        for (int i : GetGroup(g)) {
            if (hit(r)) return i;
            r += h;
        }
    }
    for (int i : GetGroup(-1)) {
        if (hit(r)) return i;
        r += h;
    }
    return -1;
}

int CMangaBrushListView::OnIndex(int, int y, bool& isGroup) const {
    isGroup = false;
    return GetIndex(y, isGroup);
}

void CMangaBrushListView::SetActiveIndex(int i) {
    // Cleared first, so an invalid index leaves nothing active; the preview is then not redrawn.
    m_hoverIndex = m_activeIndex = -1;
    if (!ValidBrush(i)) return;
    m_hoverIndex = m_activeIndex = i;
    UpdateBrushPreview();
}

void CMangaBrushListView::SetOnIndex(int i) {
    if (i == -1 || ValidBrush(i)) m_hoverIndex = i;
}

void CMangaBrushListView::SetOnIndexGroup(int i) {
    if (i == -1 || ValidGroup(i)) m_hoverRow = i;
}

void CMangaBrushListView::ClearIndex() {
    m_hoverIndex = m_activeIndex = -1;
}

CBrushUpdate CMangaBrushListView::OnMouseDown(int x, int y, TButtonType button) {
    // The pending flag swallows one press, which then neither selects nor starts a drag.
    if (m_doubleClick) {
        m_doubleClick = false;
        return {};
    }
    m_dragTravel = 0;
    m_lastX = x;
    m_lastY = y;
    bool isGroup = false;
    const int i = GetIndex(y, isGroup);
    if (i == -1) return {};
    if (isGroup) {
        // An empty group does not toggle. Headers return before a drag is armed, so groups cannot
        // be dragged.
        if (button == ButtonLeft && !GetGroup(i).empty())
            groups[size_t(i)].expand = !groups[size_t(i)].expand;
        return {};
    }
    CBrushUpdate result;
    if (button == ButtonLeft) {
        // Pressing the active brush again arms a drag but reports no change.
        if (i == m_activeIndex) {
            m_pressing = true;
            m_dragIndex = i;
            return {};
        }
        result = {1, i};
        SetActiveIndex(i);
    }
    // A right press arms a drag too, but leaves the active brush as it was.
    if (button == ButtonLeft || button == ButtonRight) {
        m_pressing = true;
        m_dragIndex = i;
    }
    return result;
}

int CMangaBrushListView::OnMouseMove(int x, int y, TButtonType) {
    // Movement adds up in both directions: 8 pixels down and 8 back count as 16.
    m_dragTravel += std::abs(y - m_lastY);
    m_lastX = x;
    m_lastY = y;
    bool isGroup = false;
    const int i = GetIndex(y, isGroup);
    m_hoverIndex = isGroup ? -1 : i;
    // Holds a group number or a brush index, told apart by m_hoverIsGroup, whereas m_hoverIndex is
    // -1 over a header.
    m_hoverRow = i;
    m_hoverIsGroup = isGroup;
    return 0;
}

void CMangaBrushListView::MoveBrush(int from, int to) {
    std::vector<CBrushInfo>& brushes = *m_brushes;
    // Read before the rotation, which puts another brush into that slot.
    const int group = brushes[size_t(to)].group;
    const auto at = [&](int i) { return brushes.begin() + i; };
    // The brush lands at index to either way. In A B C D E, moving 3 to 1 gives A D B C E, and
    // moving 1 to 3 gives A C D B E.
    if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    else
        std::rotate(at(from), at(from + 1), at(to + 1));
    brushes[size_t(to)].group = group;
}

CBrushUpdate CMangaBrushListView::OnMouseUp(int x, int y, TButtonType) {
    CBrushUpdate result;
    if (m_pressing && CanDragInsert() && ValidBrush(m_dragIndex)) {
        // A drop on a header changes the group but not the place in the vector, and opens the
        // group so that the brush shows.
        if (m_hoverIsGroup && ValidGroup(m_hoverRow)) {
            (*m_brushes)[size_t(m_dragIndex)].group = m_hoverRow;
            groups[size_t(m_hoverRow)].expand = true;
        }
        if (ValidBrush(m_hoverIndex) && m_hoverIndex != m_dragIndex) {
            const int target = m_hoverIndex;
            MoveBrush(m_dragIndex, target);
            // The move shifts the indices between the two places, so the active index is set again
            // to follow the dragged brush.
            SetActiveIndex(target);
            result = {1, target};
        }
    }
    if (m_gear) {
        bool isGroup = false;
        const int i = GetIndex(y, isGroup);
        // Kind 2 reports a release at or right of the gear's left edge on a brush row; headers do
        // not count.
        if (i != -1 && !isGroup && x >= GearLeft()) result.kind = 2;
    }
    m_pressing = false;
    m_dragIndex = -1;
    // A group toggled by the press or opened by the drop has changed the number of rows.
    UpdateScrollbar();
    return result;
}

} // namespace kiln
