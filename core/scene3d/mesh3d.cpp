/*
 * Holds a model's faces as vertex indexes and generates the face lists of the standard shapes. A
 * generator empties the list, reserves the exact number of faces and then appends them, which is
 * why it can ignore the results of Add. Indexes are not checked when a face is added; IsValid does
 * that against a given vertex count, and SetFaceNormal calls it before looking up a corner.
 */
#include "core/scene3d/mesh3d.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace kiln {

bool CFace3D::IsValid(int vertexCount) const {
    if (num != 3 && num != 4) return false;
    for (int i = 0; i < num; ++i) {
        if (idx[i] < 0 || idx[i] >= vertexCount) return false;
    }
    return true;
}

bool CMesh3D::Copy(const CMesh3D& src) {
    // Without this test, a copy from itself would clear its own source.
    if (&src == this) return true;
    Clear();
    if (!Reserve(src.items_.size())) return false;
    // The room is already reserved, so this assignment needs no further memory.
    items_.assign(src.items_.begin(), src.items_.end());
    return true;
}

bool CMesh3D::Reserve(size_t count) {
    try {
        items_.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

CFace3D* CMesh3D::Face(int i) {
    return i >= 0 && i < Count() ? &items_[size_t(i)] : nullptr;
}

const CFace3D* CMesh3D::Face(int i) const {
    return i >= 0 && i < Count() ? &items_[size_t(i)] : nullptr;
}

// The pointer returned holds until the list next reallocates or is cleared; null means memory ran
// out and the list is unchanged.
CFace3D* CMesh3D::Add(const CFace3D& face) {
    try {
        items_.push_back(face);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &items_.back();
}

bool CMesh3D::StartGenerating(size_t count) {
    Clear();
    return Reserve(count);
}

bool CMesh3D::SetBox4() {
    if (!StartGenerating(6)) return false;
    Add(0, 1, 2, 3); // top
    Add(1, 5, 6, 2); // +x
    Add(3, 2, 6, 7); // -z
    Add(3, 7, 4, 0); // -x
    Add(1, 0, 4, 5); // +z
    Add(4, 7, 6, 5); // bottom
    return true;
}

bool CMesh3D::SetPlane4(int nx, int nz) {
    Clear();
    if (nx < 1 || nz < 1) return true;
    if (!StartGenerating(size_t(nx) * size_t(nz))) return false;
    for (int i = 0; i < nz; ++i) {
        for (int j = 0; j < nx; ++j) {
            const int n = i * (nx + 1) + j;
            // A row has nx + 1 vertices, so the corner below n is n + nx + 1. Example: with nx =
            // 2, the first cell of the second row has n = 3 and gets corners 3, 4, 7, 6.
            Add(n, n + 1, n + nx + 2, n + nx + 1);
        }
    }
    return true;
}

bool CMesh3D::SetRoof() {
    if (!StartGenerating(5)) return false;
    Add(0, 1, 3, 2); // slope towards -z
    Add(2, 3, 5, 4); // floor
    Add(1, 0, 4, 5); // slope towards +z
    Add(0, 2, 4);    // gable at -x
    Add(1, 5, 3);    // gable at +x
    return true;
}

bool CMesh3D::SetStairway(int n) {
    Clear();
    if (n <= 0) return true;
    if (!StartGenerating(size_t(n) * 2)) return false;
    for (int k = 0; k < n; ++k) {
        // Each step has eight vertices of its own, shared with no other step: step 1 uses 8..11
        // for the riser and 12..15 for the tread.
        const int v = 8 * k;
        Add(v, v + 1, v + 2, v + 3);     // riser
        Add(v + 4, v + 5, v + 6, v + 7); // tread
    }
    return true;
}

void CMesh3D::SetFaceNormal(const CVertices3D& vertices) {
    for (CFace3D& face : items_) {
        face.normal = CVector3();
        if (!face.IsValid(vertices.Count())) continue;
        face.normal.CrossProduct(vertices.Vertex(face.idx[0])->pos, vertices.Vertex(face.idx[1])->pos,
                                 vertices.Vertex(face.idx[2])->pos);
        face.normal.SetSize(1.0);
    }
}

// A quadrilateral 0, 1, 2, 3 becomes 0, 3, 2, 1 and a triangle 0, 1, 2 becomes 2, 1, 0. The stored
// normals are not touched; call SetFaceNormal afterwards to bring them in line.
void CMesh3D::Inverse() {
    for (CFace3D& face : items_) {
        if (face.num == 4)
            std::swap(face.idx[1], face.idx[3]);
        else
            std::swap(face.idx[0], face.idx[2]);
    }
}

} // namespace kiln
