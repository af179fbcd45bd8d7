/*
 * Draws the grid of sizes through m_view and follows the pointer with a timer. Showing the window
 * draws the grid and starts the timer; each tick maps the pointer into the window and redraws only
 * if the hovered cell changed; hiding stops the timer and clears the hover. DoResize has to run
 * after the sizes are set, since it fixes the window to the grid.
 */
#include "app/toolpanels/form_brush_size.h"

#include "platform/image_view.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>

TFormBrushSize::TFormBrushSize(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("FormBrushSize"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_view.columns = 5;
    m_view.strongHighlight = true;
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(kTrackMs);
    connect(Timer, &QTimer::timeout, this, &TFormBrushSize::TimerTimer);
    resize(211, 214);
}

// A null list reads as an empty one, so the view needs no check of its own.
const std::vector<double>& TFormBrushSize::Sizes() const {
    static const std::vector<double> none;
    return m_sizes ? *m_sizes : none;
}

void TFormBrushSize::DoResize() {
    m_view.columns = 5;
    m_view.DoResize(Sizes());
    const kiln::CImage32& grid = m_view.Surface();
    // An empty list still leaves a window that can be shown and hidden.
    setFixedSize(std::max(1, grid.width), std::max(1, grid.height));
}

void TFormBrushSize::UpdateView() {
    m_view.UpdateView(this, Sizes());
}

void TFormBrushSize::TimerTimer() {
    if (isVisible()) Track(mapFromGlobal(QCursor::pos()));
}

void TFormBrushSize::Track(QPoint at) {
    // Below the last row lie only the sizes that have no cell: none of them is offered.
    const bool inside = rect().contains(at);
    if (m_view.SetAct(inside ? at.x() : -1, inside ? at.y() : -1)) UpdateView();
}

void TFormBrushSize::Present(const kiln::TWindowPixels&, const kiln::NRECT&) {
    update();
}

void TFormBrushSize::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_view.Surface()));
}

void TFormBrushSize::mousePressEvent(QMouseEvent*) {
    hide();
}

void TFormBrushSize::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateView();
    Timer->start();
}

void TFormBrushSize::hideEvent(QHideEvent* event) {
    Timer->stop();
    // HoverIndex is -1 from here on, so the picked cell must be read before the picker is hidden.
    m_view.SetActIndex(-1);
    QWidget::hideEvent(event);
}
