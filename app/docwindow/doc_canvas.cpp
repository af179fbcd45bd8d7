#include "app/docwindow/doc_canvas.h"

#include "app/docwindow/mdi_child.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_display.h"
#include "core/view/manga_view.h"
#include "platform/ink_drawing.h"
#include "platform/outline_drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<kiln::TDocMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kiln::TDocMouseButton::Left;
    case Qt::RightButton:
        return kiln::TDocMouseButton::Right;
    case Qt::MiddleButton:
        return kiln::TDocMouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

TDocCanvas::TDocCanvas(TMDIChild& owner)
    : QWidget(&owner), m_owner(owner), m_display(owner.Document().Dispatcher().Display()) {
    setObjectName(QStringLiteral("Canvas"));
    // Every paint covers the whole area it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The dispatcher is the document window's and goes before its canvas.
    m_display.repaintClient = [this](const kiln::NRECT& area) { repaint(WidgetRect(area)); };
}

QRect TDocCanvas::WidgetRect(const kiln::NRECT& area) const {
    const double ratio = PixelRatio();
    return QRectF(area.x / ratio, area.y / ratio, area.width / ratio, area.height / ratio).toAlignedRect();
}

int TDocCanvas::DeviceWidth() const {
    return std::max(1, int(std::lround(width() * PixelRatio())));
}

int TDocCanvas::DeviceHeight() const {
    return std::max(1, int(std::lround(height() * PixelRatio())));
}

void TDocCanvas::Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) {
    m_presenting = &bitmap;
    // Synchronous: the pixels are ours only during this call, and a stroke must show under the
    // pen before the next sample is handled. A change of the provisional ink comes along.
    const QRect shown =
        WidgetRect({area.x + bitmap.clientX, area.y + bitmap.clientY, area.width, area.height});
    const kiln::NRECT ink = m_display.TakeInkDirty();
    repaint(ink.IsNull() ? shown : shown.united(WidgetRect(ink)));
    m_presenting = nullptr;
}

void TDocCanvas::paintEvent(QPaintEvent* event) {
    const double ratio = PixelRatio();
    kiln::TWindowPixels bitmap;
    if (m_presenting) {
        bitmap = *m_presenting;
    } else {
        const kiln::CImage32& back = m_owner.View().BackBuffer();
        bitmap = {reinterpret_cast<const uint8_t*>(back.PixelAddressNC(0, 0)), back.width, back.height,
                  back.bytesPerLine};
    }
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The same pixels read as RGB32, which Qt takes as opaque.
    const QImage image(bitmap.pixels, bitmap.width, bitmap.height, bitmap.bytesPerLine, QImage::Format_RGB32);
    const QRectF wanted(dirty.x() * ratio - bitmap.clientX, dirty.y() * ratio - bitmap.clientY,
                        dirty.width() * ratio, dirty.height() * ratio);
    const QRectF source = wanted & QRectF(0, 0, bitmap.width, bitmap.height);
    // Until the view has taken a new size, the part it does not cover yet shows the frame grey.
    if (source != wanted) painter.fillRect(dirty, palette().color(QPalette::Window));
    if (source.isEmpty() || !bitmap.pixels) return;
    const QRectF target((source.x() + bitmap.clientX) / ratio, (source.y() + bitmap.clientY) / ratio,
                        source.width() / ratio, source.height() / ratio);
    painter.drawImage(target, image, source);
    // The provisional ink of a stroke and the rubber band of a shape gesture, in device pixels
    // like the page under them.
    const kiln::CMangaEventDisplay& display = m_display;
    if (display.Provisional().Empty() && display.Shapes().empty()) return;
    painter.scale(1 / ratio, 1 / ratio);
    kiln::ViewDrawInk(&painter, display.Provisional());
    kiln::ViewDrawPreviews(&painter, display.Shapes());
}

bool TDocCanvas::Synthesized(QMouseEvent* event) {
    if (event->source() == Qt::MouseEventNotSynthesized) return false;
    event->accept();
    return true;
}

void TDocCanvas::mousePressEvent(QMouseEvent* event) {
    if (Synthesized(event)) return;
    const auto button = ButtonOf(event->button());
    if (!button) return;
    const QPointF p = ToDevice(event->position());
    m_owner.FormMouseDown(*button, p.x(), p.y());
}

void TDocCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (Synthesized(event)) return;
    const QPointF p = ToDevice(event->position());
    m_owner.FormMouseMove(p.x(), p.y());
}

void TDocCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (Synthesized(event)) return;
    const auto button = ButtonOf(event->button());
    if (!button) return;
    const QPointF p = ToDevice(event->position());
    m_owner.FormMouseUp(*button, p.x(), p.y());
}

// A double click is first a double click, then the press it also is.
void TDocCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (Synthesized(event)) return;
    m_owner.FormDblClick();
    mousePressEvent(event);
}

void TDocCanvas::wheelEvent(QWheelEvent* event) {
    m_owner.CanvasWheel(event);
}

void TDocCanvas::tabletEvent(QTabletEvent* event) {
    // As on the mouse road: the pen's second tap is a double click, then the press it also is.
    if (event->type() == QEvent::TabletPress) {
        const QStyleHints* hints = QGuiApplication::styleHints();
        if (m_taps.Press(int(event->button()), event->position().x(), event->position().y(),
                         event->timestamp(), hints->mouseDoubleClickInterval(),
                         hints->mouseDoubleClickDistance()))
            m_owner.FormDblClick();
    }
    m_owner.CanvasTablet(event);
}

void TDocCanvas::leaveEvent(QEvent*) {
    m_owner.CheckCursorInside();
}

bool TDocCanvas::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_owner.CanvasTouch(static_cast<QTouchEvent*>(event));
        return true;
    default:
        return QWidget::event(event);
    }
}
