// TMDIChild: the canvas's mouse, pen, touch, wheel and key events on their way to the page's
// controller and dispatcher, the busy rule before them, and the cursor after them.
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

#include "app/document/debug_log.h"
#include "app/document/input_router.h"
#include "app/document/panels.h"
#include "app/document/stroke_log.h"
#include "app/docwindow/canvas_popups.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/key_front.h"
#include "app/docwindow/tablet_road.h"
#include "app/widgets/canvas_cursors.h"
#include "app/widgets/screen_cursors.h"
#include "core/base/key_state.h"
#include "core/base/manga_bench.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_key_state.h"
#include "core/control/manga_tool.h"
#include "core/control/text_tool_release.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"

#include <QCursor>
#include <QKeyEvent>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {

constexpr uint16_t kVirtualKeyA = 0x41;

// A release ends a gesture: the undo bar offers the step it made, and the tool options window
// enables what it left behind (the commit button of a move left pending).
void PanelsAfterRelease(kiln::CStatusSink& status) {
    status.FormUpdate(kiln::muUndoList | kiln::muToolEnable);
}

// The fill log follows a bucket fill or a magic-wand selection; the detail lines when gap closing
// ran.
struct TFillLogFlags {
    bool log = false;
    bool detail = false;
};

// A gap of 0 logs the fill without detail lines, and a gap of 3, say, adds them. Tools other than
// the bucket and the wand leave both flags false.
TFillLogFlags FillLogFlags(const kiln::TDrawingState& drawing) {
    const kiln::CMangaTool& tool = drawing.tool;
    const kiln::CMangaControl& control = drawing.control;
    if (tool.IsFillBucket()) return {true, control.bucketGap > 0};
    if (tool.IsSelectWand()) return {true, control.wandGap > 0};
    return {};
}

} // namespace

kiln::CViewWindow* TMDIChild::ViewWindow() {
    return m_canvas;
}

void TMDIChild::ClearKeyState() {
    m_dispatcher.ClearKeyState(m_canvas);
}

double TMDIChild::MousePressure() const {
    return m_host.input.PenPressure();
}

void TMDIChild::FormMouseDown(kiln::TDocMouseButton button, double x, double y) {
    if (!Accepts(kiln::TDocInput::Press)) return;
    const kiln::TButtonMapping mapping = kiln::MapMouseButton(button);
    // The window keeps its own record of the press, apart from the dispatcher's, and PopupRelease
    // later compares a release with both. The tick is renewed for the middle button alone.
    m_pressButton = mapping.pressButton;
    if (button == kiln::TDocMouseButton::Middle) m_middlePressTick = kiln::NTick();
    m_pressX = int(x);
    m_pressY = int(y);
    m_host.window.UpdateIriNuki();
    // A press with A held picks a layer; a move still floating is settled first.
    if (kiln::IsKeydown(kVirtualKeyA)) m_host.active.EndFloatingLayerMove();
    // Read before the press is handed on, so the test at the end sees the mode the press started
    // in even if handling it changes the mode.
    const int keyMode = m_dispatcher.KeyMode();
    // The mouse passes -1 as its contact id, where CanvasTouch passes the id of the finger.
    Apply(Child().OnTouchPress(m_canvas, x, y, MousePressure(), -1,
                               kiln::MarletChild::TouchType(mapping.touchType)));
    m_host.status.DebugLog().UpdateTouchLabel();
    UpdateCaption();
    UpdateCursor(m_dispatcher.Cursor());
    if (keyMode == kiln::KeyModeStraightBrush) {
        m_host.status.DebugLog().PushString(L"Straight:");
        StrokeDebugLog(true);
    }
}

namespace {

// A hand, move-tool or transform drag runs: its repaint times go to the navigator.
bool ViewDragRunning(TMDIChild& window) {
    // A tool that could drag the view does not count until a button is down, so plain hovering is
    // not timed.
    if (!window.Document().ButtonPressed()) return false;
    const kiln::CMangaTool& tool = window.Document().Drawing().tool;
    return window.Document().InHandMode() || window.Document().TransformMode() || tool.IsViewMove() ||
           tool.IsViewRot() || tool.IsMove();
}

} // namespace

// Moves are not put to the busy rule as presses and releases are. The time shown covers both the
// controller's handling and the update bits it answers, since Apply runs between the two tick
// readings.
void TMDIChild::FormMouseMove(double x, double y) {
    UpdateCursor(m_dispatcher.Cursor());
    const bool timed = ViewDragRunning(*this);
    const uint32_t start = kiln::NTick();
    Apply(Child().OnTouchMove(m_canvas, x, y, MousePressure(), -1));
    if (kiln::CNaviPanel* navi = m_host.window.Panels().FormNavi; navi && timed)
        navi->FpsCaption(kiln::NTick() - start);
    UpdateCaption();
    CheckCursorInside();
    ScrollDebugLog(kiln::IsKeydown(kiln::kSpaceKey));
}

void TMDIChild::FormMouseUp(kiln::TDocMouseButton button, double x, double y) {
    if (!Accepts(kiln::TDocInput::Release)) return;
    // The stroke and tool states are taken before the release is handed on, because the release
    // ends the stroke and may change what they say; the logs at the end need the state the gesture
    // ran in.
    const bool stroking = m_document.StrokeRunning();
    const TFillLogFlags fillLog = FillLogFlags(m_document.Drawing());
    Apply(Child().OnTouchRelease(m_canvas, x, y, MousePressure(), -1));
    // Runs after the controller has had the release, and for the left button only, so a right or
    // middle click opens no text dialog.
    if (button == kiln::TDocMouseButton::Left) TextToolRelease(x, y);
    if (kiln::CNaviPanel* navi = m_host.window.Panels().FormNavi) {
        navi->ClearCaption();
        navi->UpdateControl();
    }
    m_host.status.DebugLog().UpdateTouchLabel();
    TransformPanelsAfterRelease();
    AfterRelease();
    // Positions arrive in device pixels while mapToGlobal takes logical ones, hence the division:
    // at a pixel ratio of 1.5, device x 300 is logical x 200.
    if (kiln::PopupWanted(PopupRelease(button, x, y))) {
        const QPointF point(x / m_canvas->PixelRatio(), y / m_canvas->PixelRatio());
        Popups().Popup(m_canvas->mapToGlobal(point).toPoint());
    }
    UpdateCaption();
    UpdateCursor(m_dispatcher.Cursor());
    StrokeDebugLog(stroking);
    // With Space held the button drags the canvas rather than filling, so there is no fill to log.
    if (fillLog.log && !kiln::IsKeydown(kiln::kSpaceKey))
        kiln::WriteFillLog(m_host.status.DebugLog(), kiln::MangaBench(), fillLog.detail);
}

void TMDIChild::TextToolRelease(double x, double y) {
    // A hand's tremble between press and release is still a click.
    constexpr double kClickSlop = 3;
    const kiln::CMangaEventMouse& mouse = m_dispatcher.Mouse();
    // Each axis is tested alone and the limit itself still counts as a click: pressed at x 100, a
    // release at 103 is a click and one at 103.5 a drag.
    const bool moved =
        std::abs(x - mouse.pressClientX) > kClickSlop || std::abs(y - mouse.pressClientY) > kClickSlop;
    const kiln::TTextToolRelease release = m_document.Run(kiln::TextToolRelease, moved);
    if (release.kind == kiln::TTextToolRelease::None) return;
    // The dialog runs its own event loop: never inside the release that asked for it.
    QTimer::singleShot(0, this, [this, release] {
        // The panels are looked up when the timer fires, not when it is set, and a request whose
        // panel is null is dropped. The timer is bound to this window, so nothing runs if the
        // window is destroyed first.
        const kiln::TPanels& panels = m_host.window.Panels();
        if (release.kind == kiln::TTextToolRelease::AddText && panels.FormObject)
            panels.FormObject->AddText(release.x, release.y);
        else if (release.kind == kiln::TTextToolRelease::EditObject && panels.FormObject)
            panels.FormObject->EditText(release.object);
        else if (release.kind == kiln::TTextToolRelease::EditLayer && panels.FormLayer)
            panels.FormLayer->PopupProp(release.layer);
    });
}

// The common tail of mouse, pen and finger releases; a new kind of release has to call it too, or
// the undo bar, the auto-save delay and the history compression miss the gesture.
void TMDIChild::AfterRelease() {
    PanelsAfterRelease(m_host.status);
    m_document.AutoSaveState().Postponement();
    CompressHistoryInBackground();
}

void TMDIChild::CompressHistoryInBackground() {
    // The callback captures the window, which is why the destructor stops the background
    // compression before anything else. It does no more than queue a call: the history itself is
    // touched on the window's thread.
    m_document.History().CompressDeferredInBackground([this] {
        // On the history's thread: the window takes the compressed record back on its own.
        QMetaObject::invokeMethod(
            this, [this] { m_document.History().TakeBackCompressed(); }, Qt::QueuedConnection);
    });
}

// Gathers both press records, the dispatcher's and the window's own, with the release point and
// the current tick, and leaves the decision to PopupWanted. It changes nothing, so it can be
// called after the release has been handled.
kiln::TPopupRelease TMDIChild::PopupRelease(kiln::TDocMouseButton button, double x, double y) const {
    const kiln::CMangaEventMouse& mouse = m_dispatcher.Mouse();
    kiln::TPopupRelease release;
    release.button = button;
    release.x = int(x);
    release.y = int(y);
    // Both sides whole pixels: a press and a release at one fractional device point still match.
    release.dispatcherPressX = int(mouse.pressClientX);
    release.dispatcherPressY = int(mouse.pressClientY);
    release.pressX = m_pressX;
    release.pressY = m_pressY;
    release.middlePressTick = m_middlePressTick;
    release.now = kiln::NTick();
    release.noKeydown = m_dispatcher.NoKeydown();
    return release;
}

void TMDIChild::FormDblClick() {
    if (!Accepts(kiln::TDocInput::DoubleClick)) return;
    Apply(m_dispatcher.OnMouseDouble(m_canvas));
}

void TMDIChild::FormMouseWheel(int steps) {
    // Asked once for the whole batch of steps, not before each zoom.
    if (!Accepts(kiln::TDocInput::Wheel)) return;
    // Outside the canvas the pointer has no place on the page to keep still.
    const bool centred = !m_cursorInside;
    // At most one of the two loops runs: 2 zooms in twice, -2 zooms out twice, and the first loop
    // ends at 0, which the second skips.
    for (; steps > 0; --steps) ZoomIn(centred);
    for (; steps < 0; ++steps) ZoomOut(centred);
}

// The key is already a virtual code here, so it goes to the router without the translation that
// keyPressEvent needs.
void TMDIChild::FormKeyDown(uint16_t key) {
    m_host.input.OnWheneverKeydown(&m_document, key);
}

void TMDIChild::FormKeyUp(uint16_t key) {
    m_host.input.OnWheneverKeyup(&m_document, key);
}

void TMDIChild::keyPressEvent(QKeyEvent* event) {
    // A key the router does not take goes to QWidget, which ignores it and so lets Qt offer it to
    // the parent widget.
    if (!kiln::OnKeyEvent(m_host.input, &m_document, *event)) QWidget::keyPressEvent(event);
}

void TMDIChild::keyReleaseEvent(QKeyEvent* event) {
    if (!kiln::OnKeyEvent(m_host.input, &m_document, *event)) QWidget::keyReleaseEvent(event);
}

void TMDIChild::wheelEvent(QWheelEvent* event) {
    CanvasWheel(event);
}

void TMDIChild::CanvasWheel(QWheelEvent* event) {
    // Towards the user is a negative angle in Qt's terms; fine wheels add up to whole steps.
    m_wheelRest -= event->angleDelta().y();
    // The division rounds towards zero, so the remainder keeps its sign and both directions behave
    // alike. Three turns of -50 bring the rest to 50, 100 and 150: the third gives one step and
    // leaves 30. A turn the other way first uses up that remainder.
    const int steps = m_wheelRest / kWheelStep;
    m_wheelRest -= steps * kWheelStep;
    // Accepted even when no whole step has come together, so that the parent widget does not also
    // act on the turn.
    event->accept();
    if (steps != 0) FormMouseWheel(steps);
}

kiln::CQtTablet& TMDIChild::TabletReader() {
    // A null tablet and a reader of another type both fail the cast, and the window's own closed
    // reader stands in, so callers always get a valid reference.
    auto* reader = dynamic_cast<kiln::CQtTablet*>(m_host.window.Tablet());
    return reader ? *reader : m_closedTablet;
}

void TMDIChild::CanvasTablet(QTabletEvent* event) {
    // Accepted before the busy check, since Qt would otherwise turn a refused pen event into a
    // mouse event and it would come in again as a mouse press.
    event->accept();
    const bool release = event->type() == QEvent::TabletRelease;
    const bool press = event->type() == QEvent::TabletPress;
    // Only presses and releases can be refused; pen moves are fed to the reader even while the
    // page is busy.
    if ((press && !Accepts(kiln::TDocInput::Press)) || (release && !Accepts(kiln::TDocInput::Release)))
        return;
    if (press) m_host.window.UpdateIriNuki();
    Apply(kiln::FeedTabletEvent(TabletReader(), Child(), m_canvas, *event, m_canvas->PixelRatio()));
    // The pen tip reports itself as the left button, so a release of a barrel button does not
    // reach the text tool. The position is converted to device pixels, the unit TextToolRelease
    // measures its click slop in.
    if (release && event->button() == Qt::LeftButton) {
        const QPointF p = m_canvas->ToDevice(event->position());
        TextToolRelease(p.x(), p.y());
    }
    UpdateCaption();
    UpdateCursor(m_dispatcher.Cursor());
    if (release) AfterRelease();
}

void TMDIChild::CanvasTouch(QTouchEvent* event) {
    // Qt sends the later updates of a touch only to a widget that accepted its beginning.
    event->accept();
    // Both answers are taken before the loop, so every finger in one event is judged by the same
    // state even if handling the first one changes it.
    const bool pressAccepted = Accepts(kiln::TDocInput::Press);
    const bool releaseAccepted = Accepts(kiln::TDocInput::Release);
    // Pinches and finger strokes refresh what they show themselves; their bits are not applied.
    for (const QEventPoint& point : event->points()) {
        const QPointF p = m_canvas->ToDevice(point.position());
        const int id = point.id();
        // A point that reports no pressure counts as full pressure, so a finger on such a screen
        // still draws.
        const double pressure = point.pressure() > 0 ? point.pressure() : 1.0;
        switch (point.state()) {
        case QEventPoint::Pressed:
            if (pressAccepted)
                Child().OnTouchPress(m_canvas, p.x(), p.y(), pressure, id, kiln::MarletChild::TouchFinger);
            break;
        case QEventPoint::Updated:
            Child().OnTouchMove(m_canvas, p.x(), p.y(), pressure, id);
            break;
        case QEventPoint::Released:
            // This leaves the switch, not the loop: the remaining points are still handled.
            if (!releaseAccepted) break;
            Child().OnTouchRelease(m_canvas, p.x(), p.y(), pressure, id);
            AfterRelease();
            break;
        default:
            break;
        }
    }
    m_host.status.DebugLog().UpdateTouchLabel();
    // A cancelled touch brings no releases, so contacts still held would stay down for good. Each
    // pass removes the first one by its id until the count is 0, without running the release path.
    if (event->type() == QEvent::TouchCancel)
        while (Child().GetTouchCount() > 0) Child().TouchRemove(Child().GetTouch(0).id);
    UpdateCaption();
}

void TMDIChild::CheckCursorInside() {
    const kiln::CMangaView& view = View();
    // The pointer is asked from the screen rather than taken from an event, then brought to device
    // pixels, the unit of the view's client size.
    const QPointF p = m_canvas->ToDevice(m_canvas->mapFromGlobal(QCursor::pos().toPointF()));
    const bool inside = kiln::CursorInsideView(p.x(), p.y(), view.ClientWidth(), view.ClientHeight(),
                                               kiln::kCanvasCursorMargin);
    // Nearly every move ends here; the view is told, and the brush cursor repainted, only when the
    // pointer crosses the border. With a button down that repaint is skipped.
    if (inside == m_cursorInside) return;
    if (view.BrushCursorShown() && !m_document.ButtonPressed()) UpdateView();
    View().SetCursorInside(inside);
    m_cursorInside = inside;
}

void TMDIChild::UpdateCursor(int toolCursor) {
    const int id = kiln::WindowCursorOf(toolCursor);
    // This is called on every move, so the cursor is set on the canvas only when its screen id
    // differs from the one shown.
    if (id == m_shownCursor) return;
    m_shownCursor = id;
    m_canvas->setCursor(ScreenCursor(id));
}
