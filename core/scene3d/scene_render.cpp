// Drawing a scene: the order of the objects, each object's edges with culling, division lines,
// guides and labels, and the shadows.
#include "core/scene3d/scene3d.h"

#include "core/base/numeric.h"
#include "core/geometry/line.h"
#include "core/geometry/point_list.h"
#include "core/image/blend_normal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace kiln {

namespace {

// An edge of the active object whose letter is drawn after its faces.
struct TLabelEdge {
    bool recorded = false;
    CVector3 a, b;

    // A later call replaces the earlier edge, so a plane of several cells keeps the edges of its
    // last accepted face.
    void Set(const CVector3& from, const CVector3& to) {
        recorded = true;
        a = from;
        b = to;
    }
};

TBpp32 Faded(TBpp32 color, uint8_t opacity) {
    const TBpp32 white = Bpp32(0xffffffff);
    PixelSet(&color, &white, opacity);
    return color;
}

// Only these kinds may lose the faces that are turned away. A plane is a single sheet and the
// stairway's vertices form just risers and treads, so culling would make parts of them vanish when
// seen from behind.
bool CanBeCulled(TPrimitive3D kind) {
    return kind == PrimitiveBox || kind == PrimitiveRoof || kind == PrimitiveObj;
}

} // namespace

void CScene3D::DrawDivisions(CImage32* img, const CObject3D& object, const CFace3D& face, const CVector3 c[4],
                             TBpp32 color) {
    const double e1 = c[0].Distance(c[1]), e2 = c[1].Distance(c[2]);
    int d1 = object.divLong, d2 = object.divShort;
    // d1 counts the parts along c[0]-c[1] and d2 those along c[1]-c[2]; the longer edge takes
    // divLong. A 364 x 273 face with counts 4 and 3 is thus cut into square cells of 91.
    if (e2 > e1) std::swap(d1, d2);
    if (std::fabs(e1 - e2) < 0.1) {
        // A square face: the counts follow which axis the face is normal to.
        const CVertices3D& v = object.vertices;
        int n = object.divShort;
        if (v.flatAxis == -1) {
            const CVector3& p0 = v.Vertex(face.idx[0])->pos;
            const CVector3& p1 = v.Vertex(face.idx[1])->pos;
            const CVector3& p2 = v.Vertex(face.idx[2])->pos;
            const int normal = OtherAxis(GetAxis(p0, p1), GetAxis(p1, p2));
            // A 100 x 20 x 100 box has y as its short axis and no long axis, so its top and bottom
            // take divLong both ways. In a 20 x 100 x 20 box the square ends are normal to the
            // long axis and keep divShort.
            if (normal != v.longAxis && normal == v.shortAxis) n = object.divLong;
        }
        d1 = d2 = n;
    }
    d1 = std::min(d1, kMaxFaceDivisions);
    d2 = std::min(d2, kMaxFaceDivisions);
    const int lines = std::max(d1 - 1, 0) + std::max(d2 - 1, 0);
    // The budget is refilled by Rasterlize and shared by the faces of the whole scene. A face that
    // does not fit loses all its division lines and spends nothing, so a later one with fewer
    // lines may still fit. Counts of 4 and 3 cost 3 + 2 = 5.
    if (lines > divisionLinesLeft_) return;
    divisionLinesLeft_ -= lines;
    if (d1 >= 2) DrawLineDiv(img, c[0], c[1], c[3], c[2], color, d1);
    if (d2 >= 2) DrawLineDiv(img, c[1], c[2], c[0], c[3], color, d2);
}

void CScene3D::CollectGuides(const CVector3 c[4]) {
    CVector2d p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = ToScreen(c[k]);
        if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y)) return;
    }
    const double tolerance = Rad(0.1);
    auto direction = [&](int from, int to) { return Atan3(p[to].y - p[from].y, p[to].x - p[from].x); };
    // Edges a-b and c-d: the direction of a-b when they are parallel on screen either way
    // round, else the point where their lines meet.
    auto pair = [&](int a, int b, int c, int d) {
        const double ab = direction(a, b);
        try {
            if (std::fabs(ab - direction(c, d)) < tolerance || std::fabs(ab - direction(d, c)) < tolerance) {
                parallelAngles.push_back(ab);
                return;
            }
            CVector2d cross;
            if (CLine(p[a], p[b]).GetCrossPoint(CLine(p[c], p[d]), cross)) vanishPoints.push_back(cross);
        } catch (const std::bad_alloc&) {
            // A guide list that cannot grow keeps what it has; the drawing goes on.
        }
    };
    // The corners run round the face, so 0-1 and 3-2 point the same way while 1-2 and 3-0 point
    // opposite ways; this is why pair compares against both directions of its second edge.
    pair(0, 1, 3, 2);
    pair(1, 2, 3, 0);
}

void CScene3D::RasterlizeObject(CImage32* img, const NRECT& rect, const CObject3D& object, bool active) {
    if (!list || !img || !object.visible || object.kind == PrimitiveCamera) return;
    try {
        // Reserving here keeps the push_back calls of the culling step from allocating, since an
        // exception there would leave this method unhandled.
        points_.reserve(4);
    } catch (const std::bad_alloc&) {
        return;
    }
    SetShowRect(rect);
    C44Matrix toCamera, toWorld;
    Object2WorldMatrix(object, toWorld);
    World2CameraMatrix(toCamera);
    // From here on toCamera takes object coordinates straight to camera space, by way of the
    // world.
    toCamera.GetMul(toWorld, toCamera);

    const bool mesh = object.kind == PrimitiveObj;
    const TBpp32 color = !active && fadeInactive ? Faded(object.color, 196) : object.color;
    TLabelEdge labelX, labelY, labelZ;
    for (int f = 0; f < object.mesh.Count(); ++f) {
        const CFace3D& face = *object.mesh.Face(f);
        CVector3 c[4];
        if (!FaceCorners(object, face, toCamera, c)) continue;
        const bool quad = face.num == 4;
        // The edges are recorded before the culling test, so the active object's letters are drawn
        // even when the face that carries them is culled.
        if (active && quad) {
            if (object.kind == PrimitiveBox) {
                if (f == 0) labelX.Set(c[0], c[1]), labelZ.Set(c[1], c[2]);
                if (f == 1) labelY.Set(c[0], c[1]);
            } else if (object.kind == PrimitivePlaneXZ ||
                       (f == 1 && (object.kind == PrimitiveRoof || object.kind == PrimitiveStairway))) {
                labelX.Set(c[0], c[1]);
                labelZ.Set(c[1], c[2]);
            }
        }
        if (culling && CanBeCulled(object.kind)) {
            points_.clear();
            // Three corners are enough to tell which way a flat convex face turns on screen.
            for (int k = 0; k < 3; ++k) points_.push_back(ToScreen(c[k]));
            if (ClockWise(points_) == 1) continue;
        }
        for (int k = 0; k < face.num; ++k) DrawLine3D(img, c[k], c[(k + 1) % face.num], color, mesh ? 1 : 2);
        if (quad && !mesh) {
            DrawDivisions(img, object, face, c, color);
            if (active && collectGuides) CollectGuides(c);
        }
    }
    // The letters come last so that no edge of this object runs over them.
    if (labelX.recorded) DrawXYZ(img, labelX.a, labelX.b, 0);
    if (labelY.recorded) DrawXYZ(img, labelY.a, labelY.b, 1);
    if (labelZ.recorded) DrawXYZ(img, labelZ.a, labelZ.b, 2);
}

void CScene3D::RasterlizeShadow(CImage32* img, const NRECT& rect, const CObject3D& object, bool active) {
    if (!list || !img || !object.visible || object.kind == PrimitiveCamera || object.IsStage()) return;
    SetShowRect(rect);
    C44Matrix toWorld, flatten, toCamera;
    Object2WorldMatrix(object, toWorld);
    flatten.SetShadowMatrix();
    World2CameraMatrix(toCamera);
    // Flattening works on world coordinates, so it must come after the object's placement and
    // before the camera transform.
    toWorld.GetMul(toWorld, flatten);
    toCamera.GetMul(toWorld, toCamera);
    const TBpp32 black = Bpp32(0xff000000);
    const TBpp32 color = !active && fadeInactive ? Faded(black, 128) : black;
    for (const CFace3D& face : object.mesh) {
        CVector3 c[4];
        if (FaceCorners(object, face, toCamera, c)) FillShadow(img, c, face.num, color);
    }
}

void CScene3D::RasterlizeMeshBound(CImage32* img, const NRECT& rect, const CObject3D& mesh) {
    double x0, x1, y0, y1, z0, z1;
    if (!mesh.visible || !mesh.vertices.GetBound(x0, x1, y0, y1, z0, z1)) return;
    CObject3D box;
    box.color = mesh.color;
    box.color.a = 255;
    // The mesh's scale is worked into the bounds, and the scale fields are not copied below, or it
    // would count twice: x from -10 to 30 with objScaleX 2 gives -20 to 60.
    if (!box.SetBound(x0 * mesh.objScaleX, x1 * mesh.objScaleX, y0 * mesh.objScaleY, y1 * mesh.objScaleY,
                      z0 * mesh.objScaleZ, z1 * mesh.objScaleZ))
        return;
    box.pos = mesh.pos;
    box.rx = mesh.rx;
    box.ry = mesh.ry;
    box.rz = mesh.rz;
    box.billboard = mesh.billboard;
    // Passing true draws the box unfaded and lets it supply the letters and guides, which a mesh's
    // own faces do not give.
    RasterlizeObject(img, rect, box, true);
}

void CScene3D::Rasterlize(CImage32* lines, CImage32* shadow, const NRECT& rect) {
    if (!list) return;
    SetShowRect(rect);
    divisionLinesLeft_ = kMaxSceneDivisionLines;
    // Guides are gathered afresh in each pass; with collectGuides off, those of an earlier pass
    // stay in place.
    if (collectGuides) {
        vanishPoints.clear();
        parallelAngles.clear();
    }
    if (lines) DrawHorizon(lines, rect);

    // Far to near by the depth of each object's origin, the stage always first; equal depths
    // keep list order. A depth that is not a number sorts nearest.
    struct TOrder {
        int index;
        double depth;
    };
    std::array<TOrder, CObjects3DList::capacity()> order;
    C44Matrix toCamera;
    World2CameraMatrix(toCamera);
    const int n = list->count();
    for (int i = 0; i < n; ++i) {
        const CObject3D& object = *list->get(i);
        CVector3 p;
        toCamera.Transform(object.pos, p);
        // A NaN has to be replaced because it would break the strict ordering that stable_sort
        // relies on.
        order[size_t(i)] = {i, object.IsStage() ? kSceneFar : std::isnan(p.z) ? -HUGE_VAL : p.z};
    }
    // An origin at depth 300 is drawn before one at depth 50, so nearer lines go over farther
    // ones.
    std::stable_sort(order.begin(), order.begin() + n,
                     [](const TOrder& a, const TOrder& b) { return a.depth > b.depth; });

    for (int k = 0; k < n; ++k) {
        // Drawing position k and list index i differ after the sort; the active object is known by
        // its list index.
        const int i = order[size_t(k)].index;
        const CObject3D& object = *list->get(i);
        const bool active = i == list->active();
        RasterlizeObject(lines, rect, object, active);
        if (active && object.kind == PrimitiveObj) RasterlizeMeshBound(lines, rect, object);
        if (shadowing) RasterlizeShadow(shadow, rect, object, active);
    }
}

} // namespace kiln
