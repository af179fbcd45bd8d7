#pragma once
// The brush-size pop-up's grid, drawn by the engine: one cell per size of the brush panel's
// size list, with a dark disc that suggests the size and the size as text, and the cell under
// the pointer highlighted while the press that opened the pop-up is held. The view owns its
// surface and no data: the size list is handed to every call. Sizes scale with the
// user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"
#include "core/panelviews/text_stamps.h"

#include <string>
#include <vector>

namespace kiln {

// A size as the grid writes it: its whole part when it has no fraction or is 100 or more, else
// one decimal.
std::wstring BrushSizeCellText(double size);

class CMangaBrushSizeView {
public:
    // Rows beyond this many are not shown by the pop-up's own sizing.
    static constexpr int kMaxRows = 20;

    CMangaBrushSizeView();
    CMangaBrushSizeView(const CMangaBrushSizeView&) = delete;
    CMangaBrushSizeView& operator=(const CMangaBrushSizeView&) = delete;

    // An optional scroll bar (not owned); without one the grid does not scroll.
    void Initialize(CScrollBarField* bar) { m_bar = bar; }
    int SW() const; // cell width
    int SH() const; // cell height
    int BarPos() const;

    // The grid for the sizes in the columns (1 when none are set), at most kMaxRows rows; the
    // surface takes its size, which the pop-up gives its client area.
    void DoResize(const std::vector<double>& sizes);
    // A w x h surface with as many columns as fit (at least 1) and as many rows as the sizes need.
    void DoResize(const std::vector<double>& sizes, int w, int h);
    // Draws the grid and shows it at the window's origin.
    void UpdateView(CViewWindow* window, const std::vector<double>& sizes);
    const CImage32& Surface() const { return m_surface; }

    // The cell under a client position becomes active, numbered row by row, or -1 left of or
    // above the grid and right of its last column; a place past the last size gives an index
    // the caller must check against its list. Answers whether the active cell changed.
    bool SetAct(int x, int y);
    void SetActIndex(int i) { m_active = i; }
    int ActIndex() const { return m_active; }

    int columns = 5;
    int rows = 5;
    // The highlight is drawn in full (the pop-up sets it) or at half strength.
    bool strongHighlight = false;

private:
    CScrollBarField* m_bar = nullptr;
    CImage32 m_surface;
    CTextStamps m_text;
    int m_active = -1;
};

} // namespace kiln
