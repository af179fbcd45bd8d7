/*
 * Turns pointer positions into whole cells and paints the cells up to the value. Step and
 * CellWidth supply the geometry for both the mouse handling and the drawing, so a press selects
 * the cell seen under the pointer. A disabled bar ignores presses and moves and is painted plain
 * grey.
 */
#include "core/panelviews/step_track_bar.h"

#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/panelviews/panel_surface.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kiln {

void CStepTrackBar::InitPos(int x, int y, int w, int h) {
    m_rect.Set(x, y, w, h);
    Resize(w, h);
}

void CStepTrackBar::InitRange(double newMin, double newMax, double v) {
    min = newMin;
    max = newMax;
    value = v;
}

void CStepTrackBar::SetValue(int v) {
    value = std::min(max, std::max(min, double(v)));
}

int CStepTrackBar::Step() const {
    const double cells = max - min + 1.0;
    // The negated test also catches NaN, which would fail a plain "less than 1" check and reach
    // the int conversion.
    if (!(cells >= 1.0)) return 1;
    return cells >= double(INT_MAX) ? INT_MAX : int(cells);
}

int CStepTrackBar::CellWidth() const {
    return std::max(1, width / Step());
}

void CStepTrackBar::OnMouseDown(int x, int y) {
    if (!enabled || !m_rect.Inside(x, y)) return;
    m_dragging = true;
    // The press is handled as a first move, which works only because the dragging flag is already
    // set.
    OnMouseMove(x, y);
}

void CStepTrackBar::OnMouseMove(int x, int) {
    if (!enabled || !m_dragging) return;
    const int d = std::min(x - m_rect.x, m_rect.width);
    // With min 0, max 9 and a width of 100, cells are 10 pixels wide, so an offset of 37 gives 3.7
    // and selects 3.
    const double cell = std::trunc(d / double(CellWidth()) + min);
    value = std::min(max, std::max(min, cell));
    UpdateView();
}

void CStepTrackBar::OnMouseUp(int, int) {
    m_dragging = false;
}

void CStepTrackBar::UpdateView() {
    if (!enabled) {
        Fill(Bpp32(0xFFC0C0C0));
        return;
    }
    Fill(Bpp32(0xFF808080));
    TBpp32 filled = UIColorHighlight2();
    const TBpp32 toward = UIColorHighlight();
    kiln::PixelSet(&filled, &toward, 128);
    const int c = CellWidth();
    // Cells past the surface's right edge are not visited: a huge range stays cheap.
    for (int64_t k = 0; k < Step() && k * c < width; ++k) {
        const double cellValue = min + double(k);
        // The inset leaves a grey border around each cell: with 10-pixel cells, cell 3 paints
        // columns 31 to 38.
        Fill(int(k * c) + 1, 1, c - 2, height - 2, cellValue <= value ? filled : Bpp32(0xFFFFFFFF));
    }
}

void CStepTrackBar::Display(CViewWindow* window) {
    UpdateView();
    DisplaySurface(window, *this, m_rect.x, m_rect.y);
}

} // namespace kiln
