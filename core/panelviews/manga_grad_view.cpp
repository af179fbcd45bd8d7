/*
 * Shows gradient-map presets as a scrolling list of fixed-height rows and keeps the index of the
 * selected one. OnResize sizes the surface and fits the scroll bar to the preset count. Painting
 * and presses both go through BarPos, so a press lands on the row that is seen there. A new
 * selection appears at the next UpdateView.
 */
#include "core/panelviews/manga_grad_view.h"

#include "core/control/manga_control.h"
#include "core/geometry/draw_grad_map.h"
#include "core/image/color_helpers.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/scroll_bar_fit.h"

namespace kiln {

namespace {

constexpr TBpp32 kRowFrame = Bpp32(0xFF404040);

} // namespace

void CMangaGradView::Init(std::vector<CGradMapMaker32>* presets, CScrollBarField* bar) {
    m_presets = presets;
    m_bar = bar;
}

void CMangaGradView::OnResize(int w, int h) {
    m_surface.Resize(w, h);
    FitScrollBar(m_bar, Count(), kRowHeight, h);
    ForceScrollBar(m_bar);
}

int CMangaGradView::BarPos() const {
    return ScrollBarPos(m_bar);
}

void CMangaGradView::OnMouseDown(int, int y) {
    // A press at y = 10 with a scroll of 50 gives 60 / 30, row 2.
    const int r = (y + BarPos()) / kRowHeight;
    if (r >= 0 && r < Count()) m_selected = r;
}

void CMangaGradView::SetIndex(int i) {
    if (i >= 0 && i < Count()) m_selected = i;
}

const CGradMapMaker32* CMangaGradView::Maker(int i) const {
    // The pointer leads into the bound vector, so it does not outlive a change that moves the
    // vector's elements.
    return i >= 0 && i < Count() ? &(*m_presets)[size_t(i)] : nullptr;
}

void CMangaGradView::UpdateView(CViewWindow* window, const CMangaControl& control) {
    const TBpp32 fore = control.Color(), back = control.ColorBG();
    m_surface.Fill(kGrey);
    m_row.Resize(kRowWidth, kRowHeight);
    CGradParam ramp;
    ramp.Set(0, 0, kRowWidth, 0, GradLinear, GradClamp);
    const NRECT whole(0, 0, kRowWidth, kRowHeight);
    const int scroll = BarPos(), e = kRowWidth - 1;
    for (int i = 0; i < Count(); ++i) {
        const int y = kRowHeight * i - scroll;
        // The test comes before Make so that rows out of sight cost no map.
        if (!m_surface.FillTest(0, y, kRowWidth, kRowHeight)) continue;
        ++m_mapsMade;
        m_row.FillChecker(Bpp32(0xFFFFFFFF), Bpp32(0xFFD0D0D0), 8);
        // When Make fails, the row keeps its bare checker.
        if ((*m_presets)[size_t(i)].Make(&m_map, fore, back))
            DrawGradMap(m_row, nullptr, &whole, 0, 0, &ramp, &m_map);
        m_surface.Blt(0, y, &m_row);
        DrawFrameEdges(&m_surface, 0, y, e, y + kRowHeight, kRowFrame);
    }
    if (Count() > 0) {
        // The selection is framed after the loop because its outer bottom edge, at y + kRowHeight,
        // lies on the next row's top line, which that row would paint over.
        const int y = kRowHeight * m_selected - scroll;
        DrawFrameEdges(&m_surface, 0, y, e, y + kRowHeight, UIColorHighlight3());
        DrawFrameEdges(&m_surface, 1, y + 1, e - 1, y + kRowHeight - 1, UIColorHighlight3());
    }
    DisplaySurface(window, m_surface, 0, 0);
}

} // namespace kiln
