/*
 * Connects the timers to the program: a tick gathers the active document's state into a plain
 * struct, has main_timers.h decide on it, and carries out the answer on the document and panels.
 * What this class remembers between ticks is m_watchTimer's last seen window and m_antsTimer's
 * phase and interval. The timers stay idle until Start().
 */
#include "app/mainwindow/main_ticks.h"

#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "app/projects/form_dither.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_event.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_info.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <cmath>

namespace kiln {

namespace {

constexpr int kWatchInterval = 50;
constexpr int kEdgeScrollInterval = 100;

} // namespace

CMainTicks::CMainTicks(TMainForm& form) : m_form(form) {
    const auto make = [&form](const char* name, int interval) {
        auto* timer = new QTimer(&form);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(interval);
        return timer;
    };
    m_watch = make("TimerWatch", kWatchInterval);
    m_edgeScroll = make("TimerTablet", kEdgeScrollInterval);
    m_ants = make("TimerAnt", CAntsTimer::kStartInterval);
    // The form is the connections' context, yet the lambdas hold this, so no tick may come after
    // this object is gone.
    QObject::connect(m_watch, &QTimer::timeout, &form, [this] { TimerWatchTimer(); });
    QObject::connect(m_edgeScroll, &QTimer::timeout, &form, [this] { TimerTabletTimer(); });
    QObject::connect(m_ants, &QTimer::timeout, &form, [this] { TimerAntTimer(); });
}

void CMainTicks::Start() {
    for (QTimer* timer : {m_watch, m_ants, m_edgeScroll}) timer->start();
}

// No watch, ants, auto-save or edge-scroll tick may run while the program ends.
void CMainTicks::Stop() {
    for (QTimer* timer : {m_watch, m_ants, m_edgeScroll}) timer->stop();
}

void CMainTicks::TimerWatchTimer() {
    WatchTick(NTick());
}

void CMainTicks::WatchTick(uint64_t now) {
    const TPanels& panels = m_form.Panels();
    CDocument* window = m_form.AC();
    TWatchState state;
    state.progressShown = ProgressShown();
    state.window = window;
    if (window) state.ready = window->Ready();
    CMangaLayer* layer = nullptr;
    CMangaSelect* selection = nullptr;
    if (window) {
        CMangaEngine& page = window->Page();
        state.busy = page.busy;
        state.pressed = window->ButtonPressed();
        state.locked = EventLocked();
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
    // Tick() notes the window as seen when it asks for a full refresh and won't ask again until
    // the window changes, so the request must be carried out here. While the window is busy or
    // pressed it notes nothing, and the change is still found later.
    const TWatchActions actions = m_watchTimer.Tick(state, now);
    if (actions.fullRefresh) RefreshForActiveWindow(window);
    // The layer must have rested for more than 1000 ms: edited at 5000, it is idle at 6001 but not
    // yet at 6000.
    if (actions.updateHistogram && layer) {
        layer->UpdateHistogram();
        if (panels.FormLayer) panels.FormLayer->UpdateView();
        if (panels.FormObject) panels.FormObject->UpdateView();
    }
    if (actions.checkNavigator && panels.FormNavi) panels.FormNavi->CheckDirty();
    if (actions.clearSelectionEdited && selection) {
        const CWaitCursor wait;
        selection->SetEdited(false);
        if (panels.FormLayer) panels.FormLayer->UpdateControl();
    }
}

// A panel pointer may be null, so each is checked by itself. Without a window the panels are still
// refreshed, while the steps on the window, the dither and the status texts are skipped.
void CMainTicks::RefreshForActiveWindow(CDocument* window) {
    const TPanels& panels = m_form.Panels();
    const CWaitCursor wait;
    if (panels.FormNavi) {
        panels.FormNavi->UpdateToolbar();
        panels.FormNavi->DoResize(true);
    }
    if (window) {
        window->ResetInputStates();
        window->DoResize(false);
        DitherFollowPage(m_form.Drawing().system, window->Page().Dpi());
    }
    m_form.FormUpdate(muUndoList | muColorView);
    if (panels.FormPalette) panels.FormPalette->UpdateView();
    if (panels.FormLayer) {
        panels.FormLayer->FormResize();
        panels.FormLayer->UpdateControl();
    }
    if (panels.FormObject) panels.FormObject->FormResize();
    if (panels.FormToolbar) panels.FormToolbar->UpdateView();
    if (panels.FormControl) {
        panels.FormControl->UpdateView();
        panels.FormControl->SetFillWidth();
    }
    if (panels.FormAlign) panels.FormAlign->UpdateControl();
    if (panels.FormBrush) panels.FormBrush->UpdateView();
    if (panels.FormBrushControl) panels.FormBrushControl->UpdateBrushSize();
    if (window) {
        m_form.DocHost().status.SetInfoStatus(L"");
        m_form.DocHost().status.SetHintStatus(L"");
    }
}

void CMainTicks::TimerTabletTimer() {
    const TPanels& panels = m_form.Panels();
    TMDIChild* child = m_form.ActiveChild();
    if (!child) return;
    child->CheckCursorInside();
    CMangaEvent& dispatcher = child->Document().Dispatcher();
    const TDrawingState& drawing = m_form.Drawing();
    const CMangaTool& tool = drawing.tool;
    const bool pressed = child->Document().ButtonPressed();
    TEdgeScrollState state;
    state.hasWindow = true;
    state.transformMode = child->Document().TransformMode();
    // Rectangle, view ruler and gradient need the button held; a polygon counts without it, once
    // at least one point is waiting.
    state.dragging = ScrollingDrag(tool.UIRect(), dispatcher.SelectKeydown(),
                                   tool.UIPolygon(int(drawing.control.brushShape)), dispatcher.NoKeydown(),
                                   static_cast<int>(dispatcher.Polygon().size()), tool.IsViewRuler(),
                                   tool.IsGrad(), pressed);
    // Only a figure waiting for its next point asks where the pointer rests: the tick comes ten
    // times a second. The document's own frame (rulers, scroll bars, title) counts as the
    // document.
    if (state.dragging && !pressed) {
        const QWidget* frame = child->parentWidget() ? child->parentWidget() : child;
        const QWidget* under = QApplication::widgetAt(QCursor::pos());
        // widgetAt() gives null where no widget of the program lies, which counts as elsewhere.
        // isAncestorOf() does not include the frame itself, hence the separate comparison.
        state.elsewhere = !(under && (under == frame || frame->isAncestorOf(under)));
    }
    const QPointF p = child->Canvas()->ToDevice(child->Canvas()->mapFromGlobal(QCursor::pos().toPointF()));
    // floor keeps a pointer just outside on the outside: -0.4 becomes -1, where a bare cast would
    // give 0.
    state.x = static_cast<int>(std::floor(p.x()));
    state.y = static_cast<int>(std::floor(p.y()));
    state.width = child->View().ClientWidth();
    state.height = child->View().ClientHeight();
    state.cursorInside = CursorInsideView(state.x, state.y, state.width, state.height, kCanvasCursorMargin);
    // With the cursor outside the margin of a view 800 wide, x up to 2 gives dx 40 and x from 798
    // on gives -40; in between the axis stays 0. In a corner both axes move.
    const TScrollStep step = EdgeScrollStep(state);
    if (!step.Moves()) return;
    child->View().Info().AddViewOnWindow(step.dx, step.dy);
    child->View().UpdateView(child->Canvas());
    if (panels.FormNavi) panels.FormNavi->UpdateView();
}

void CMainTicks::TimerAntTimer() {
    const TPanels& panels = m_form.Panels();
    CDocument* document = m_form.AC();
    TAntsGate gate;
    gate.hasWindow = document != nullptr;
    gate.progressShown = ProgressShown();
    if (document) {
        gate.busy = document->Page().busy;
        gate.stroking = document->StrokeRunning();
        gate.handMode = document->InHandMode();
    }
    // A closed gate skips auto-save too. Past this line document is not null, since Runs() demands
    // a window.
    if (!CAntsTimer::Runs(gate)) return;
    const uint32_t start = NTick();
    CMangaEvent& dispatcher = document->Dispatcher();
    // Adding 0.5 before floor rounds to the nearest pixel, halves upwards: 2.5 gives 3 and -2.5
    // gives -2.
    int dx = static_cast<int>(std::floor(dispatcher.SelectMoveX() + 0.5));
    int dy = static_cast<int>(std::floor(dispatcher.SelectMoveY() + 0.5));
    const CMangaEventMouse& mouse = dispatcher.Mouse();
    if (mouse.partMovePending) {
        const CMangaViewFloating& floating = document->View().Floating();
        dx = static_cast<int>(dx + floating.MovePartOfsX(floating.axisLock));
        dy = static_cast<int>(dy + floating.MovePartOfsY(floating.axisLock));
    }
    const bool preview = panels.FormLayer && panels.FormLayer->PreviewLayer() >= 0;
    // NextPhase() advances the count, so it is called once for each phase drawn.
    document->View().Event().OnAnts(document->ViewWindow(), m_antsTimer.NextPhase(), dx, dy, mouse.selectMove,
                                    preview);
    // A phase that took 150 ms calls for an interval of 500 in place of the starting 200. The
    // timer is touched only on a change, because setInterval() restarts a running one. The time is
    // taken before auto-save, so saving does not count as drawing.
    if (m_antsTimer.Drawn(NTick() - start)) m_ants->setInterval(m_antsTimer.Interval());
    m_form.AutoSave(&NTick);
}

} // namespace kiln
