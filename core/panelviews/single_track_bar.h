#pragma once
// A one-knob slider whose knob position maps to its value through a piecewise-linear table of
// (position as a fraction of the width, value) points, as the brush size slider needs: small
// sizes get more of the bar. The control is its own surface; the mouse handlers redraw it, the
// host shows it and reads GetValue. The value never goes below the minimum when set from
// outside (a minimum the host must set: it starts at 999999), but a drag may take it there.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/geometry/linear_mapper.h"
#include "core/image/image32.h"

namespace kiln {

class CSingleTrackBar : public CImage32 {
public:
    CSingleTrackBar() : CImage32(8, 8) {}

    // The rectangle in the host's client area; surface and background take its size, white.
    void InitPos(int x, int y, int w, int h);
    void ClearPosValue() { m_map.Clear(); }
    // Adds a point: the knob at that fraction of the width stands for the value.
    void AddPosValue(double position, double value) { m_map.Add(position, value); }
    void SetMinValue(double v) { m_minimum = v; }
    // value := max(minimum, v), and the knob moves to where the table reaches it.
    void SetValue(double v);
    double GetValue() const { return m_value; }
    // SetValue with the current value, after the table changed.
    void UpdateValue() { SetValue(m_value); }
    double Knob() const { return m_knob; }

    void OnMouseDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(int x, int y);
    bool Dragging() const { return m_dragging; }

    void UpdateView();
    void Blt(CImage32* image);
    using CImage32::Blt;
    void Display(CViewWindow* window);
    const NRECT& Rect() const { return m_rect; }
    CImage32& Background() { return m_background; }

private:
    void MoveKnob(int x);

    CImage32 m_background;
    bool m_dragging = false;
    CLinearMapper m_map;
    double m_minimum = 999999.0;
    double m_value = 0.0;
    // Pixels from the left edge.
    double m_knob = 0.0;
    NRECT m_rect{0, 0, 100, 10};
};

} // namespace kiln
