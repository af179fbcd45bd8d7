#pragma once
// A slider of the tool options pages: an engine-drawn one-handle bar in a paint box. Presses,
// moves while dragging and the release move the handle and redraw it; the owner hears of each.
#include "core/panelviews/multi_track_bar.h"

#include <QRect>

#include <functional>

class CImagePaintBox;
class QWidget;

class COptionSlider {
public:
    COptionSlider(QWidget* page, const char* name, const QRect& place, double min, double max, double start);

    // After each press, move while dragging and release; released on the release.
    std::function<void(bool released)> OnChange;

    double Value() const { return m_bar.Pos(0); }
    void SetValue(double value) { m_bar.SetPos(0, value); }
    void SetEnabled(bool enabled);
    // The bar drawn again and shown.
    void Redraw();
    // The handle moved by the pointer at paint-box coordinates.
    void Press(int x, int y);
    void Move(int x, int y);
    void Release(int x, int y);

    const kiln::CMultiTrackBar& Bar() const { return m_bar; }

private:
    kiln::CMultiTrackBar m_bar;
    CImagePaintBox* m_box;
};
