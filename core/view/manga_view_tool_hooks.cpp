// What the tool state machine reaches of the view's floating pixels and overlays while it drags:
// the transform's parameters copied out and back, the partial move, the material buttons.
#include "core/control/floating_transform.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_aux.h"
#include "core/view/manga_view_event.h"
#include "core/view/manga_view_floating.h"

namespace kiln {

bool CMangaView::GetFloatingTransform(TFloatingTransform& out) const {
    const CMangaViewFloating& f = *m_floating;
    if (!f.TransformMode()) return false;
    out.type = f.transformType;
    out.area = f.area;
    out.ofsX = f.ofsX;
    out.ofsY = f.ofsY;
    out.rot = f.rot;
    out.zoomX = f.zoomX;
    out.zoomY = f.zoomY;
    out.centerFixed = f.centerFixed;
    out.meshLock = f.meshLock;
    out.anchors = f.anchors;
    for (int i = 0; i < 4; ++i) out.freeV[size_t(i)] = f.FreeV(i);
    out.mesh = f.mesh;
    out.meshW = f.meshW;
    out.meshH = f.meshH;
    return true;
}

void CMangaView::SetFloatingTransform(const TFloatingTransform& in) {
    CMangaViewFloating& f = *m_floating;
    if (!f.TransformMode()) return;
    f.transformType = in.type;
    f.ofsX = in.ofsX;
    f.ofsY = in.ofsY;
    f.SetTransformRot(in.rot);
    f.zoomX = in.zoomX;
    f.zoomY = in.zoomY;
    f.anchors = in.anchors;
    for (int i = 0; i < 4; ++i) f.FreeV(i) = in.freeV[size_t(i)];
    // The grid keeps its size; only its points move.
    if (in.mesh.size() == f.mesh.size()) f.mesh = in.mesh;
}

void CMangaView::BeginMovePart(bool cut, bool axisLock) {
    m_floating->BeginMovePart(cut, axisLock);
}

void CMangaView::AddMovePartOfs(double dx, double dy) {
    m_floating->AddMovePartOfs(dx, dy);
}

void CMangaView::OnPointerMove(int x, int y) {
    m_event->OnMouseMove(x, y);
}

NRECT CMangaView::MaterialButtons() const {
    return m_aux->MaterialButtonStrip();
}

} // namespace kiln
