/*
 * Builds a self-contained document from its own settings, history, page, view and input
 * dispatcher, and runs page commands on it. A command that edits the page first puts back a
 * running transform, then pushes its undo record, then makes the change, and drops the record
 * again when the change fails. Making a new page empties the history instead. Undo and redo share
 * one path that differs only in the mode passed on.
 */
#include "core/panelviews/developer_facade.h"

#include "core/commands/page_commands.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/control/undo_redo_window.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_apply.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

constexpr int kNewWidth = 500;
constexpr int kNewHeight = 700;
constexpr int kNaviSide = 128;

// One marching-ants phase for every workspace, apart from the document windows' own.
int g_antsPhase = 0;

// Pairs the history's name for a turn with the engine's number for it. The engine numbers left and
// right the other way round: code 0, left, is its turn 1.
struct TTurn {
    TUndoRotType record;
    int engine;
};
// By code: left, right, mirror, upside down.
constexpr TTurn kTurns[] = {{UndoRotLeft, 1}, {UndoRotRight, 0}, {UndoRotMirror, 2}, {UndoRotUpsideDown, 3}};

} // namespace

// Members are made in the order the header declares them, whatever the order of this list. The
// engine takes the align and system pointers, so both must stay declared above it.
VOroveDuriro::VOroveDuriro()
    : align(std::make_unique<CMangaAlign>()), control(std::make_unique<CMangaControl>()),
      system(std::make_unique<CMangaSystem>()), undo(std::make_unique<CMangaUndo>()),
      engine(std::make_unique<CMangaEngine>(align.get(), system.get())), view(std::make_unique<CMangaView>()),
      navi(std::make_unique<CMangaNaviView>()), event(std::make_unique<CMangaEvent>()) {
    engine->Initialize(kNewWidth, kNewHeight, Layer32bpp);
    view->Initialize(engine.get());
    OnResizeNavi(kNaviSide, kNaviSide);
    event->Initialize(view.get(), MangaTool(), undo.get(), control.get());
    event->SetSystem(system.get());
    system->grid.shown = false;
    system->rulerShow = false;
    control->bezier = 0;
}

VOroveDuriro::~VOroveDuriro() {
    // A stroke still held by the dispatcher is let go while its page is there.
    event->InitStates(true);
    event.reset();
    navi.reset();
    view.reset();
    engine.reset();
    undo.reset();
    system.reset();
    control.reset();
    align.reset();
}

void VOroveDuriro::OnResize(int width, int height) {
    view->OnResize(width, height);
}

void VOroveDuriro::OnResizeNavi(int width, int height) {
    navi->OnResize(view.get(), width, height, true, undo->m_revision, true);
}

void VOroveDuriro::OnAnts(CViewWindow* window) {
    const CMangaSelect* select = engine->ActiveSelect();
    if (!select || !SelectHasContent(select->m_image)) return;
    // Rounded down, as the selection's pending move places its mask.
    const int ax = int(std::floor(event->SelectMoveX()));
    // Floor matters for negative offsets: -0.5 becomes -1, where the cast alone would give 0.
    const int ay = int(std::floor(event->SelectMoveY()));
    view->Event().OnAnts(window, g_antsPhase++, ax, ay, event->Mouse().selectMove, false);
}

void VOroveDuriro::NewPage(int width, int height, TLayerType type) {
    // The transform and any held stroke belong to the old page, so they are settled before
    // Initialize replaces it, and the history is emptied with them because its records describe
    // that page.
    PutBackTransform();
    event->InitStates(true);
    undo->Clear();
    engine->Initialize(width, height, type);
    view->SetZoom(1.0);
    view->Info().SetRot(0.0);
}

void VOroveDuriro::CanvasNew(int width, int height, int dpi) {
    NewPage(width, height, Layer32bpp);
    engine->SetDpi(dpi);
}

void VOroveDuriro::CanvasNew1(int width, int height) {
    NewPage(width, height, Layer1bpp);
}

void VOroveDuriro::CanvasNew8(int width, int height) {
    NewPage(width, height, Layer8bpp);
}

void VOroveDuriro::CanvasNew(CViewWindow* window, CImage32& bitmap) {
    NewPage(bitmap.width, bitmap.height, Layer32bpp);
    engine->SetImage(&bitmap);
    view->UpdateView(window);
}

void VOroveDuriro::CanvasRotate(int code) {
    PutBackTransform();
    double x = 0.0, y = 0.0;
    // The centre is read before the turn and set again after it, on the failure paths too.
    view->GetViewCenter(&x, &y);
    if (code >= 0 && code < int(std::size(kTurns))) {
        // The turn runs only if the record was kept, and a turn the engine refuses takes that
        // record back.
        if (undo->PushUndoRotate(UndoRotate, kTurns[code].record, "") &&
            !engine->Rotate(kTurns[code].engine, nullptr))
            undo->DropNewest();
    }
    view->SetViewCenter(x, y);
}

void VOroveDuriro::CanvasResize(int width, int height, int anchor) {
    PutBackTransform();
    // A page change the history could not record is not made; one that could not be made
    // takes its record back.
    if (!undo->PushUndoCore(*engine, "")) return;
    if (!engine->Resize(width, height, anchor, true, nullptr)) undo->DropNewest();
}

void VOroveDuriro::CanvasCrop() {
    PutBackTransform();
    const CMangaSelect* select = engine->ActiveSelect();
    if (!select || !SelectHasContent(select->m_image)) return;
    if (!undo->PushUndoCore(*engine, "")) return;
    // A result of 0 means that nothing was trimmed, so the record just pushed would undo nothing.
    if (EventTrim(event.get(), true, nullptr) == 0) undo->DropNewest();
}

void VOroveDuriro::CanvasResolution(int width, int height, int dpi) {
    PutBackTransform();
    if (!undo->PushUndoCore(*engine, "")) return;
    // The resolution is set only after the scaling succeeded; on failure the page keeps its old
    // one.
    if (!engine->Resample(width, height, MangaCallback())) {
        undo->DropNewest();
        return;
    }
    engine->SetDpi(dpi);
    engine->AfterDpiChanged();
}

// With black 0 and white 255 the middle is 128, so a mid of 127 to 129 gives exactly 1.0. A mid of
// 64 gives t = 0.25 and gamma 0.5; 192 gives t = 0.75 and gamma 3.0.
double VOroveDuriro::Gamma(int black, int mid, int white) {
    if (std::abs(int(std::trunc((black + white + 1) * 0.5)) - mid) < 2) return 1.0;
    const int span = white + 1 - black;
    // An empty or reversed range has no middle to lean towards.
    if (span <= 0) return 1.0;
    // A mid at or below black would give a gamma of zero or less: the steepest one instead.
    const double t = std::max(double(mid - black) / span, 1.0 / 512.0);
    // Both branches meet at 1.0 for t = 0.5, but the upper one climbs four times as steeply.
    return t < 0.5 ? 2.0 * t : (t - 0.5) * 8.0 + 1.0;
}

int VOroveDuriro::UndoRedo(int mode, CViewWindow* window) {
    PutBackTransform();
    CUndoRedoWindow around(view.get(), window);
    // Stays -1 unless the step reports the kind of the record it applied.
    int kind = -1;
    UndoRedoAct(mode, &around, engine.get(), undo.get(), &kind);
    return kind;
}

int VOroveDuriro::Undo(CViewWindow* window) {
    return UndoRedo(UndoStep, window);
}

int VOroveDuriro::Redo(CViewWindow* window) {
    return UndoRedo(RedoStep, window);
}

} // namespace kiln
