#pragma once
// Four-corner transforms of a picture: the corners (top-left, top-right, bottom-right,
// bottom-left, each with its destination and source position) are dragged anywhere and the
// picture fills the new quadrilateral.
//  - CFreeTextureTransform distorts bilinearly: an n x n grid of cells whose corners blend the
//    four corners alike in destination and source.
//  - CFreeTextureTransform2 distorts in perspective: cells are split recursively like a
//    projected square (centre at the crossing of the diagonals, edge midpoints on the lines to
//    the vanishing points) while the source is halved evenly. It refuses concave, self-crossing
//    and collinear quads and failed crossings, drawing nothing; callers then fall back to the
//    bilinear form.
// Every cell is drawn by TexmapOld, whose cells share edges without drawing a pixel twice, a
// destination square per work item on the parallel runner (TexmapCells). Both are templates
// over the destination and source images that TexmapOld takes.
#include "core/geometry/line.h"
#include "core/geometry/texmap_cells.h"
#include "core/geometry/vector2.h"
#include "core/image/texmap.h"

#include <algorithm>
#include <vector>

namespace kiln {

class CFreeTextureTransform {
public:
    int n = 10; // cells per side

    // The cells per side the transform command uses for a source picture of this size.
    static int CellsFor(int sourceWidth, int sourceHeight) {
        return std::max({10, sourceWidth / 64, sourceHeight / 64});
    }
    // Grid point (column, row), each 0 .. n, blended from the four corners.
    void SubDivMesh(const CTexMapVertex* corners, int column, int row, double* x, double* y, double* u,
                    double* v) const;
    // Draws every cell; nothing unless corners holds four vertices and n is at least 1.
    template <class Dst, class Src>
    void Blt(Dst* dst, const Src* src, const CTexMapVertex* corners, const CTexmapInfo* info) const;
};

class CFreeTextureTransform2 {
public:
    int depth = 6; // 2^depth x 2^depth finest cells; depth 0 or less draws one cell
    // Deeper grids cost memory for no visible gain; a deeper request is refused.
    static constexpr int kMaxDepth = 10;

    // True when the destination corners turn one way only (collinear triples allowed) and do
    // not all lie on one line.
    static bool IsConvex(const CTexMapVertex* corners);
    // Splits the cell centred on grid point (column, row) with half-size half (grid steps):
    // source points evenly, destination points in perspective. False when a crossing fails.
    static bool Interpolate(CVector2<double>* dstGrid, CVector2<double>* srcGrid, int stride, int column,
                            int row, int half);
    // The perspective centre and edge midpoints of the destination cell with the given corners,
    // written to the last five points; false when two lines to be crossed are parallel.
    static bool SubDivMesh(const CVector2<double>* topLeft, const CVector2<double>* topRight,
                           const CVector2<double>* bottomLeft, const CVector2<double>* bottomRight,
                           CVector2<double>* centre, CVector2<double>* top, CVector2<double>* bottom,
                           CVector2<double>* left, CVector2<double>* right);
    // A line within 0.05 degrees of vertical becomes exactly vertical (x1 = x2), so crossings
    // take the exact vertical case.
    static void AvoidCollapse(CLine& a, CLine& b);

    // Builds the grids of source and destination points, row-major with 2^depth + 1 points per
    // row; false, both grids untouched, when the quad is refused.
    bool Subdivide(const CTexMapVertex* corners, std::vector<CVector2<double>>& dstGrid,
                   std::vector<CVector2<double>>& srcGrid) const;
    // True when the quad was drawn; false, with nothing drawn, when it was refused.
    template <class Dst, class Src>
    bool Blt(Dst* dst, const Src* src, const CTexMapVertex* corners, const CTexmapInfo* info) const;
};

template <class Dst, class Src>
void CFreeTextureTransform::Blt(Dst* dst, const Src* src, const CTexMapVertex* corners,
                                const CTexmapInfo* info) const {
    if (corners->count != 4 || n < 1 || n > 46340) return; // n x n cells must count in an int
    TexmapCells(
        dst, src, n * n,
        [&](int k) {
            const int i = k / n, j = k % n;
            CTexMapVertex cell;
            for (const auto& [c, r] : {std::pair{j, i}, {j + 1, i}, {j + 1, i + 1}, {j, i + 1}}) {
                TTexMapVertex p;
                SubDivMesh(corners, c, r, &p.x, &p.y, &p.u, &p.v);
                cell.Add(p.x, p.y, p.u, p.v);
            }
            return cell;
        },
        info);
}

template <class Dst, class Src>
bool CFreeTextureTransform2::Blt(Dst* dst, const Src* src, const CTexMapVertex* corners,
                                 const CTexmapInfo* info) const {
    std::vector<CVector2<double>> dstGrid, srcGrid;
    if (!Subdivide(corners, dstGrid, srcGrid)) return false;
    const int cells = 1 << std::clamp(depth, 0, kMaxDepth), stride = cells + 1;
    TexmapCells(
        dst, src, cells * cells,
        [&](int i) {
            const int r = i / cells, c = i % cells;
            CTexMapVertex cell;
            for (const int k :
                 {r * stride + c, r * stride + c + 1, (r + 1) * stride + c + 1, (r + 1) * stride + c})
                cell.Add(dstGrid[k].x, dstGrid[k].y, srcGrid[k].x, srcGrid[k].y);
            return cell;
        },
        info);
    return true;
}

} // namespace kiln
