// TMainForm: the three timers. What each tick decides lives in main_timers.h; here the ticks
// read the active document window and act on it and on the panels.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_timers.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_event.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_info.h"

#include <QCursor>
#include <QTimer>

#include <cmath>

namespace {

// The current control's brush shape as a number, or 0 without a manager or a control;
// TimerTabletTimer hands it to the tool's UIPolygon.
int BrushDrawMode() {
    const kiln::MarletManager* manager = kiln::AM();
    return manager && manager->Control() ? static_cast<int>(manager->Control()->brushShape) : 0;
}

// Both in milliseconds: 50 gives up to 20 watch ticks a second, 100 up to 10 edge-scroll steps.
constexpr int kWatchInterval = 50;
constexpr int kEdgeScrollInterval = 100;

// Null both for no window and for a document window of another class, so one check covers the two.
TMDIChild* AsChild(kiln::CDocWindow* window) {
    return dynamic_cast<TMDIChild*>(window);
}

} // namespace

void TMainForm::CreateTimers() {
    // The name is more than a label: StartTimers and TimerAntTimer find the timers by it, so a
    // rename has to be made there too. The form as parent owns them. None runs until StartTimers.
    const auto make = [this](const char* name, int interval, void (TMainForm::*tick)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, tick);
        return timer;
    };
    make("TimerWatch", kWatchInterval, &TMainForm::TimerWatchTimer);
    make("TimerTablet", kEdgeScrollInterval, &TMainForm::TimerTabletTimer);
    make("TimerAnt", kiln::CAntsTimer::kStartInterval, &TMainForm::TimerAntTimer);
}

void TMainForm::StartTimers() {
    for (const char* name : {"TimerWatch", "TimerAnt", "TimerTablet"})
        if (auto* timer = findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) timer->start();
}

void TMainForm::TimerWatchTimer() {
    WatchTick(kiln::NTick());
}

// Works in three steps: copy what the decision needs into a TWatchState, let m_watchTimer choose,
// then carry out the chosen actions. The layer and selection pointers are fetched afresh on each
// tick.
void TMainForm::WatchTick(uint64_t now) {
    kiln::CDocWindow* window = AC();
    TMDIChild* child = AsChild(window);
    kiln::TWatchState state;
    state.window = window;
    if (window) state.ready = window->Ready();
    kiln::CMangaLayer* layer = nullptr;
    kiln::CMangaSelect* selection = nullptr;
    // Without a TMDIChild the page fields keep their defaults and both pointers stay null, which
    // is why the actions below check them again.
    if (child) {
        kiln::CMangaEngine& page = child->PageRef();
        state.busy = page.busy;
        state.pressed = child->ButtonPressed();
        state.locked = kiln::EventLocked();
        layer = page.ActiveLayer();
        if (layer) {
            state.hasLayer = true;
            state.layerEditTime = layer->EditedTime();
            state.histogramStale = layer->NeedHistUpdate();
        }
        selection = page.ActiveSelect();
        if (selection) {
            state.hasSelection = true;
            state.selectionEditTime = selection->EditTime();
            state.selectionEdited = selection->IsEdited();
        }
    }
    const kiln::TWatchActions actions = m_watchTimer.Tick(state, now);
    if (actions.fullRefresh) RefreshForActiveWindow(window);
    if (actions.updateHistogram && layer) {
        layer->UpdateHistogram();
        if (m_panels.FormLayer) m_panels.FormLayer->UpdateView();
        if (m_panels.FormObject) m_panels.FormObject->UpdateView();
    }
    if (actions.checkNavigator && m_panels.FormNavi) m_panels.FormNavi->UpdateView();
    if (actions.clearSelectionEdited && selection) {
        const kiln::CWaitCursor wait;
        selection->SetEdited(false);
        if (m_panels.FormLayer) m_panels.FormLayer->UpdateControl();
    }
}

// A null window is allowed: the panels still refresh, while the dispatcher, the resize and the
// clearing of the status texts are skipped. Each panel pointer is checked, since CreateToolWindows
// may not have filled it yet.
void TMainForm::RefreshForActiveWindow(kiln::CDocWindow* window) {
    const kiln::CWaitCursor wait;
    if (m_panels.FormNavi) m_panels.FormNavi->DoResize(true);
    if (TMDIChild* child = AsChild(window)) child->Dispatcher().InitStates(true);
    if (window) window->DoResize(false);
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
    if (m_panels.FormColor) m_panels.FormColor->UpdateView();
    if (m_panels.FormLayer) {
        m_panels.FormLayer->FormResize();
        m_panels.FormLayer->UpdateControl();
    }
    if (m_panels.FormObject) m_panels.FormObject->FormResize();
    if (m_panels.FormToolbar) m_panels.FormToolbar->UpdateView();
    if (m_panels.FormControl) m_panels.FormControl->UpdateView();
    if (m_panels.FormAlign) m_panels.FormAlign->UpdateControl();
    if (m_panels.FormBrush) m_panels.FormBrush->UpdateView();
    if (m_panels.FormBrushControl) m_panels.FormBrushControl->UpdateBrushSize();
    if (window) {
        SetInfoStatus(L"");
        SetHintStatus(L"");
    }
}

// Gathers the tool, the dispatcher and the cursor into one state, which EdgeScrollStep turns into
// a scroll step. The position is read from QCursor and not from a move event, so the page can keep
// scrolling while the pointer rests.
void TMainForm::TimerTabletTimer() {
    TMDIChild* child = ActiveChild();
    if (!child) return;
    child->CheckCursorInside();
    kiln::CMangaEvent& dispatcher = child->Dispatcher();
    const kiln::CMangaTool* tool = kiln::MangaTool();
    const bool pressed = child->ButtonPressed();
    kiln::TEdgeScrollState state;
    state.hasWindow = true;
    state.transformMode = child->TransformMode();
    state.dragging = tool && kiln::ScrollingDrag(tool->UIRect(), dispatcher.SelectKeydown(),
                                                 tool->UIPolygon(BrushDrawMode()), dispatcher.NoKeydown(),
                                                 static_cast<int>(dispatcher.polygon.size()),
                                                 tool->IsViewRuler(), tool->IsGrad(), pressed);
    const QPointF p = child->Canvas()->ToDevice(child->Canvas()->mapFromGlobal(QCursor::pos().toPointF()));
    // Floor, not a plain cast: at -0.4 a cast gives 0, a column inside the view, while floor gives
    // -1, left of it.
    state.x = static_cast<int>(std::floor(p.x()));
    state.y = static_cast<int>(std::floor(p.y()));
    state.width = child->View().ClientWidth();
    state.height = child->View().ClientHeight();
    state.cursorInside = kiln::CursorInsideView(state.x, state.y, state.width, state.height);
    const kiln::TScrollStep step = kiln::EdgeScrollStep(state);
    if (!step.Moves()) return;
    child->View().Info().AddViewOnWindow(step.dx, step.dy);
    child->View().UpdateView(child->Canvas());
    if (m_panels.FormNavi) m_panels.FormNavi->UpdateView();
}

// Draws one phase of the ants, then gives auto-save its turn. A tick that CAntsTimer::Runs refuses
// returns before both, so no save starts from it.
void TMainForm::TimerAntTimer() {
    TMDIChild* child = ActiveChild();
    kiln::TAntsGate gate;
    gate.hasWindow = child != nullptr;
    if (child) {
        gate.busy = child->PageRef().busy;
        gate.stroking = child->Dispatcher().brush && child->Dispatcher().brush->drawing;
        gate.handMode = child->InHandMode();
    }
    // Beyond this line child is used unchecked, so Runs has to refuse a gate whose hasWindow is
    // false.
    if (!kiln::CAntsTimer::Runs(gate)) return;
    const uint32_t start = kiln::NTick();
    kiln::CMangaEvent& dispatcher = child->Dispatcher();
    // Rounds to the nearest whole number, halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
    int dx = static_cast<int>(std::floor(dispatcher.SelectMoveX() + 0.5));
    int dy = static_cast<int>(std::floor(dispatcher.SelectMoveY() + 0.5));
    const kiln::CMangaEventMouse& mouse = *dispatcher.mouse;
    if (mouse.partMovePending) {
        const kiln::CMangaViewFloating& floating = child->View().Floating();
        // A pending part move adds its own offset; the cast drops any fraction towards zero, so 3
        // + 0.7 stays 3.
        dx = static_cast<int>(dx + floating.MovePartOfsX(floating.axisLock));
        dy = static_cast<int>(dy + floating.MovePartOfsY(floating.axisLock));
    }
    const bool preview = m_panels.FormLayer && m_panels.FormLayer->PreviewLayer() >= 0;
    child->View().Event().OnAnts(child->Canvas(), m_antsTimer.NextPhase(), dx, dy, mouse.selectMove, preview);
    // Drawn is told how long this drawing took; when it answers true, the timer takes over the
    // interval m_antsTimer now holds.
    if (m_antsTimer.Drawn(kiln::NTick() - start))
        if (auto* timer = findChild<QTimer*>(QStringLiteral("TimerAnt"), Qt::FindDirectChildrenOnly))
            timer->setInterval(m_antsTimer.Interval());
    AutoSave(&kiln::NTick);
}
