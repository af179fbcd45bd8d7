#pragma once
// The list of gradient-map presets in the gradient-map preset window, drawn by the engine: one
// 30-pixel row per preset, its map rendered for the current foreground and background colours
// over a checker, the selected row framed. The window owns the view and the presets, binds its
// scroll bar and forwards resizes, paints and presses in client coordinates. Plain pixels, not
// scaled with the user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/geometry/grad_map.h"
#include "core/geometry/grad_map_maker.h"
#include "core/image/image32.h"

#include <vector>

namespace kiln {

class CMangaControl;

class CMangaGradView {
public:
    static constexpr int kRowHeight = 30;
    static constexpr int kRowWidth = 200;

    // Binds the presets and the scroll bar (neither owned; either may be null).
    void Init(std::vector<CGradMapMaker32>* presets, CScrollBarField* bar);
    void OnResize(int w, int h);
    // Draws the rows for the control's colours and shows the surface at (0, 0).
    void UpdateView(CViewWindow* window, const CMangaControl& control);
    const CImage32& Surface() const { return m_surface; }

    // The preset under the press becomes selected; a press past the last preset changes nothing.
    void OnMouseDown(int x, int y);
    // Selects preset i when there is one.
    void SetIndex(int i);
    int GetIndex() const { return m_selected; }
    // The selected preset, or preset i; null when there is no such preset.
    const CGradMapMaker32* Maker() const { return Maker(m_selected); }
    const CGradMapMaker32* Maker(int i) const;
    int BarPos() const;
    // How many preset maps the paints have made, for the tests and benchmarks: rows scrolled
    // out of the surface make none.
    int MapsMade() const { return m_mapsMade; }

private:
    int Count() const { return m_presets ? int(m_presets->size()) : 0; }

    std::vector<CGradMapMaker32>* m_presets = nullptr;
    CScrollBarField* m_bar = nullptr;
    CImage32 m_surface;
    CImage32 m_row;
    // One table, made again for each row shown.
    CGradMap<TBpp32> m_map;
    int m_selected = 0;
    int m_mapsMade = 0;
};

} // namespace kiln
