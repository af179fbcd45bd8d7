/*
 * Shows the scene's objects to a list view as rows and passes the view's choices back to the list
 * and the viewing camera. Indexes must lie within the list, since the object found is used at
 * once.
 */
#include "core/scene3d/objects3d_list_rows.h"

namespace kiln {

TObject3DRow CObjects3DListRows::Row(int i) const {
    const CObject3D& o = *m_list->get(i);
    TObject3DRow row;
    row.kind = o.kind;
    const auto sizes = [&row](double a, double b, double c) {
        row.sizes[0] = a, row.sizes[1] = b, row.sizes[2] = c;
    };
    switch (o.kind) {
    case PrimitiveCamera:
        // A camera has no dimensions, so its angle takes the first size and the others are 0.
        sizes(o.camera.angle, 0, 0);
        break;
    case PrimitiveBox:
        sizes(o.boxX, o.boxY, o.boxZ);
        break;
    case PrimitivePlaneXZ:
        sizes(o.planeX, o.planeZ, 0);
        break;
    case PrimitiveRoof:
        sizes(o.roofX, o.roofY, o.roofZ);
        break;
    case PrimitiveStairway:
        sizes(o.stairwayX, o.stairwayY, o.stairwayZ);
        break;
    // A mesh keeps the row's initial sizes; its vertex count is filled in below.
    default:
        break;
    }
    row.meshVertices = o.vertices.Count();
    row.defaultCamera = o.defaultCamera;
    row.colour = o.color;
    row.visible = o.visible;
    row.name = o.name;
    return row;
}

void CObjects3DListRows::SelectOnly(int i) {
    m_list->set_active(i);
    m_list->clear_selection();
    m_list->set_selected(i, true);
    m_list->select_adjust();
}

void CObjects3DListRows::UseCamera(int i) {
    // Without a viewing camera the choice has no effect.
    if (m_camera) m_camera->Set(m_list->get(i)->camera);
}

} // namespace kiln
