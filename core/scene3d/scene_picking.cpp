// Picking: the object whose nearest filled face covers a pixel, on the projection the renderer
// uses. Faces count whichever way they turn; a point on an edge is inside no face.
#include "core/scene3d/scene3d.h"

namespace kiln {

namespace {

// True when p lies strictly inside the convex projected polygon, turning either way.
bool Inside(const CVector2d* corners, int count, const CVector2d& p) {
    int below = 0, above = 0;
    for (int k = 0; k < count; ++k) {
        const CVector2d& a = corners[k];
        const CVector2d& b = corners[(k + 1) % count];
        const double side = (a.x - p.x) * (b.y - a.y) - (a.y - p.y) * (b.x - a.x);
        below += side < 0.0;
        above += side > 0.0;
    }
    return below == count || above == count;
}

} // namespace

int CScene3D::ObjectIndex(const NRECT& rect, int x, int y) {
    if (!list) return -1;
    SetShowRect(rect);
    C44Matrix toCamera;
    World2CameraMatrix(toCamera);
    const CVector2d point(x, y);
    double nearest = kSceneFar;
    int result = -1;
    for (int i = 0; i < list->count(); ++i) {
        const CObject3D& object = *list->get(i);
        if (object.kind == PrimitiveCamera || !object.visible || object.IsStage()) continue;
        C44Matrix toWorld;
        Object2WorldMatrix(object, toWorld);
        toWorld.GetMul(toWorld, toCamera);
        for (const CFace3D& face : object.mesh) {
            CVector3 c[4];
            if (!FaceCorners(object, face, toWorld, c)) continue;
            const double depth =
                face.num == 3 ? (c[0].z + c[1].z + c[2].z) / 3 : (c[0].z + c[1].z + c[2].z + c[3].z) * 0.25;
            if (!(depth < nearest && depth >= nearClip)) continue;
            CVector2d projected[4];
            for (int k = 0; k < face.num; ++k) projected[k] = ToScreen(c[k]);
            if (!Inside(projected, face.num, point)) continue;
            nearest = depth;
            result = i;
        }
    }
    return result != -1 ? result : list->StageIndex();
}

} // namespace kiln
