#include "core/scene3d/scene_primitives.h"

#include <new>

namespace kiln {
namespace {

// Builds an object whose kind and parameters shape sets, colours and grounds it, and only
// then appends it, so a failure leaves the list as it was.
template <class Shape> CObject3D* AddPrimitive(CObjects3DList& list, TBpp32 color, Shape shape) {
    if (list.full()) return nullptr;
    CObject3D* object = new (std::nothrow) CObject3D();
    if (!object || !shape(*object)) {
        delete object;
        return nullptr;
    }
    color.a = 255;
    object->color = color;
    object->SetBottom(0.0);
    return list.adopt(object);
}

} // namespace

CObject3D* SceneAddBox(CObjects3DList& list, TBpp32 color) {
    return AddPrimitive(list, color, [](CObject3D& o) { return o.SetBox(100, 100, 100); });
}

CObject3D* SceneAddPlane(CObjects3DList& list, TBpp32 color) {
    return AddPrimitive(list, color, [](CObject3D& o) { return o.SetPlaneXZ(200, 200, 1, 1); });
}

CObject3D* SceneAddRoof(CObjects3DList& list, TBpp32 color) {
    return AddPrimitive(list, color, [](CObject3D& o) { return o.SetRoof(100, 20, 30, 0.5); });
}

CObject3D* SceneAddStairway(CObjects3DList& list, TBpp32 color) {
    return AddPrimitive(list, color, [](CObject3D& o) { return o.SetStairway(100, 20, 20, 5); });
}

} // namespace kiln
