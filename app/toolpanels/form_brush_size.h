#pragma once
// The size picker: a borderless grid of the brush panel's sizes that the brush size window opens
// beside itself while a button is held in it. The pointer stays captured by that window, so the
// picker follows the pointer itself every 50 ms while it shows; the window reads the hovered
// cell when the button comes up.
#include "core/base/view_window.h"
#include "core/panelviews/manga_brush_size_view.h"

#include <QWidget>

#include <vector>

class QTimer;

class TFormBrushSize : public QWidget, public kiln::CViewWindow {
    Q_OBJECT
public:
    static constexpr int kTrackMs = 50;

    explicit TFormBrushSize(QWidget* parent = nullptr);

    // The brush panel's list, which outlives the picker.
    void SetSizes(const std::vector<double>* sizes) { m_sizes = sizes; }
    // Five columns and as many rows as the sizes need, at most 20; the client takes the grid's size.
    void DoResize();
    void UpdateView();
    // Asks which cell lies under the pointer now.
    void TimerTimer();
    // The cell under a client position becomes the hovered one; redraws when it changed.
    void Track(QPoint at);
    // The cell under the pointer, row by row; -1 for none. It may lie past the list's end.
    int HoverIndex() const { return m_view.ActIndex(); }
    const kiln::CMangaBrushSizeView& View() const { return m_view; }

    QTimer* Timer = nullptr;

    // CViewWindow: the grid shows at the next paint.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const std::vector<double>& Sizes() const;

    kiln::CMangaBrushSizeView m_view;
    const std::vector<double>* m_sizes = nullptr;
};
