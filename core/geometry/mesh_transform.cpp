/*
 * Computes the destination points for one cell of a warp mesh. CreateMesh gathers a 4 x 4 block of
 * control points through V, which makes up those beyond the mesh edge, then interpolates along the
 * rows and down the results.
 */
#include "core/geometry/mesh_transform.h"

#include <algorithm>
#include <new>

namespace kiln {

CVector2<double> CFreeTextureTransformMesh::V(const TTexMapMesh& mesh, int column, int row) {
    if (mesh.empty() || mesh[0].empty()) return {};
    const int columns = int(mesh[0].size()), rows = int(mesh.size());
    const int a = std::clamp(column, 0, columns - 1), b = std::clamp(row, 0, rows - 1);
    // A point of a shorter row than the first reads as (0, 0) rather than past the row's end.
    auto at = [&mesh](int c, int r) {
        return size_t(c) < mesh[r].size() ? CVector2<double>(mesh[r][c].x, mesh[r][c].y) : CVector2<double>();
    };
    const CVector2<double> p = at(a, b);
    // With an edge point at x = 10 and its inner neighbour at 14, the made-up point lies at 10 +
    // (10 - 14) = 6.
    CVector2<double> out = p;
    // The inner neighbour is clamped too, so a mesh one point wide or high adds nothing.
    if (column < 0) out += p - at(std::min(a + 1, columns - 1), b);
    if (column >= columns) out += p - at(std::max(a - 1, 0), b);
    if (row < 0) out += p - at(a, std::min(b + 1, rows - 1));
    if (row >= rows) out += p - at(a, std::max(b - 1, 0));
    return out;
}

bool CFreeTextureTransformMesh::CreateMesh(std::vector<CPointList>& grid, const TTexMapMesh& mesh, int column,
                                           int row) const {
    if (n < 1 || n > kMaxCells) return false;
    try {
        // Blt passes one grid for all its mesh cells, so storage sized for the first serves the
        // rest.
        if (grid.size() != size_t(n) + 1 || grid[0].size() != size_t(n) + 1)
            grid.assign(size_t(n) + 1, CPointList(size_t(n) + 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    CVector2<double> P[4][4];
    // The cell's own corners land in P[1..2][1..2]; the ring around them shapes the curve's
    // tangents.
    for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) P[p][q] = V(mesh, column - 1 + q, row - 1 + p);
    const double step = 1.0 / n;
    for (int gr = 0; gr <= n; ++gr) {
        const double t = gr * step;
        for (int gc = 0; gc <= n; ++gc) {
            const double s = gc * step;
            CVector2<double> Q[4];
            // Four curves across at s give the control points of one curve down at t.
            for (int p = 0; p < 4; ++p) Q[p] = CCatmullRom::Interp(P[p][0], P[p][1], P[p][2], P[p][3], s);
            grid[gr][gc] = CCatmullRom::Interp(Q[0], Q[1], Q[2], Q[3], t);
        }
    }
    return true;
}

} // namespace kiln
