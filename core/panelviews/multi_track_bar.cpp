/*
 * Keeps handle values on a real range and converts between them and pixels for both the mouse and
 * the drawing. A press picks a handle and runs through the move handler, which turns the host x
 * into a value and stores it through SetPos, where the neighbour rule and then the limits apply.
 * The mouse handlers change values only; the picture is rebuilt from them by UpdateView, which Blt
 * and Display call first. InitPos and InitRange set the rectangle and range that the conversions
 * rest on.
 */
#include "core/panelviews/multi_track_bar.h"

#include "core/geometry/polygon_fill.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/track_bar_draw.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void CMultiTrackBar::InitPos(int x, int y, int w, int h) {
    m_rect.Set(x, y, w, h);
    Resize(w, h);
    m_background.Resize(w, h);
    m_background.Fill(Bpp32(0xFFFFFFFF));
}

void CMultiTrackBar::InitRange(double min, double max, double upper) {
    // An empty range would make PixelOf divide by zero, so the old range is kept.
    if (min == max) return;
    m_min = min;
    m_max = max;
    m_upper = upper;
    m_lower = min;
}

double CMultiTrackBar::Limited(double v) const {
    // The lower limit is applied last and wins if the two cross: with lower 60 and upper 40, each
    // value becomes 60.
    return std::max(m_lower, std::min(m_upper, v));
}

// The upper neighbour is applied last, so it wins when the two are closer than two gaps.
double CMultiTrackBar::Neighboured(int i, double v) const {
    if (!m_noCrossing) return v;
    // A handle dragged onto or past its neighbour is put one gap beside it: with the lower
    // neighbour at 50 and a gap of 1, v = 48 becomes 51.
    if (i > 0 && v <= m_handles[size_t(i - 1)]) v = m_handles[size_t(i - 1)] + m_gap;
    if (size_t(i + 1) < m_handles.size() && v >= m_handles[size_t(i + 1)])
        v = m_handles[size_t(i + 1)] - m_gap;
    return v;
}

void CMultiTrackBar::AddPos(double v) {
    m_handles.push_back(Limited(v));
}

void CMultiTrackBar::SetPos(int i, double v) {
    // The limits come after the neighbour rule, so a handle pushed aside by a neighbour still ends
    // within them.
    if (ExistsIndex(i)) m_handles[size_t(i)] = Limited(Neighboured(i, v));
}

void CMultiTrackBar::SetPosForce(int i, double v) {
    if (ExistsIndex(i)) m_handles[size_t(i)] = Limited(v);
}

void CMultiTrackBar::SetMiddle(int i) {
    // The first and last handles lack a neighbour and stay put; between 20 and 60 a handle goes to
    // 40.
    if (ExistsIndex(i - 1) && ExistsIndex(i + 1))
        SetPos(i, (m_handles[size_t(i - 1)] + m_handles[size_t(i + 1)]) * 0.5);
}

void CMultiTrackBar::UpperLimit(double& v) const {
    v = std::min(m_upper, v);
}

void CMultiTrackBar::LowerLimit(double& v) const {
    v = std::max(m_lower, v);
}

void CMultiTrackBar::ViewToValue(int x, double& v) const {
    // On a range of 0 to 100 and a bar 200 wide, x = 50 gives 25; PixelOf turns 25 back into 50.
    v = m_min + x * (m_max - m_min) / Width();
}

void CMultiTrackBar::ValueToView(double v, double& x) const {
    x = PixelOf(v);
}

double CMultiTrackBar::ValueAt(int x) const {
    // The same conversion for a host x, so the rectangle's left edge is taken off first.
    return (x - m_rect.x) * ((m_max - m_min) / Width()) + m_min;
}

double CMultiTrackBar::PixelOf(double v) const {
    return (v - m_min) * (Width() / (m_max - m_min));
}

int CMultiTrackBar::NearestIndex(int x) const {
    if (m_handles.empty()) return -1;
    double v = 0;
    ViewToValue(x, v);
    int nearest = 0;
    for (size_t i = 1; i < m_handles.size(); ++i)
        if (std::fabs(m_handles[i] - v) < std::fabs(m_handles[size_t(nearest)] - v)) nearest = int(i);
    return nearest;
}

void CMultiTrackBar::AddArrow(const CImage32& picture, int y) {
    m_arrows.push_back(TArrow{picture, y});
}

const CImage32* CMultiTrackBar::ArrowImg(int i) const {
    // The pointer leads into m_arrows, so a later AddArrow may leave it dangling.
    return i >= 0 && size_t(i) < m_arrows.size() ? &m_arrows[size_t(i)].picture : nullptr;
}

void CMultiTrackBar::OnMouseDown(int x, int y) {
    if (!enabled || m_handles.empty() || !m_rect.Inside(x, y)) return;
    m_dragging = true;
    // NearestIndex wants x from the bar's edge, while OnMouseMove takes the host's x. The flag and
    // the index must be set before that call, which does nothing without them.
    m_dragIndex = NearestIndex(x - m_rect.x);
    OnMouseMove(x, y);
}

void CMultiTrackBar::OnMouseMove(int x, int) {
    // The rectangle is not tested here, so a drag goes on outside the bar, with the value held by
    // the limits.
    if (!enabled || !m_dragging || !ExistsIndex(m_dragIndex)) return;
    SetPos(m_dragIndex, ValueAt(x));
}

void CMultiTrackBar::OnMouseUp(int, int) {
    // m_dragIndex is kept, so DragIndex still names the last handle dragged.
    m_dragging = false;
}

void CMultiTrackBar::UpdateView() {
    if (!enabled) {
        Fill(Bpp32(0xFFC0C0C0));
        return;
    }
    // Wipes the handles of the previous drawing.
    Copy(m_background);
    auto drawArrow = [this](size_t i, double x) {
        const TArrow& arrow = m_arrows[i];
        CBltInfo<TBpp32> info;
        info.op = BltColorKey;
        info.keyColor = Bpp32(0xFF0000FF);
        CImage32::Blt(&info, TrackbarPixel(x - arrow.picture.width / 2), arrow.y, &arrow.picture);
    };
    if (m_handles.size() == 1) {
        const double x = PixelOf(m_handles[0]);
        if (!m_arrows.empty())
            drawArrow(0, x);
        else
            DrawTrackbarGrad(*this, TrackbarPixel(x));
    } else {
        // Without handles this loop does nothing and the bar shows only background and frame.
        for (size_t i = 0; i < m_handles.size(); ++i) {
            const double x = PixelOf(m_handles[i]);
            if (i < m_arrows.size()) {
                drawArrow(i, x);
                continue;
            }
            CPolygonInfo info;
            info.antiAlias = info.overSample = true;
            // Points up: the tip is at the handle's pixel on the top edge, the base 6 pixels wide
            // at y = 7.
            const std::vector<CVector2<double>> triangle{{x, 0}, {x + 3, 7}, {x - 3, 7}};
            FillPolygon(static_cast<CImage32*>(this), triangle, Bpp32(0xFF000000), 255, &info);
        }
    }
    DrawTrackbarFrame(*this, m_rect.width, m_rect.height);
}

void CMultiTrackBar::Blt(CImage32* image) {
    // Runs even for a null image, so the bar's own surface is brought up to date either way.
    UpdateView();
    if (image) image->Blt(m_rect.x, m_rect.y, this);
}

void CMultiTrackBar::Display(CViewWindow* window) {
    UpdateView();
    DisplaySurface(window, *this, m_rect.x, m_rect.y);
}

} // namespace kiln
