#pragma once
// The brush tab of the brush panel, drawn by the engine: the panel's brushes in collapsible
// named groups, one row per brush with a coloured square for its kind, its size and name, a
// gear on the hovered and the active row, and a sample stroke of the active brush in a strip of
// its own. A brush pressed and dragged far enough is dropped onto another row (taking that
// row's place and group) or onto a group header (joining that group).
//
// The view works on the panel's brush vector (not owned) and owns only the group list, which
// the panel fills from and saves to the brush list file. Presses and releases answer a
// CBrushUpdate the panel acts on. Mouse positions are the panel's client coordinates: the view
// takes off the top offset and adds the scroll position itself. Sizes scale with the
// user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_list_file.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/text_stamps.h"

#include <cstdint>
#include <vector>

namespace kiln {

// What a press or release asks of the panel. kind 0: nothing; 1: the active brush changed to
// `index` (a click on another brush, or a drop that moved the dragged brush); 2: the release
// happened over the gear column of a brush row: the active brush's properties are wanted.
struct CBrushUpdate {
    int32_t kind = 0;
    int32_t index = 0;
    bool operator==(const CBrushUpdate&) const = default;
};

// The colour of a brush kind's square in its row.
TBpp32 ThumbColor(int type);

class CMangaBrushListView {
public:
    CMangaBrushListView();
    CMangaBrushListView(const CMangaBrushListView&) = delete;
    CMangaBrushListView& operator=(const CMangaBrushListView&) = delete;

    // Binding ----------------------------------------------------------------------------------
    // The panel's scroll bar (not owned), the y at which the list is shown in the panel, and the
    // panel's brushes (not owned).
    void Initialize(CScrollBarField* bar, int top, std::vector<CBrushInfo>* brushes);
    // The same, keeping the bound scroll bar.
    void Initialize(int top, std::vector<CBrushInfo>* brushes);
    // The gear picture (not owned; null for none), an alpha picture drawn as it is.
    void SetIconGear(const CImage32* icon) { m_gear = icon; }

    // Sizes and painting -----------------------------------------------------------------------
    // The list surface takes listW x listH, the preview previewW x previewH; the scroll bar is
    // fitted to the rows. Answers 0.
    int OnResize(int listW, int listH, int previewW, int previewH);
    // Redraws the list (veiled in white when dimmed: the current tool does not draw with the
    // list's brushes) and shows it at (0, top) of the window.
    void UpdateView(CViewWindow* window, bool dimmed) { UpdateViewList(window, dimmed); }
    void UpdateViewList(CViewWindow* window, bool dimmed);
    // The sample stroke of the active brush (or the checker alone) in the preview surface, which
    // the panel shows in its preview strip. Nothing while the preview is off.
    void UpdateBrushPreview();
    // The random seed of the sample stroke, renewed from the tick.
    void UpdateSeed();
    void UpdateScrollbar();
    // Scrolls to the end, after the panel appended a brush.
    void SetEndScrollbar();
    int BarPos() const;
    const CImage32& Surface() const { return m_surface; }
    const CImage32& Preview() const { return m_preview; }

    // Layout, scaled by the magnification -----------------------------------------------------
    int HL() const;       // row height of headers and brushes
    int GI() const;       // x of the rows of grouped brushes
    int GearLeft() const; // x of the gear (0 without one)
    int GearOfsY() const; // y of the gear within a row (0 without one)
    bool CanDragInsert() const;

    // Rows and order ---------------------------------------------------------------------------
    // The shown rows: a header per group, the brushes of the open groups, the ungrouped brushes.
    int ListNum() const;
    int ListHeight() const { return ListNum() * HL(); }
    // The brushes of group g (-1: the ungrouped ones), in list order.
    std::vector<int> GetGroup(int g) const;
    // Every brush of a valid group, group by group whether open or not, then the ungrouped
    // ones; pos receives the active brush's place in it, or the active index itself when it is
    // not there.
    void GetIndexOrder(std::vector<int>& order, int& pos) const;
    // The brush before and after the active one in that order; -1 at either end and with fewer
    // than two brushes. With no active brush, the next one is the first of the order.
    int PrevIndex() const;
    int NextIndex() const;
    // The display row of brush i, or of group i while the hover is on a header; -1 for a brush
    // that is not shown.
    int IndexToOrder(int i) const;
    // The brush, or with isGroup set the group, whose row lies under panel y; -1 for none.
    int GetIndex(int y, bool& isGroup) const;
    int OnIndex(int x, int y, bool& isGroup) const;

    // State ------------------------------------------------------------------------------------
    // Hover and active := i and the preview redrawn, for a valid brush; both -1 otherwise.
    void SetActiveIndex(int i);
    // -1 clears the hover; a valid brush index sets it; anything else is ignored.
    void SetOnIndex(int i);
    // The same for the hovered header.
    void SetOnIndexGroup(int i);
    void ClearIndex();

    // Input ------------------------------------------------------------------------------------
    // The panel passes the right button as 2 and the left and middle ones as 1.
    CBrushUpdate OnMouseDown(int x, int y, TButtonType button);
    int OnMouseMove(int x, int y, TButtonType button);
    CBrushUpdate OnMouseUp(int x, int y, TButtonType button);
    // The next press is the tail of a double click and is swallowed.
    void OnDoubleClick() { m_doubleClick = true; }

    // What the panel reads: a brush is pressed (and may be dragged), which one, the row under
    // the pointer (a group with HoverIsGroup), the active brush.
    bool Pressing() const { return m_pressing; }
    int DragIndex() const { return m_dragIndex; }
    int HoverIndex() const { return m_hoverIndex; }
    int HoverRow() const { return m_hoverRow; }
    bool HoverIsGroup() const { return m_hoverIsGroup; }
    int ActiveIndex() const { return m_activeIndex; }
    int Seed() const { return m_seed; }

    // The groups in display order; the panel reads and writes them with the brush list file.
    std::vector<CBrushListGroup> groups;
    // The y of the list in the panel (0, or the height of the panel's preview strip).
    int top = 0;
    // The panel's preview strip is shown.
    bool previewOn = true;

private:
    int BrushCount() const { return m_brushes ? int(m_brushes->size()) : 0; }
    bool ValidBrush(int i) const { return i >= 0 && i < BrushCount(); }
    bool ValidGroup(int g) const { return g >= 0 && g < int(groups.size()); }
    // The brush is shown: ungrouped or in an existing group.
    bool Listed(const CBrushInfo& brush) const { return brush.group == -1 || ValidGroup(brush.group); }
    // Draws brush `index`'s row at (x, y); nothing more when its white fill misses the surface.
    void DrawBrushRow(int x, int y, int index, bool active, bool hover);
    // Draws the rows of group g (-1: the ungrouped brushes) from y, which is left below them.
    void DrawGroupRows(int g, int& y);
    void DrawHeader(int g, int y);
    void DrawDragFeedback();
    // Moves the dragged brush to the target's place and group.
    void MoveBrush(int from, int to);

    CScrollBarField* m_bar = nullptr;
    std::vector<CBrushInfo>* m_brushes = nullptr;
    int m_seed = 0;
    CImage32 m_surface;
    CCheckerBackdrop m_checker;
    CImage32 m_preview;
    CTextStamps m_text;
    const CImage32* m_gear = nullptr;

    int m_lastX = 0;
    int m_lastY = 0;
    bool m_pressing = false;
    int m_dragIndex = -1;
    bool m_doubleClick = false;
    int m_dragTravel = 0;
    int m_hoverIndex = -1;
    int m_hoverRow = -1;
    bool m_hoverIsGroup = false;
    int m_activeIndex = -1;
};

} // namespace kiln
