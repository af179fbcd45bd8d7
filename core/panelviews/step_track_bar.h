#pragma once
// A slider of whole-number cells from min to max, filled up to the value, such as the layer
// property dialog's halftone density. The control is its own surface; presses and moves redraw
// it and the host reads `value`. A bar with more cells than pixels gives each cell one pixel.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"

namespace kiln {

class CStepTrackBar : public CImage32 {
public:
    CStepTrackBar() : CImage32(8, 8) {}

    // The rectangle in the host's client area, and the surface's size.
    void InitPos(int x, int y, int w, int h);
    // All three kept as given.
    void InitRange(double min, double max, double v);
    // v clamped to min..max.
    void SetValue(int v);
    // The number of cells, max - min + 1, and 1 when that is below 1.
    int Step() const;

    void OnMouseDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(int x, int y);
    bool Dragging() const { return m_dragging; }

    void UpdateView();
    void Display(CViewWindow* window);
    const NRECT& Rect() const { return m_rect; }

    bool enabled = true;
    // Whole numbers.
    double value = 0.0;
    double min = 0.0;
    double max = 0.0;

private:
    // Surface width / cells, at least one pixel.
    int CellWidth() const;

    NRECT m_rect{0, 0, 100, 10};
    bool m_dragging = false;
};

} // namespace kiln
