#pragma once
// The mesh (warp) transform: the points of a regular grid laid over a picture are moved, and
// the picture follows a smooth Catmull-Rom surface through them. Every mesh cell is cut into
// n x n small cells whose destination corners lie on the cell's surface patch and whose source
// corners split the cell's source rectangle evenly; TexmapOld draws each small cell. A template
// over the destination and source images that TexmapOld takes.
#include "core/geometry/catmull_rom.h"
#include "core/geometry/texmap_cells.h"
#include "core/image/texmap.h"

#include <vector>

namespace kiln {

// Mesh rows from top to bottom, each a row of points from left to right, every row as long as
// the first.
using TTexMapMesh = std::vector<std::vector<TTexMapVertex>>;

class CFreeTextureTransformMesh {
public:
    int n = 40; // small cells per side of each mesh cell
    // Cells finer than this cost time for no visible gain; a finer request draws nothing.
    static constexpr int kMaxCells = 1024;

    // Sizes grid to (n + 1) rows of n + 1 points and fills it with the surface patch of mesh
    // cell (column, row), whose corners are mesh points (column, row) and (column + 1, row + 1).
    // False, grid untouched, for n outside 1 .. kMaxCells or when the grid cannot be sized.
    bool CreateMesh(std::vector<CPointList>& grid, const TTexMapMesh& mesh, int column, int row) const;
    // The destination of mesh point (column, row); one step outside the mesh, the inner
    // neighbour mirrored through the edge point (at a corner, both corrections). (0, 0) for an
    // empty mesh.
    static CVector2<double> V(const TTexMapMesh& mesh, int column, int row);
    // Draws every mesh cell. False, with nothing drawn, for an empty mesh, rows of differing
    // lengths, or n outside 1 .. kMaxCells; a mesh of one row or one column draws nothing.
    template <class Dst, class Src>
    bool Blt(Dst* dst, const Src* src, const TTexMapMesh& mesh, const CTexmapInfo* info) const;
};

template <class Dst, class Src>
bool CFreeTextureTransformMesh::Blt(Dst* dst, const Src* src, const TTexMapMesh& mesh,
                                    const CTexmapInfo* info) const {
    if (mesh.empty() || mesh[0].empty() || n < 1 || n > kMaxCells) return false;
    for (const auto& row : mesh)
        if (row.size() != mesh[0].size()) return false;
    std::vector<CPointList> grid;
    const int rows = int(mesh.size()), columns = int(mesh[0].size());
    for (int a = 0; a + 1 < rows; ++a) {
        for (int j = 0; j + 1 < columns; ++j) {
            if (!CreateMesh(grid, mesh, j, a)) return false;
            const double uLeft = mesh[a][j].u, vTop = mesh[a][j].v;
            const double du = (mesh[a][j + 1].u - uLeft) / n, dv = (mesh[a + 1][j].v - vTop) / n;
            // The mesh cells one after another, each one's small cells a destination square per
            // work item.
            TexmapCells(
                dst, src, n * n,
                [&](int i) {
                    const int l = i / n, k = i % n;
                    CTexMapVertex cell;
                    cell.Add(grid[l][k].x, grid[l][k].y, uLeft + k * du, vTop + l * dv);
                    cell.Add(grid[l][k + 1].x, grid[l][k + 1].y, uLeft + (k + 1) * du, vTop + l * dv);
                    cell.Add(grid[l + 1][k + 1].x, grid[l + 1][k + 1].y, uLeft + (k + 1) * du,
                             vTop + (l + 1) * dv);
                    cell.Add(grid[l + 1][k].x, grid[l + 1][k].y, uLeft + k * du, vTop + (l + 1) * dv);
                    return cell;
                },
                info);
        }
    }
    return true;
}

} // namespace kiln
