/*
 * Stores the vertices of a mesh, generates those of the primitive solids and works out which axes
 * are longest, shortest and flat. A generator clears the list, reserves the exact count so that
 * its Add calls need no further allocation and go unchecked, and ends with AddClose, which sets
 * the axes. Scaling, turning or adding vertices later does not refresh the axes; AddClose has to
 * be called again for that.
 */
#include "core/scene3d/vertices3d.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace kiln {

void CVertices3D::Clear() {
    items_.clear();
    longAxis = shortAxis = flatAxis = -1;
}

// Copying onto itself must return early, because Clear would empty the source. On failure this
// list is left empty. The axes are computed again from the copied positions, not taken over from
// src.
bool CVertices3D::Copy(const CVertices3D& src) {
    if (&src == this) return true;
    Clear();
    if (!Reserve(src.items_.size())) return false;
    items_.assign(src.items_.begin(), src.items_.end());
    AddClose();
    return true;
}

void CVertices3D::Swap(CVertices3D& other) noexcept {
    items_.swap(other.items_);
    std::swap(longAxis, other.longAxis);
    std::swap(shortAxis, other.shortAxis);
    std::swap(flatAxis, other.flatAxis);
}

// Turns both ways a reservation can fail, no memory and a count beyond what a vector can hold,
// into false; the present vertices are kept.
bool CVertices3D::Reserve(size_t count) {
    try {
        items_.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

CVertex3D* CVertices3D::Vertex(int i) {
    return i >= 0 && i < Count() ? &items_[size_t(i)] : nullptr;
}

const CVertex3D* CVertices3D::Vertex(int i) const {
    return i >= 0 && i < Count() ? &items_[size_t(i)] : nullptr;
}

// The pointer returned holds only until the list next reallocates or is cleared. Null means the
// vertex was not added.
CVertex3D* CVertices3D::Add(const CVertex3D& vertex) {
    try {
        items_.push_back(vertex);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &items_.back();
}

CVertex3D* CVertices3D::Add(double x, double y, double z, double nx, double ny, double nz, TBpp32 color,
                            double u, double v) {
    return Add(CVertex3D{CVector3(x, y, z), CVector3(nx, ny, nz), color, u, v});
}

// The normal points from the origin through the vertex: (0, 3, 4) gets (0, 0.6, 0.8). A vertex at
// the origin gets a zero normal, as SetSize leaves a zero vector alone.
CVertex3D* CVertices3D::Add(double x, double y, double z, TBpp32 color, double u, double v) {
    CVector3 normal(x, y, z);
    normal.SetSize(1.0);
    return Add(CVertex3D{CVector3(x, y, z), normal, color, u, v});
}

void CVertices3D::AddClose() {
    longAxis = shortAxis = flatAxis = -1;
    double minX, maxX, minY, maxY, minZ, maxZ;
    if (!GetBound(minX, maxX, minY, maxY, minZ, maxZ)) return;
    const double ex = std::fabs(maxX - minX), ey = std::fabs(maxY - minY), ez = std::fabs(maxZ - minZ);
    // The comparisons are strict, so a tie leaves the axis at -1: extents 100, 20, 100 give no
    // long axis and y as the short one. A 364 x 273 ground plane gets x as long and y as both
    // short and flat.
    if (ex > ey && ex > ez) longAxis = 0;
    if (ey > ex && ey > ez) longAxis = 1;
    if (ez > ex && ez > ey) longAxis = 2;
    if (ex < ey && ex < ez) shortAxis = 0;
    if (ey < ex && ey < ez) shortAxis = 1;
    if (ez < ex && ez < ey) shortAxis = 2;
    if (ex == 0.0) flatAxis = 0;
    if (ey == 0.0) flatAxis = 1;
    if (ez == 0.0) flatAxis = 2;
}

bool CVertices3D::GetBound(double& minX, double& maxX, double& minY, double& maxY, double& minZ,
                           double& maxZ) const {
    if (items_.empty()) return false;
    // Starting from the first vertex, not from zero, keeps the origin out of the bounds of a mesh
    // that lies away from it.
    const CVector3& first = items_.front().pos;
    minX = maxX = first.x;
    minY = maxY = first.y;
    minZ = maxZ = first.z;
    for (const CVertex3D& vertex : items_) {
        const CVector3& p = vertex.pos;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    return true;
}

// This is the plain mean of the stored vertices, so a corner stored twice, as on the stairway's
// front edges, weighs double.
bool CVertices3D::GetGravity(double& x, double& y, double& z) const {
    if (items_.empty()) return false;
    CVector3 sum;
    for (const CVertex3D& vertex : items_) sum.Add(vertex.pos);
    sum.Mul(1.0 / double(items_.size()));
    x = sum.x;
    y = sum.y;
    z = sum.z;
    return true;
}

// Distance is measured from the origin, not from the mesh's middle: with the farthest vertex at 50
// and size 100, everything is doubled. A mesh wholly at the origin is left alone, which avoids a
// division by zero.
void CVertices3D::Normalize(double size) {
    double farthest = 0.0;
    for (const CVertex3D& vertex : items_) farthest = std::max(farthest, vertex.pos.Size());
    if (farthest == 0.0) return;
    const double k = size / farthest;
    Mul(k, k, k);
}

// Only the positions are scaled; the normals keep their values.
void CVertices3D::Mul(double sx, double sy, double sz) {
    for (CVertex3D& vertex : items_) vertex.pos.Set(vertex.pos.x * sx, vertex.pos.y * sy, vertex.pos.z * sz);
}

void CVertices3D::Move(double dx, double dy, double dz) {
    const CVector3 d(dx, dy, dz);
    for (CVertex3D& vertex : items_) vertex.pos.Add(d);
}

void CVertices3D::Center() {
    double x, y, z;
    if (GetGravity(x, y, z)) Move(-x, -y, -z);
}

void CVertices3D::Mirror(bool bx, bool by, bool bz) {
    double minX, maxX, minY, maxY, minZ, maxZ;
    if (!GetBound(minX, maxX, minY, maxY, minZ, maxZ)) return;
    for (CVertex3D& vertex : items_) {
        CVector3& p = vertex.pos;
        // Reflecting between the bounds keeps the mesh in the same place: with x from 10 to 30, a
        // vertex at 15 moves to 30 - (15 - 10) = 25.
        if (bx) p.x = maxX - (p.x - minX);
        if (by) p.y = maxY - (p.y - minY);
        if (bz) p.z = maxZ - (p.z - minZ);
    }
}

void CVertices3D::Rotate90(bool bx, bool by, bool bz) {
    // cos(pi / 2) as a double, kept so that turned points carry the same tiny residue as a
    // turn by a rotation matrix would.
    constexpr double c = 6.123233995736766e-17;
    for (CVertex3D& vertex : items_) {
        CVector3& p = vertex.pos;
        // The turns are applied in the order x, y, z, each to the result of the one before. They
        // take +y to +z, +x to +z and +x to +y respectively.
        if (bx) p.Set(p.x, p.y * c - p.z, p.z * c + p.y);
        if (by) p.Set(p.x * c - p.z, p.y, p.z * c + p.x);
        if (bz) p.Set(p.x * c - p.y, p.y * c + p.x, p.z);
    }
}

bool CVertices3D::StartGenerating(size_t count) {
    Clear();
    return Reserve(count);
}

// The box is centred in x and z but stands on y = 0: 100 x 100 x 100 spans -50 to 50, 0 to 100 and
// -50 to 50.
bool CVertices3D::SetBox(double w, double h, double d, TBpp32 color) {
    const double hx = w * 0.5, hz = d * 0.5;
    return SetBound(-hx, hx, 0.0, h, -hz, hz, color);
}

bool CVertices3D::SetBound(double x0, double x1, double y0, double y1, double z0, double z1, TBpp32 color) {
    if (!StartGenerating(8)) return false;
    // Vertices 0 to 3 go round the y1 level and 4 to 7 round y0 in the same order, so vertex i + 4
    // lies level with vertex i in x and z. Faces name vertices by index, so this order must hold.
    for (const double y : {y1, y0}) {
        Add(x0, y, z1, color, 0.0, 0.0);
        Add(x1, y, z1, color, 0.0, 0.0);
        Add(x1, y, z0, color, 0.0, 0.0);
        Add(x0, y, z0, color, 0.0, 0.0);
    }
    AddClose();
    return true;
}

bool CVertices3D::SetPlaneXZ(double w, double d, int nx, int nz, TBpp32 color) {
    Clear();
    if (nx >= 1 && nz >= 1) {
        // Vertex j of row i has index i * (nx + 1) + j; 2 x 1 cells need 3 * 2 = 6 vertices.
        // Widening before adding 1 keeps the largest int from overflowing. Counts below 1 give an
        // empty list and still return true.
        if (!StartGenerating((size_t(nx) + 1) * (size_t(nz) + 1))) return false;
        for (int i = 0; i <= nz; ++i) {
            for (int j = 0; j <= nx; ++j)
                Add(j * (w / nx) - w * 0.5, 0.0, i * (d / nz) - d * 0.5, color, 0.0, 0.0);
        }
    }
    AddClose();
    return true;
}

bool CVertices3D::SetRoof(double w, double h, double d, double center, TBpp32 color) {
    if (!StartGenerating(6)) return false;
    // center moves the ridge from z = d / 2 at 0 to -d / 2 at 1: with d = 30, 0.5 puts it at 0 and
    // 0.2 at 9.
    const double hx = w * 0.5, ridge = (0.5 - center) * d;
    for (const double x : {-hx, hx}) Add(x, h, ridge, color, 0.0, 0.0);
    for (const double z : {-0.5 * d, 0.5 * d}) {
        Add(-hx, 0.0, z, color, 0.0, 0.0);
        Add(hx, 0.0, z, color, 0.0, 0.0);
    }
    AddClose();
    return true;
}

bool CVertices3D::SetStairway(double w, double h, double d, int n, TBpp32 color) {
    Clear();
    if (n > 0) {
        if (!StartGenerating(size_t(n) * 8)) return false;
        const double hx = w * 0.5;
        for (int k = 0; k < n; ++k) {
            // Each step has four riser vertices, then four tread vertices, with their common edge
            // stored twice. The stairs climb towards +z from z = 0 and are not centred in depth:
            // with h = d = 20, step 1 spans 20 to 40 in both y and z.
            const double bottom = k * h, top = (k + 1) * h, front = k * d, back = (k + 1) * d;
            Add(-hx, top, front, color, 0.0, 0.0);
            Add(hx, top, front, color, 0.0, 0.0);
            Add(hx, bottom, front, color, 0.0, 0.0);
            Add(-hx, bottom, front, color, 0.0, 0.0);
            Add(-hx, top, back, color, 0.0, 0.0);
            Add(hx, top, back, color, 0.0, 0.0);
            Add(hx, top, front, color, 0.0, 0.0);
            Add(-hx, top, front, color, 0.0, 0.0);
        }
    }
    AddClose();
    return true;
}

} // namespace kiln
