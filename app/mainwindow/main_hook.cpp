/*
 * Watches the events of the whole application on behalf of the main window. eventFilter first
 * settles the events that need only a side effect, such as a pen coming near or a loss of focus,
 * and lets them travel on. Key and pen events then pass Propagated, which drops the repeats Qt
 * offers to parent widgets, and the optional trace. The key methods answer true to consume an
 * event, while pen events still go on to their widget. The pen reader is fed from the start, but
 * the input router gets pen packets only once the form's InputReady holds.
 */
#include "app/mainwindow/main_hook.h"

#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/layerpanels/form_object3d.h"
#include "app/mainwindow/main_form.h"
#include "core/base/key_state.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/wait_cursor.h"
#include "platform/qt_tablet.h"
#include "platform/virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>

namespace {} // namespace

// The form is the QObject parent and so deletes the hook. From here on events pass eventFilter
// before their target sees them, even while the start is still running.
CMainHook::CMainHook(TMainForm& form) : QObject(&form), m_form(form) {
    qApp->installEventFilter(this);
}

CMainHook::~CMainHook() {
    qApp->removeEventFilter(this);
}

TMDIChild* CMainHook::Active() const {
    return m_form.ActiveChild();
}

// Climbs from the target through its parents, so a widget lying on the canvas counts as canvas
// too. A target that is no widget gives false; child must not be null.
bool CMainHook::OnCanvas(QObject* watched, const TMDIChild* child) {
    for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget())
        if (widget == child->Canvas()) return true;
    return false;
}

// Tells whether this event was already seen at a child of the widget. The address alone cannot
// tell, since a later event may be built at the same one, so the widget must also be an ancestor
// of the last target. A key ignored by a button and offered to its panel, then to the window,
// gives true at both, because the last target moves up with it. Call it once per delivery: each
// call overwrites that memory.
bool CMainHook::Propagated(QObject* watched, const QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool again = event == m_lastEvent && widget && m_lastTarget && widget != m_lastTarget &&
                       widget->isAncestorOf(m_lastTarget);
    m_lastEvent = event;
    m_lastTarget = widget;
    return again;
}

bool CMainHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletLeaveProximity:
        break;
    case QEvent::TabletEnterProximity:
        // The end the pen comes near with decides the tool before its first move.
        PenNear(*static_cast<QTabletEvent*>(event));
        return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Seen only by the trace.
        if (m_messageLog && m_form.InputReady() && !Propagated(watched, event)) TraceInput(event);
        return false;
    case QEvent::MouseButtonDblClick:
        // The empty workspace behind the document windows.
        if (watched == m_form.Workspace().Area()->viewport()) m_form.FormDblClick();
        return false;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            AppDeactivate();
        return false;
    case QEvent::WindowStateChange:
        // Only the step out of minimised counts: from maximised to normal the old state lacks the
        // minimised flag, and nothing is reset.
        if (watched == &m_form &&
            (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
            !m_form.isMinimized())
            AppRestore();
        return false;
    default:
        return false;
    }
    if (Propagated(watched, event)) return false;
    if (m_messageLog && m_form.InputReady()) TraceInput(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // The order matters: a press the scene editor claims is consumed at once, and AltSpace is
        // not asked about it.
        return IgnoreKeyMessage(static_cast<QKeyEvent*>(event)) || KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return KeyRelease(static_cast<QKeyEvent*>(event));
    default:
        Tablet(watched, static_cast<QTabletEvent*>(event));
        return false;
    }
}

bool CMainHook::IgnoreKeyMessage(QKeyEvent* event) {
    const TFormObject3D* editor = TFormObject3D::Instance();
    if (!editor || !editor->IgnoreKeyMessage(event->key())) return false;
    // The key state must still see the press the windows do not.
    if (!event->isAutoRepeat()) kiln::KeyEventDown(kiln::VirtualKeyFromQt(event->key(), event->modifiers()));
    return true;
}

// Alt together with Space goes to the document, never to the menu bar.
bool CMainHook::KeyPress(QKeyEvent* event) {
    const uint16_t key = kiln::VirtualKeyFromQt(event->key(), event->modifiers());
    return m_form.DocHost().input.AltSpace(m_form.AC(), key, event->isAutoRepeat());
}

// An Alt release long after the document's last key ends the document's Alt mode; the window's
// own key handling never sees it, so the menu bar is not focused either.
bool CMainHook::KeyRelease(QKeyEvent* event) {
    // While a key is held, Qt can report auto-repeat as pairs of release and press; such a release
    // is not the key coming up.
    if (event->isAutoRepeat()) return false;
    const uint16_t key = kiln::VirtualKeyFromQt(event->key(), event->modifiers());
    return m_form.DocHost().input.AltRelease(m_form.AC(), key, kiln::NTick());
}

void CMainHook::PenNear(const QTabletEvent& event) {
    const kiln::TTabletPacket packet = kiln::TabletPacketFromEvent(event);
    if (kiln::CQtTablet* reader = Reader()) reader->OnEvent(event.type(), packet);
    if (m_form.InputReady()) m_form.DocHost().input.OnPenNear(m_form.AC(), packet);
}

void CMainHook::Tablet(QObject* watched, QTabletEvent* event) {
    // Decoded once: the reader, the router and the canvas's road share the one packet's reading.
    const kiln::TTabletPacket packet = kiln::TabletPacketFromEvent(*event);
    if (kiln::CQtTablet* reader = Reader()) reader->OnEvent(event->type(), packet);
    if (!m_form.InputReady()) return;
    if (event->type() == QEvent::TabletLeaveProximity) {
        m_form.DocHost().input.OnPenAway();
        if (!Active()) m_form.DocHost().status.SetHintStatus(TMainForm::Str(25));
        return;
    }
    TMDIChild* child = Active();
    m_form.DocHost().input.OnPenSample(m_form.AC(), packet);
    if (!child) {
        const int max = kiln::CTablet::kPressureMax;
        m_form.DocHost().status.SetHintStatus(
            kiln::PenInfoText(TMainForm::Str(24), static_cast<int>(packet.pressure * max + 0.5), max,
                              packet.screenX, packet.screenY, packet.altitude));
    }
    // A pen over another window moves over the page; only the canvas starts and ends strokes.
    if (!child || OnCanvas(watched, child) || event->type() != QEvent::TabletMove) return;
    TDocCanvas* canvas = child->Canvas();
    // The event's own position is relative to the widget it was sent to, so it is rebuilt with the
    // canvas's. With the canvas corner at (200, 100) on the screen, a pen at (150, 130) becomes
    // (-50, 30): points outside the canvas are normal here. The copy lives on the stack, so
    // CanvasTablet must not keep its address.
    const QPointF local = canvas->mapFromGlobal(event->globalPosition());
    QTabletEvent moved(event->type(), event->pointingDevice(), local, event->globalPosition(),
                       event->pressure(), event->xTilt(), event->yTilt(), event->tangentialPressure(),
                       event->rotation(), event->z(), event->modifiers(), event->button(), event->buttons());
    child->CanvasTablet(&moved);
}

kiln::CQtTablet* CMainHook::Reader() const {
    return dynamic_cast<kiln::CQtTablet*>(m_form.DocHost().window.Tablet());
}

void CMainHook::AppDeactivate() {
    TMDIChild* child = Active();
    if (!child) return;
    m_form.DocHost().active.EndFloatingLayerMove();
    child->Document().ResetInputStates();
}

void CMainHook::AppRestore() {
    // Comes before the input states are reset: ResetTablet asks StrokeRunning, and a stroke still
    // running keeps the reader as it is. The states are cleared whatever it returns.
    ResetTablet();
    if (TMDIChild* child = Active()) child->Document().ResetInputStates();
}

bool CMainHook::ResetTablet() {
    kiln::CQtTablet* tablet = Reader();
    if (!tablet) return false;
    const TMDIChild* child = Active();
    // Not under a running stroke.
    if (child && child->Document().StrokeRunning()) return false;
    const kiln::CWaitCursor wait;
    tablet->Reset(m_form.Config().TabletMode, m_form.Config().TabletHQ);
    return true;
}

void CMainHook::Trace(uint32_t message, const std::wstring& line) {
    // An empty line goes in first whenever m_trace reports a new message, which splits the log
    // into groups.
    if (m_trace.NewMessage(message)) m_form.DebugLog().PushString(L"");
    m_form.DebugLog().PushString(line);
}

void CMainHook::TraceInput(QEvent* event) {
    // Hundredths of a millimetre at the screen's 96 pixels an inch.
    const auto himetric = [](double pixels) { return static_cast<int>(pixels * 2540.0 / 96.0); };
    switch (event->type()) {
    case QEvent::TabletPress:
    case QEvent::TabletMove: {
        const auto* pen = static_cast<QTabletEvent*>(event);
        const uint32_t message =
            event->type() == QEvent::TabletPress ? kiln::WM_POINTERDOWN : kiln::WM_POINTERUPDATE;
        const QPointF p = pen->globalPosition();
        // Pressure 0 to 1 is logged as 0 to 1024, so 0.25 becomes 256; without a pointing device
        // the id is 0.
        Trace(message,
              kiln::PointerTraceLine(message, kiln::PT_PEN, int(p.x()), int(p.y()), himetric(p.x()),
                                     himetric(p.y()), int(pen->pressure() * 1024 + 0.5),
                                     int(pen->pointingDevice() ? pen->pointingDevice()->systemId() : 0)));
        break;
    }
    case QEvent::TabletLeaveProximity:
        Trace(kiln::WM_POINTERLEAVE, kiln::PointerLeaveLine(kiln::PT_PEN));
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // One touch event carries several fingers, and each is logged by its own state: one may
        // lift while another moves. A resting finger counts as an update.
        for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points()) {
            if (point.state() == QEventPoint::Released) {
                Trace(kiln::WM_POINTERLEAVE, kiln::PointerLeaveLine(kiln::PT_TOUCH));
                continue;
            }
            const uint32_t message =
                point.state() == QEventPoint::Pressed ? kiln::WM_POINTERDOWN : kiln::WM_POINTERUPDATE;
            const QPointF p = point.globalPosition();
            Trace(message, kiln::PointerTraceLine(message, kiln::PT_TOUCH, int(p.x()), int(p.y()),
                                                  himetric(p.x()), himetric(p.y()), 0, point.id()));
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool press = event->type() == QEvent::MouseButtonPress;
        // Other buttons, such as the middle one, leave no line.
        if (mouse->button() == Qt::LeftButton)
            Trace(press ? kiln::WM_LBUTTONDOWN : kiln::WM_LBUTTONUP,
                  kiln::ButtonTraceLine(press ? kiln::WM_LBUTTONDOWN : kiln::WM_LBUTTONUP));
        else if (mouse->button() == Qt::RightButton)
            Trace(press ? kiln::WM_RBUTTONDOWN : kiln::WM_RBUTTONUP,
                  kiln::ButtonTraceLine(press ? kiln::WM_RBUTTONDOWN : kiln::WM_RBUTTONUP));
        break;
    }
    // eventFilter passes key events and TabletRelease here as well; they have no case and leave no
    // line.
    default:
        break;
    }
}
