/*
 * Builds an object's vertex and face lists and keeps them in step with its kind and parameters.
 * The setters of generated shapes store their parameters and kind, then call Refresh, which has
 * Generate build the shape. A mesh cannot be rebuilt from parameters, so its lists are copied
 * instead. New lists are made in local variables and swapped in, which lets Copy, the list-taking
 * SetObj and SetBound fail without changing the object.
 */
#include "core/scene3d/object3d.h"

#include "core/scene3d/matrix44.h"

#include <algorithm>
#include <new>

namespace kiln {

bool CObject3D::Generate(const TObject3DParams& p, CVertices3D& v, CMesh3D& m) {
    bool ok = true;
    switch (p.kind) {
    case PrimitiveBox:
        ok = v.SetBox(p.boxX, p.boxY, p.boxZ, p.color) && m.SetBox4();
        break;
    case PrimitivePlaneXZ:
        // Both builders get the same grid counts, because the face indexes have to match the
        // layout of the vertices.
        ok = v.SetPlaneXZ(p.planeX, p.planeZ, p.planeDivX, p.planeDivZ, p.color) &&
             m.SetPlane4(p.planeDivX, p.planeDivZ);
        break;
    case PrimitiveRoof:
        ok = v.SetRoof(p.roofX, p.roofY, p.roofZ, p.roofCenter, p.color) && m.SetRoof();
        break;
    case PrimitiveStairway: {
        // The limit applies to the build only: a stored count of 5000 builds 1024 steps and stays
        // 5000.
        const int steps = std::min(p.stairwaySteps, kMaxStairwaySteps);
        ok = v.SetStairway(p.stairwayX, p.stairwayY, p.stairwayZ, steps, p.color) && m.SetStairway(steps);
        break;
    }
    // Cameras, meshes and objects without a kind have nothing to generate; empty lists count as
    // success here.
    default:
        v.Clear();
        m.Clear();
        break;
    }
    if (!ok) {
        // The vertices may have been built before the faces failed, so both lists are emptied
        // together.
        v.Clear();
        m.Clear();
        return false;
    }
    m.SetFaceNormal(v);
    return true;
}

bool CObject3D::Refresh() {
    CVertices3D v;
    CMesh3D m;
    const bool ok = Generate(*this, v, m);
    // Swapped in even after a failure, so the old shape does not remain beside the new parameters.
    vertices.Swap(v);
    mesh.Swap(m);
    return ok;
}

bool CObject3D::Copy(const CObject3D* src) {
    if (!src || src == this) return true;
    CVertices3D v;
    CMesh3D m;
    const bool built =
        src->kind == PrimitiveObj ? v.Copy(src->vertices) && m.Copy(src->mesh) : Generate(*src, v, m);
    if (!built) return false;
    // The name is copied ahead of the first change because the allocation can throw. What follows
    // is plain assignment and swaps, so the object changes as a whole or not at all.
    std::wstring n;
    try {
        n = src->name;
    } catch (const std::bad_alloc&) {
        return false;
    }
    static_cast<TObject3DParams&>(*this) = *src;
    vertices.Swap(v);
    mesh.Swap(m);
    name.swap(n);
    return true;
}

bool CObject3D::SetBox(double x, double y, double z) {
    boxX = x;
    boxY = y;
    boxZ = z;
    kind = PrimitiveBox;
    return Refresh();
}

bool CObject3D::SetPlaneXZ(double x, double z, int divX, int divZ) {
    planeX = x;
    planeZ = z;
    // Clamped before storing, so the parameters match the built grid: 0 becomes 1 and 5000 becomes
    // 1024.
    planeDivX = std::clamp(divX, 1, kMaxPlaneDivisions);
    planeDivZ = std::clamp(divZ, 1, kMaxPlaneDivisions);
    kind = PrimitivePlaneXZ;
    return Refresh();
}

bool CObject3D::SetRoof(double x, double y, double z, double center) {
    roofX = x;
    roofY = y;
    roofZ = z;
    roofCenter = center;
    kind = PrimitiveRoof;
    return Refresh();
}

bool CObject3D::SetStairway(double x, double y, double z, int steps) {
    stairwayX = x;
    stairwayY = y;
    stairwayZ = z;
    stairwaySteps = steps;
    kind = PrimitiveStairway;
    return Refresh();
}

void CObject3D::SetCamera(const CCamera3D& view) {
    kind = PrimitiveCamera;
    camera = TPrimitive3DCamera{view.aim, view.distance, view.pitch, view.yaw, view.roll, view.angle};
    defaultCamera = false;
}

bool CObject3D::SetObj(const CVertices3D& v, const CMesh3D& m, double sx, double sy, double sz) {
    CVertices3D ownVertices;
    CMesh3D ownMesh;
    int valid = 0;
    // Counting the valid faces first lets one Reserve get all the memory, so the Add calls below
    // need no check of their own.
    for (const CFace3D& face : m) valid += face.IsValid(v.Count()) ? 1 : 0;
    if (!ownVertices.Copy(v) || !ownMesh.Reserve(size_t(valid))) return false;
    for (const CFace3D& face : m) {
        if (face.IsValid(v.Count())) ownMesh.Add(face);
    }
    double bound[6] = {0, 0, 0, 0, 0, 0};
    ownVertices.GetBound(bound[0], bound[1], bound[2], bound[3], bound[4], bound[5]);
    objMinX = bound[0];
    objMaxX = bound[1];
    objMinY = bound[2];
    objMaxY = bound[3];
    objMinZ = bound[4];
    objMaxZ = bound[5];
    vertices.Swap(ownVertices);
    mesh.Swap(ownMesh);
    // The scales are derived from the recorded bounds, so this has to follow their assignment.
    SetObj(sx, sy, sz);
    return true;
}

void CObject3D::SetObj(double sx, double sy, double sz) {
    // A model flat along an axis keeps its own size on that axis.
    const auto scale = [](double size, double extent) { return extent != 0.0 ? size / extent : 1.0; };
    kind = PrimitiveObj;
    objSizeX = sx;
    objSizeY = sy;
    objSizeZ = sz;
    // A mesh reaching from -1 to 3 on X has an extent of 4, so a size of 10 gives a scale of 2.5.
    objScaleX = scale(sx, objMaxX - objMinX);
    objScaleY = scale(sy, objMaxY - objMinY);
    objScaleZ = scale(sz, objMaxZ - objMinZ);
}

bool CObject3D::SetBound(double x0, double x1, double y0, double y1, double z0, double z1) {
    CVertices3D v;
    CMesh3D m;
    if (!v.SetBound(x0, x1, y0, y1, z0, z1, color) || !m.SetBox4()) return false;
    // The kind changes only after both lists are built, so a failure leaves the object as it was.
    kind = PrimitiveBox;
    vertices.Swap(v);
    mesh.Swap(m);
    return true;
}

void CObject3D::SetBottom(double b) {
    // The matrix gets a default vector in place of pos, so the heights found below are measured
    // from the object's own origin.
    C44Matrix placement;
    if (kind == PrimitiveObj)
        placement.SetRotorMatrixMul(CVector3(), rx, ry, rz, objScaleX, objScaleY, objScaleZ);
    else
        placement.SetRotorMatrix(CVector3(), rx, ry, rz);
    bool found = false;
    double low = 0.0;
    for (const CFace3D& face : mesh) {
        if (!face.IsValid(vertices.Count())) continue;
        for (int i = 0; i < face.num; ++i) {
            CVector3 corner;
            placement.Transform(vertices.Vertex(face.idx[i])->pos, corner);
            // The first corner is taken whatever its height, since the starting 0 is not a
            // measured value and would hide a lowest corner above it.
            if (!found || corner.y < low) low = corner.y;
            found = true;
        }
    }
    // With the lowest corner 2 below the origin and b at 5, pos.y becomes 7.
    if (found) pos.y = b - low;
}

} // namespace kiln
