// The workspace's selection transform: the active layer lifted into the view's floating part,
// then applied as one record or put back.
#include "core/panelviews/developer_facade.h"

#include "core/commands/layer_transform_command.h"

namespace kiln {

namespace {

enum TTransformKind : int { KindRotZoom = 0, KindFree = 1, KindPerspective = 2, KindMesh = 3 };

} // namespace

void VOroveDuriro::BeginSelectTransform(int kind) {
    CMangaViewFloating& floating = view->Floating();
    // A second lift would take the floating pixels for the layer's and lose them; an empty,
    // vector, hidden or locked layer has nothing the transform could put back.
    if (floating.TransformMode() || !engine->CanTransformLayer()) return;
    switch (kind) {
    case KindRotZoom:
        floating.BeginTransform();
        break;
    case KindFree:
    case KindPerspective:
        floating.perspective = kind == KindPerspective;
        floating.BeginTransformFree();
        break;
    case KindMesh:
        floating.BeginTransformMesh();
        break;
    default:
        break;
    }
}

bool VOroveDuriro::CancelSelectTransform() {
    CMangaViewFloating& floating = view->Floating();
    if (!floating.TransformMode()) return false;
    floating.RestoreFloating(engine->ActiveLayer());
    floating.EndTransform();
    return true;
}

void VOroveDuriro::DoneSelectTransform(int filter) {
    if (view->Floating().TransformMode()) EventLayerTransform(event.get(), filter);
}

} // namespace kiln
