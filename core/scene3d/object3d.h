#pragma once
// One object of a 3D scene: a camera view, a generated solid (box, ground plane, roof,
// stairway) rebuilt from a few parameters, or a mesh read from a model file. The object owns
// its vertex and face lists; it stands on its own origin and is placed in the world by its
// position and turns (and, for a mesh, scaled to its displayed size).
#include "core/image/pixel_types.h"
#include "core/scene3d/camera3d.h"
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vector3.h"
#include "core/scene3d/vertices3d.h"

#include <cstdint>
#include <string>

namespace kiln {

enum TPrimitive3D : int32_t {
    PrimitiveNone = 0,
    PrimitiveCamera = 1,
    PrimitiveBox = 2,
    PrimitivePlaneXZ = 3,
    PrimitiveRoof = 4,
    PrimitiveStairway = 5,
    PrimitiveObj = 7,
};

// Grid counts a plane keeps, and the most steps a stairway builds.
constexpr int kMaxPlaneDivisions = 1024;
constexpr int kMaxStairwaySteps = 1024;

// The plain values of an object: its kind, the parameters of every kind (only its own kind's
// matter), its placement, colour and flags. Copied as a whole by CObject3D::Copy.
struct TObject3DParams {
    TPrimitive3D kind = PrimitiveNone;
    TPrimitive3DCamera camera;
    bool defaultCamera = false;
    double boxX = 0.0, boxY = 0.0, boxZ = 0.0;
    double planeX = 0.0, planeZ = 0.0;
    int planeDivX = 1, planeDivZ = 1;
    bool stage = false;
    double roofX = 0.0, roofY = 0.0, roofZ = 0.0, roofCenter = 0.5;
    double stairwayX = 0.0, stairwayY = 0.0, stairwayZ = 0.0;
    int stairwaySteps = 0;
    // The mesh's bounding box as read, its displayed size and the scale from one to the other.
    double objMinX = 0.0, objMaxX = 0.0, objMinY = 0.0, objMaxY = 0.0, objMinZ = 0.0, objMaxZ = 0.0;
    double objSizeX = 0.0, objSizeY = 0.0, objSizeZ = 0.0;
    double objScaleX = 1.0, objScaleY = 1.0, objScaleZ = 1.0;
    TBpp32 color = Bpp32(0xffff0000);
    bool visible = true;
    CVector3 pos;
    double ry = 0.0;
    double rx = 0.0;
    // The roll about the object's own Z axis.
    double rz = 0.0;
    // Drawn with the camera's yaw in place of ry, so it always faces the camera.
    bool billboard = false;
    // Division lines drawn across each face along its long and its short side.
    int divLong = 1;
    int divShort = 1;
};

class CObject3D : public TObject3DParams {
public:
    CObject3D() = default;
    CObject3D(const CObject3D&) = delete;
    CObject3D& operator=(const CObject3D&) = delete;

    static TBpp32 ColorDefault() { return Bpp32(0xff40ff40); }
    static TBpp32 ColorStage() { return Bpp32(0xffd0d0d0); }

    // Copies every value of src, rebuilds, and takes a mesh's lists from src. Null or this
    // object itself changes nothing. Out of memory it answers false and the object is as
    // before.
    bool Copy(const CObject3D* src);
    // Rebuilds the vertices and faces of a generated kind from its parameters; every other
    // kind is left with empty lists. False, with empty lists, when memory runs out.
    bool Refresh();

    bool SetBox(double x, double y, double z);
    // The grid counts are kept within 1..kMaxPlaneDivisions.
    bool SetPlaneXZ(double x, double z, int divX, int divZ);
    bool SetRoof(double x, double y, double z, double center);
    // The step count is stored as given; at most kMaxStairwaySteps steps are built.
    bool SetStairway(double x, double y, double z, int steps);
    // Makes the object a camera keeping the camera's view; it is not the default camera.
    void SetCamera(const CCamera3D& camera);
    // Makes the object a mesh from copies of the lists, leaving out faces that are not valid
    // for the vertices, records their bounds (0 for no vertices) and sizes it. Out of memory it
    // answers false and the object is as before.
    bool SetObj(const CVertices3D& vertices, const CMesh3D& mesh, double sx, double sy, double sz);
    // Sizes the mesh: each scale is size / extent of the recorded bounds, 1 for a zero extent.
    void SetObj(double sx, double sy, double sz);
    // A box of the given bounds without face normals; the box parameters stay as they were.
    bool SetBound(double x0, double x1, double y0, double y1, double z0, double z1);
    // Moves the object vertically so that the lowest corner of its faces, turned and scaled as
    // it is placed, lies at height b; an object without faces stays where it is.
    void SetBottom(double b);
    void MovePos(double dx, double dz) {
        pos.x += dx;
        pos.z += dz;
    }
    void MoveY(double dy) { pos.y += dy; }

    bool IsStage() const { return kind == PrimitivePlaneXZ && stage; }
    bool CanDelete() const { return !IsStage(); }
    bool CanMove() const { return !IsStage() && kind != PrimitiveCamera; }

    CVertices3D vertices;
    CMesh3D mesh;
    std::wstring name;

private:
    // Builds the lists of a generated kind from params into v and m (empty for other kinds);
    // false, with both empty, when memory runs out.
    static bool Generate(const TObject3DParams& params, CVertices3D& v, CMesh3D& m);
};

} // namespace kiln
