#pragma once
// The canvas of a document window: the widget the page's view presents its bitmaps on. It paints
// only in its paint event, from the bitmap being presented (a presented area is repainted at
// once) or else from the view's back buffer, wrapped in a QImage without a copy. It works in
// device pixels, so a page stays sharp on a high-density screen: the view's client size is the
// widget's size times the device pixel ratio, and pointer positions are multiplied by it before
// they go on. Its mouse, pen and touch events go to the document window; the mouse events Qt
// makes up from pen and touch input are dropped, since pen and touch come on their own roads.
// Over the page it draws the dispatcher's display: a stroke's provisional ink and the rubber
// bands of shape gestures.
#include "app/document/double_tap.h"
#include "core/base/view_window.h"

#include <QWidget>

class QMouseEvent;
class TMDIChild;

namespace kiln {
class CMangaEventDisplay;
}

class TDocCanvas : public QWidget, public kiln::CViewWindow {
public:
    explicit TDocCanvas(TMDIChild& owner);

    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

    // Device pixels per widget pixel.
    double PixelRatio() const { return devicePixelRatioF(); }
    // The client area in device pixels, at least 1 x 1.
    int DeviceWidth() const;
    int DeviceHeight() const;
    // A widget point in device pixels.
    QPointF ToDevice(const QPointF& point) const { return point * PixelRatio(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A client area (device pixels) in widget pixels, rounded outward.
    QRect WidgetRect(const kiln::NRECT& area) const;
    // A mouse event Qt made from a pen or a finger; it is taken and dropped.
    static bool Synthesized(QMouseEvent* event);

    TMDIChild& m_owner;
    // Where the document's strokes leave the ink to show before the page has it.
    kiln::CMangaEventDisplay& m_display;
    CDoubleTap m_taps;
    // The bitmap of the Present call under way; null outside one.
    const kiln::TWindowPixels* m_presenting = nullptr;
};
