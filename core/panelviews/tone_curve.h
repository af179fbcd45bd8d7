#pragma once
// The engine-drawn editor of the tone-curve dialog: four curves (0 all channels, 1 red, 2 green,
// 3 blue), of which the active one is edited. A press on the curve adds a point there, a press on
// a point drags it between its neighbours, a right click removes an inner point, and an inner
// point dragged out of the square is removed; the end points stay. The host forwards positions
// in curve space (x = input level to the right, y = output level upward), maps the left button
// to ButtonLeft and any other to ButtonRight, and shows the 256 x 256 picture Draw makes. It owns
// no window. User-interface thread only.
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/tone_curve_data.h"

#include <array>

namespace kiln {

class CToneCurve {
public:
    static constexpr int kCurves = 4;
    static constexpr int kSide = 256;

    // Flags cleared, curve 0 active, all four curves reset.
    void Init();
    // Curve 0 (points, table and path) copied into the red, green and blue curves.
    void ApplyToRGB();

    void OnMouseDown(double x, double y, TButtonType button);
    void OnMouseMove(double x, double y, TButtonType button);
    void OnMouseUp(double x, double y, TButtonType button);

    // Draws the editor into a 256 x 256 picture (resized to it).
    void Draw(CImage32* image) const;

    // 0..3, clamped.
    void SetActiveCurve(int curve);
    int ActiveCurve() const { return m_active; }
    // Curve 0..3, clamped.
    CToneCurveData& Data(int curve);
    const CToneCurveData& Data(int curve) const;
    bool Pressed() const { return m_pressed; }
    bool Dragging() const { return m_dragging; }
    int DragIndex() const { return m_dragIndex; }

private:
    CToneCurveData& Active() { return m_curves[size_t(m_active)]; }
    void DragTo(double x, double y);

    std::array<CToneCurveData, kCurves> m_curves;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_dragIndex = 0;
    int m_active = 0;
};

} // namespace kiln
