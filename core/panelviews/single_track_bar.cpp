/*
 * Keeps a knob position and a value in step through the mapping table: setting a value derives the
 * knob, and dragging derives the value. A press inside the rectangle starts a drag, which redraws
 * the surface at each move until release. Setting a value draws nothing by itself; the change
 * shows at the next Blt, Display or UpdateView.
 */
#include "core/panelviews/single_track_bar.h"

#include "core/panelviews/panel_surface.h"
#include "core/panelviews/track_bar_draw.h"

#include <algorithm>

namespace kiln {

void CSingleTrackBar::InitPos(int x, int y, int w, int h) {
    m_rect.Set(x, y, w, h);
    Resize(w, h);
    m_background.Resize(w, h);
    m_background.Fill(Bpp32(0xFFFFFFFF));
}

void CSingleTrackBar::SetValue(double v) {
    m_value = std::max(m_minimum, v);
    m_knob = m_map.GetPos(m_value, m_rect.width);
}

void CSingleTrackBar::MoveKnob(int x) {
    m_knob = std::max(0, x - m_rect.x);
    m_value = m_map.GetValue(m_knob, m_rect.width);
    UpdateView();
}

void CSingleTrackBar::OnMouseDown(int x, int y) {
    if (!m_rect.Inside(x, y)) return;
    m_dragging = true;
    MoveKnob(x);
}

void CSingleTrackBar::OnMouseMove(int x, int) {
    // Once a drag has begun, the pointer may leave the rectangle and still move the knob.
    if (m_dragging) MoveKnob(x);
}

void CSingleTrackBar::OnMouseUp(int, int) {
    m_dragging = false;
}

void CSingleTrackBar::UpdateView() {
    Copy(m_background);
    DrawTrackbarGrad(*this, TrackbarPixel(m_knob));
    DrawTrackbarFrame(*this, m_rect.width, m_rect.height);
}

void CSingleTrackBar::Blt(CImage32* image) {
    UpdateView();
    if (image) image->Blt(m_rect.x, m_rect.y, this);
}

void CSingleTrackBar::Display(CViewWindow* window) {
    UpdateView();
    DisplaySurface(window, *this, m_rect.x, m_rect.y);
}

} // namespace kiln
