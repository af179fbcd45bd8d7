#pragma once
// The face list of a 3D object: triangles and quadrilaterals given by zero-based indexes into
// the vertex list held beside it, with the face generators that match the vertex generators.
// Appends and copies never throw; a failed copy or generator leaves the list empty.
#include "core/scene3d/vector3.h"
#include "core/scene3d/vertices3d.h"

#include <cstddef>
#include <vector>

namespace kiln {

struct CFace3D {
    int num = 0;
    int idx[4] = {0, 0, 0, 0};
    CVector3 normal;

    // A triangle or quadrilateral whose corners all name one of vertexCount vertices.
    bool IsValid(int vertexCount) const;
};

class CMesh3D {
public:
    CMesh3D() = default;
    CMesh3D(const CMesh3D&) = delete;
    CMesh3D& operator=(const CMesh3D&) = delete;

    void Clear() { items_.clear(); }
    // Clears and copies every face of src, normals included. A copy from itself changes nothing.
    bool Copy(const CMesh3D& src);
    void Swap(CMesh3D& other) noexcept { items_.swap(other.items_); }
    bool Reserve(size_t count);

    int Count() const { return int(items_.size()); }
    // Null outside 0..Count() - 1.
    CFace3D* Face(int i);
    const CFace3D* Face(int i) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    CFace3D* Add(const CFace3D& face);
    CFace3D* Add() { return Add(CFace3D()); }
    CFace3D* Add(int a, int b, int c) { return Add(CFace3D{3, {a, b, c, 0}, {}}); }
    CFace3D* Add(int a, int b, int c, int d) { return Add(CFace3D{4, {a, b, c, d}, {}}); }

    // The six quadrilaterals of a box made by CVertices3D::SetBox or SetBound.
    bool SetBox4();
    // The nx x nz cells of a CVertices3D::SetPlaneXZ grid; nothing when a count is below 1.
    bool SetPlane4(int nx, int nz);
    bool SetRoof();
    bool SetStairway(int n);

    // The unit normal of every face from its first three corners; faces that are not valid
    // for these vertices get a zero normal.
    void SetFaceNormal(const CVertices3D& vertices);
    // Reverses the winding of every face.
    void Inverse();

private:
    // Empties the list and makes room for count generated faces.
    bool StartGenerating(size_t count);

    std::vector<CFace3D> items_;
};

} // namespace kiln
