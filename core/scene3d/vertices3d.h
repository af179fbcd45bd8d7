#pragma once
// The vertex list of a 3D object: the mesh's points with the generators of the primitive
// shapes (box, ground grid, roof, stairway, bounding box) in the exact order the faces and the
// renderer's division lines rely on. Generated shapes stand on y = 0 around the object origin.
//
// Growing the list never throws: an append that finds no memory answers null, a copy or a
// generator false, and a failed copy or generator leaves the list empty.
#include "core/image/pixel_types.h"
#include "core/scene3d/vector3.h"

#include <cstddef>
#include <vector>

namespace kiln {

struct CVertex3D {
    CVector3 pos;
    CVector3 normal;
    TBpp32 color = Bpp32(0xff000000);
    double u = 0.0;
    double v = 0.0;
};

class CVertices3D {
public:
    CVertices3D() = default;
    CVertices3D(const CVertices3D&) = delete;
    CVertices3D& operator=(const CVertices3D&) = delete;

    void Clear();
    // Clears, copies every vertex of src, then AddClose. A copy from itself changes nothing.
    bool Copy(const CVertices3D& src);
    void Swap(CVertices3D& other) noexcept;
    bool Reserve(size_t count);

    int Count() const { return int(items_.size()); }
    // Null outside 0..Count() - 1.
    CVertex3D* Vertex(int i);
    const CVertex3D* Vertex(int i) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    CVertex3D* Add(const CVertex3D& vertex);
    CVertex3D* Add() { return Add(CVertex3D()); }
    CVertex3D* Add(double x, double y, double z, double nx, double ny, double nz, TBpp32 color, double u,
                   double v);
    // A vertex whose normal points along its position (zero at the origin).
    CVertex3D* Add(double x, double y, double z, TBpp32 color, double u, double v);
    // The same in mid grey, as the model readers add them.
    CVertex3D* Add(double x, double y, double z) { return Add(x, y, z, Bpp32(0xff808080), 0.0, 0.0); }

    // Recomputes longAxis, shortAxis and flatAxis from the bounding box.
    void AddClose();
    // The bounding box of the positions; false, leaving the outputs alone, for an empty list.
    bool GetBound(double& minX, double& maxX, double& minY, double& maxY, double& minZ, double& maxZ) const;
    // The mean position; false, leaving the outputs alone, for an empty list.
    bool GetGravity(double& x, double& y, double& z) const;
    // Scales the positions so that the farthest one from the origin lies at distance size.
    void Normalize(double size);
    void Mul(double sx, double sy, double sz);
    void Move(double dx, double dy, double dz);
    // Moves the mean position to the origin.
    void Center();
    // Mirrors the positions inside their bounding box along each flagged axis.
    void Mirror(bool bx, bool by, bool bz);
    // A quarter turn about each flagged axis, X first, then Y, then Z.
    void Rotate90(bool bx, bool by, bool bz);

    // Generators: each replaces the contents and ends with AddClose.
    bool SetBox(double w, double h, double d, TBpp32 color);
    bool SetBound(double x0, double x1, double y0, double y1, double z0, double z1, TBpp32 color);
    // A grid of (nx + 1) x (nz + 1) points at y = 0; no points when a count is below 1.
    bool SetPlaneXZ(double w, double d, int nx, int nz, TBpp32 color);
    bool SetRoof(double w, double h, double d, double center, TBpp32 color);
    // n steps of 8 unshared vertices each, rising towards +z; nothing for n <= 0.
    bool SetStairway(double w, double h, double d, int n, TBpp32 color);

    // The axis (0 x, 1 y, 2 z) along which the bounding box is strictly longest, strictly
    // shortest, and an axis of extent 0; -1 when there is none.
    int longAxis = -1;
    int shortAxis = -1;
    int flatAxis = -1;

private:
    // Empties the list and makes room for count generated vertices, so that their appends
    // cannot fail.
    bool StartGenerating(size_t count);

    std::vector<CVertex3D> items_;
};

} // namespace kiln
