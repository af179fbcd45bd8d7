/*
 * Passes the pointer events of a paint box to a bar, redraws it and then tells the owner, who can
 * therefore read the new value inside OnChange. A drag begins in Press, and Move and Release do
 * nothing without one.
 */
#include "app/toolpanels/option_slider.h"

#include "app/widgets/image_paint_box.h"

// m_bar is declared before m_box, so it already exists when it is handed to the paint box.
COptionSlider::COptionSlider(QWidget* page, const char* name, const QRect& place, double min, double max,
                             double start)
    : m_box(new CImagePaintBox(page, name, m_bar)) {
    m_box->setGeometry(place);
    m_bar.InitPos(0, 0, place.width(), place.height());
    m_bar.InitRange(min, max, max);
    m_bar.AddPos(start);
    m_bar.UpdateView();
    m_box->OnMouseDown = [this](int x, int y) { Press(x, y); };
    m_box->OnMouseMove = [this](int x, int y) { Move(x, y); };
    m_box->OnMouseUp = [this](int x, int y) { Release(x, y); };
}

void COptionSlider::SetEnabled(bool enabled) {
    m_bar.enabled = enabled;
    m_box->setEnabled(enabled);
    Redraw();
}

void COptionSlider::Redraw() {
    m_bar.UpdateView();
    m_box->update();
}

void COptionSlider::Press(int x, int y) {
    m_bar.OnMouseDown(x, y);
    Redraw();
    // A press that starts no drag is redrawn but not reported.
    if (m_bar.Dragging() && OnChange) OnChange(false);
}

void COptionSlider::Move(int x, int y) {
    if (!m_bar.Dragging()) return;
    m_bar.OnMouseMove(x, y);
    Redraw();
    if (OnChange) OnChange(false);
}

void COptionSlider::Release(int x, int y) {
    // Checked before OnMouseUp, so a release without a drag never reports a final value.
    if (!m_bar.Dragging()) return;
    m_bar.OnMouseUp(x, y);
    Redraw();
    if (OnChange) OnChange(true);
}
