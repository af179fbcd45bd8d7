#pragma once
// A slider with any number of handles on one real range, drawn by the engine into its own
// surface (the control is that surface). The host places it at a rectangle of its client area,
// forwards presses, moves and releases in its own client coordinates, redraws it and reads the
// handle values back; the mouse handlers do not redraw. A press takes the handle nearest the
// pointer (the lower index on a tie) and moves it at once; handles keep a minimum gap to their
// neighbours and stay within the lower and upper limits. One handle draws a filled level up to
// it; several draw triangles, or per handle an arrow picture whose pure blue pixels are
// transparent. Sizes do not scale with the magnification: the host chooses the rectangle.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"

#include <vector>

namespace kiln {

class CMultiTrackBar : public CImage32 {
public:
    CMultiTrackBar() : CImage32(8, 8) {}

    // The bar's rectangle in the host's client area; the surface and the background picture
    // take its size, the background filled white.
    void InitPos(int x, int y, int w, int h);
    // Range and upper limit; the lower limit becomes min. Nothing when min equals max.
    void InitRange(double min, double max, double upper);
    // Whether handles keep their order, at least the minimum gap apart (on by default); off, they
    // may pass each other.
    void SetOrdered(bool ordered) { m_noCrossing = ordered; }
    // The lower limit; handles already placed are not moved.
    void SetMinOp(double v) { m_lower = v; }
    // A new last handle, clamped to the upper and then the lower limit.
    void AddPos(double v);
    // Handle i's value; 0 for an index outside the handles.
    double Pos(int i) const { return ExistsIndex(i) ? m_handles[size_t(i)] : 0.0; }
    bool ExistsIndex(int i) const { return i >= 0 && size_t(i) < m_handles.size(); }
    int HandleCount() const { return int(m_handles.size()); }
    // Handle i takes v under the neighbour rule, then the limits.
    void SetPos(int i, double v);
    // Handle i takes v under the limits only.
    void SetPosForce(int i, double v);
    // Handle i moves half-way between its neighbours (as SetPos); nothing without both.
    void SetMiddle(int i);
    void UpperLimit(double& v) const;
    void LowerLimit(double& v) const;
    // x measured from the rectangle's left edge, to a value and back.
    void ViewToValue(int x, double& v) const;
    void ValueToView(double v, double& x) const;
    // The handle whose value is nearest ViewToValue(x); -1 without handles.
    int NearestIndex(int x) const;
    // A copy of the picture drawn for the next handle without one, its top at y.
    void AddArrow(const CImage32& picture, int y);
    const CImage32* ArrowImg(int i) const;
    int ArrowNum() const { return int(m_arrows.size()); }

    void OnMouseDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(int x, int y);
    bool Dragging() const { return m_dragging; }
    int DragIndex() const { return m_dragIndex; }

    void UpdateView();
    // UpdateView, then the surface copied into the image at the rectangle's position.
    void Blt(CImage32* image);
    using CImage32::Blt;
    // UpdateView, then the surface shown at the rectangle's position of the window.
    void Display(CViewWindow* window);
    const NRECT& Rect() const { return m_rect; }
    CImage32& Background() { return m_background; }

    // Disabled: drawn flat grey, the mouse ignored.
    bool enabled = true;

private:
    struct TArrow {
        CImage32 picture;
        int y = 0;
    };
    double Limited(double v) const;
    double Neighboured(int i, double v) const;
    // The value at host x, and a value's pixel from the surface's left edge.
    double ValueAt(int x) const;
    double PixelOf(double v) const;
    int Width() const { return m_rect.width > 0 ? m_rect.width : 1; }

    CImage32 m_background;
    NRECT m_rect{0, 0, 100, 10};
    double m_min = 0.0;
    double m_max = 100.0;
    double m_upper = 100.0;
    double m_lower = 0.0;
    std::vector<double> m_handles;
    std::vector<TArrow> m_arrows;
    bool m_dragging = false;
    int m_dragIndex = -1;
    bool m_noCrossing = true;
    double m_gap = 1.0;
};

} // namespace kiln
