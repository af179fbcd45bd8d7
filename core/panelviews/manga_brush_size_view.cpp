/*
 * Lays brush sizes out in a grid, paints them and finds the cell under a pointer position. A
 * DoResize call sets the columns, rows and surface that UpdateView then fills, so it has to be
 * repeated when the size list changes. SetAct only records a cell index, using the same cell sizes
 * and scroll position as the painting; the highlight follows at the next UpdateView.
 */
#include "core/panelviews/manga_brush_size_view.h"

#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/image/color_helpers.h"
#include "core/image/fill_circle_aa.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/panelviews/ui_scaled.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kiln {

std::wstring BrushSizeCellText(double size) {
    // 12.0 gives "12" and 150.7 gives "150".
    if (size == std::trunc(size) || size >= 100) return IntToStringN(TruncToInt(size));
    // One decimal, rounded half away from zero; sizes are positive.
    const int tenths = RoundToInt(size * 10);
    // Splitting a count of tenths keeps the carry right: 12.34 gives 123 and "12.3", while 99.96
    // gives 1000 and "100.0".
    return IntToStringN(tenths / 10) + L"." + IntToStringN(tenths % 10);
}

CMangaBrushSizeView::CMangaBrushSizeView() : m_surface(8, 8) {}

int CMangaBrushSizeView::SW() const {
    return UIScaled(40);
}
int CMangaBrushSizeView::SH() const {
    return UIScaled(50);
}
int CMangaBrushSizeView::BarPos() const {
    return ScrollBarPos(m_bar);
}

void CMangaBrushSizeView::DoResize(const std::vector<double>& sizes) {
    // The row count divides by columns, so zero or a negative value is replaced first.
    if (columns <= 0) columns = 1;
    const int64_t n = int64_t(sizes.size());
    // The division rounds up: 11 sizes in 5 columns need 15 / 5 = 3 rows. An empty list gives
    // none.
    rows = int(std::min<int64_t>((n + columns - 1) / columns, kMaxRows));
    m_surface.Resize(columns * SW(), rows * SH());
}

void CMangaBrushSizeView::DoResize(const std::vector<double>& sizes, int w, int h) {
    m_surface.Resize(w, h);
    columns = std::max(1, SW() > 0 ? w / SW() : 1);
    // kMaxRows is not applied here, so the rows may reach beyond the surface height.
    rows = int((int64_t(sizes.size()) + columns - 1) / columns);
}

void CMangaBrushSizeView::UpdateView(CViewWindow* window, const std::vector<double>& sizes) {
    m_surface.Fill(Bpp32(0xFFF0F0F0));
    CCircleInfo<TBpp32> disc;
    disc.color = Bpp32(0xFF202020);
    const int sw = SW(), sh = SH(), p = BarPos();
    const int textSize = UIScaled(10);
    // The disc radius stops growing at this cap: in cells 50 pixels high it is 14, so sizes of 28
    // and more look alike.
    const double cap = int(sh * 0.28);
    size_t k = 0;
    for (int r = 0; r < rows && k < sizes.size(); ++r) {
        for (int column = 0; column < columns && k < sizes.size(); ++column, ++k) {
            const int x0 = sw * column, y0 = sh * r - p;
            m_surface.Fill(x0 + 1, y0 + 1, sw - 2, sh - 2, Bpp32(0xFFFFFFFF));
            if (int(k) == m_active)
                m_surface.Fill(x0 + 1, y0 + 1, sw - 2, sh - 2, UIColorHighlight2(),
                               strongHighlight ? 255 : 127);
            FillCircleAA(&m_surface, x0 + sw / 2, y0 + sh / 2 - 5, std::min(cap, sizes[k] * 0.5), &disc);
            const std::wstring text = BrushSizeCellText(sizes[k]);
            // The text is measured first so that it can be centred and its box end two pixels
            // above the cell's bottom.
            const NRECT box = m_text.Measure(text, 0, 0, textSize, false);
            m_text.Draw(&m_surface, text, x0 + sw / 2 - box.width / 2, y0 + sh - 2 - box.height, textSize,
                        false, Bpp32(0xFF404040));
        }
    }
    DisplaySurface(window, m_surface, 0, 0);
}

bool CMangaBrushSizeView::SetAct(int x, int y) {
    const int previous = m_active;
    m_active = -1;
    const int sw = std::max(SW(), 1), sh = std::max(SH(), 1);
    const int column = x / sw;
    const int64_t row = (int64_t(y) + BarPos()) / sh;
    // The signs of x and y are tested separately because division truncates towards zero: -5 / 40
    // is 0 and would pass for the first column. With 40 x 50 cells, 5 columns and no scroll, (90,
    // 60) is column 2 of row 1, hence cell 7.
    if (x >= 0 && column < columns && y >= 0)
        m_active = int(std::clamp<int64_t>(column + row * columns, -1, INT_MAX));
    return m_active != previous;
}

} // namespace kiln
