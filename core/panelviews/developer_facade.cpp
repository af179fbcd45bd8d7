#include "core/panelviews/developer_facade.h"

#include "core/commands/layer_add_command.h"
#include "core/control/manga_tool.h"
#include "core/control/undo_redo_window.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_apply.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

constexpr int kNewWidth = 500;
constexpr int kNewHeight = 700;

struct TTurn {
    TUndoRotType record;
    int engine;
};
// By code: left, right, mirror, upside down.
constexpr TTurn kTurns[] = {{UndoRotLeft, 1}, {UndoRotRight, 0}, {UndoRotMirror, 2}, {UndoRotUpsideDown, 3}};

} // namespace

VOroveDuriro::VOroveDuriro()
    : align(std::make_unique<CMangaAlign>()), control(std::make_unique<CMangaControl>()),
      system(std::make_unique<CMangaSystem>()), undo(std::make_unique<CMangaUndo>()),
      engine(std::make_unique<CMangaEngine>(align.get(), system.get())), view(std::make_unique<CMangaView>()),
      event(std::make_unique<CMangaEvent>()) {
    engine->Initialize(kNewWidth, kNewHeight, Layer32bpp);
    view->Initialize(engine.get());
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

void VOroveDuriro::NewPage(int width, int height, TLayerType type) {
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

void VOroveDuriro::CanvasRotate(int code) {
    double x = 0.0, y = 0.0;
    view->GetViewCenter(&x, &y);
    if (code >= 0 && code < int(std::size(kTurns))) {
        undo->PushUndoRotate(UndoRotate, kTurns[code].record, "");
        engine->Rotate(kTurns[code].engine, nullptr);
    }
    view->SetViewCenter(x, y);
}

void VOroveDuriro::CanvasResize(int width, int height, int anchor) {
    undo->PushUndoCore(*engine, "");
    engine->Resize(width, height, anchor, true, nullptr);
}

void VOroveDuriro::AddLayer32() {
    EventLayerAdd(event.get(), 32);
}
void VOroveDuriro::AddLayer1() {
    EventLayerAdd(event.get(), 1);
}
void VOroveDuriro::AddLayer8() {
    EventLayerAdd(event.get(), 8);
}
void VOroveDuriro::AddLayerMask() {
    EventLayerAdd(event.get(), -4);
}
void VOroveDuriro::AddLayerStencil() {
    EventLayerAdd(event.get(), -5);
}
void VOroveDuriro::AddLayerFolder() {
    EventLayerAdd(event.get(), 0);
}
void VOroveDuriro::AddLayerText() {
    EventLayerAdd(event.get(), -2);
}

void VOroveDuriro::LayerMergeDown() {
    const int active = engine->ActiveIndex();
    if (active <= 0 || !engine->LayerAt(active) || !engine->LayerAt(active - 1)) return;
    // A pair the page refuses to merge would leave a record that restores nothing.
    if (!engine->CanMergeDownLayer()) return;
    undo->PushUndoLayerMerge(engine->LayerAt(active), active, engine->LayerAt(active - 1), active - 1, false,
                             "");
    engine->MergeDownLayer(active);
    view->AddDirty();
}

int VOroveDuriro::GetLayerBpp(int index) const {
    switch (engine->LayerAt(index)->type) {
    case Layer1bpp:
        return 1;
    case Layer8bpp:
        return 8;
    case Layer32bpp:
        return 32;
    case LayerFolder:
        return 0;
    default:
        return -1;
    }
}

void VOroveDuriro::PushLayerProp(int index) {
    // The record names the layer it restores, which need not be the active one.
    undo->PushUndoLayerProp(index, engine->LayerAt(index)->prop, "");
}

void VOroveDuriro::SetLayerVisible(int index, bool visible) {
    engine->LayerAt(index)->prop.visible = visible;
    view->AddDirty();
}

bool VOroveDuriro::GetLayerVisible(int index) const {
    return engine->LayerAt(index)->prop.visible;
}

void VOroveDuriro::SetLayerAlpha(int index, int alpha) {
    PushLayerProp(index);
    engine->LayerAt(index)->prop.alpha = uint8_t(std::clamp(alpha, 0, 255));
    view->AddDirty();
}

int VOroveDuriro::GetLayerAlpha(int index) const {
    return engine->LayerAt(index)->prop.alpha;
}

double VOroveDuriro::Gamma(int black, int mid, int white) {
    if (std::abs(int(std::trunc((black + white + 1) * 0.5)) - mid) < 2) return 1.0;
    const int span = white + 1 - black;
    // An empty or reversed range has no middle to lean towards.
    if (span <= 0) return 1.0;
    // A mid at or below black would give a gamma of zero or less: the steepest one instead.
    const double t = std::max(double(mid - black) / span, 1.0 / 512.0);
    return t < 0.5 ? 2.0 * t : (t - 0.5) * 8.0 + 1.0;
}

int VOroveDuriro::UndoRedo(int mode, CViewWindow* window) {
    CUndoRedoWindow around(view.get(), window);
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
