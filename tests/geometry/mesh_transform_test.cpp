/*
 * Draws pictures through a mesh of control points and checks the result pixel by pixel, along with
 * the two steps beneath it: V, which supplies points beyond the mesh edge, and CreateMesh, which
 * subdivides one cell into a grid. Most tests start from a regular mesh whose points sit at their
 * own texture positions, then move a few of them. The last test covers input that is refused or
 * has nothing to draw.
 */
#include "core/geometry/mesh_transform.h"

#include "tests/geometry/transform_test_util.h"
#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using V2 = CVector2<double>;

// A regular mesh of columns x rows points over a w x h picture, as the transform command lays it.
TTexMapMesh Regular(int columns, int rows, double w, double h) {
    // Needs at least 2 columns and 2 rows, because the spacing divides by one less than each
    // count. Five columns over a width of 200 lie at 0, 50, 100, 150 and 200.
    TTexMapMesh mesh(rows);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const double u = j * (w / (columns - 1)), v = i * (h / (rows - 1));
            // Position and texture coordinates start equal, so the mesh maps the picture onto
            // itself until a test moves a point.
            mesh[i].push_back({u, v, u, v});
        }
    return mesh;
}

TEST(MeshTransform, UnmovedMeshReproducesThePicture) {
    CImageTile32 src;
    test::PaintPattern(src, 200, 120);
    for (const auto& [columns, rows] : {std::pair{5, 4}, {2, 2}}) {
        for (int sampling : {0, 2}) {
            CImageTile32 dst;
            ASSERT_TRUE(dst.Resize(200, 120));
            CTexmapInfo info;
            info.sampling = sampling;
            EXPECT_TRUE(
                CFreeTextureTransformMesh{8}.Blt(&dst, &src, Regular(columns, rows, 200, 120), &info));
            EXPECT_EQ(test::CountDifferent(dst, src), 0)
                << columns << " x " << rows << ", sampling " << sampling;
        }
    }
}

TEST(MeshTransform, PointsOutsideTheMeshAreMirroredThroughTheEdge) {
    TTexMapMesh mesh = Regular(3, 3, 20, 20);
    mesh[0][1].x = 12; // (12, 0)
    mesh[1][0].y = 13; // (0, 13)
    // A point past an edge is twice the edge point minus its inner neighbour: (1, -1) is 2 * (12,
    // 0) - (10, 10) = (14, -10). At the corner both edge steps add up: (-12, 0) + (0, -13) = (-12,
    // -13).
    const struct {
        int column, row;
        V2 expected;
    } cases[] = {
        {1, 1, {10, 10}}, {-1, 0, {-12, 0}},  {0, -1, {0, -13}}, {-1, -1, {-12, -13}}, {3, 2, {30, 20}},
        {1, 3, {10, 30}}, {1, -1, {14, -10}}, {3, 3, {30, 30}},  {9, 9, {30, 30}}, // only one step is ever
                                                                                   // needed; further out
                                                                                   // clamps to the same point
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFreeTextureTransformMesh::V(mesh, c.column, c.row), c.expected)
            << c.column << "," << c.row;
    EXPECT_EQ(CFreeTextureTransformMesh::V({}, 0, 0), V2());
    EXPECT_EQ(CFreeTextureTransformMesh::V({{{4, 5, 0, 0}}}, -1, 1),
              V2(4, 5)); // one point: nothing to mirror
}

TEST(MeshTransform, PatchRunsThroughTheCellCorners) {
    TTexMapMesh mesh = Regular(4, 4, 90, 90);
    mesh[1][2].x += 7;
    mesh[2][2].y -= 4;
    CFreeTextureTransformMesh t{6};
    std::vector<CPointList> grid;
    ASSERT_TRUE(t.CreateMesh(grid, mesh, 1, 1));
    ASSERT_EQ(grid.size(), 7u);
    ASSERT_EQ(grid[0].size(), 7u);
    auto point = [&](int c, int r) { return V2(mesh[r][c].x, mesh[r][c].y); };
    // Each entry holds grid column, grid row, mesh column and mesh row. Six subdivisions make
    // seven points a side, so indices 0 and 6 are the corners of cell (1, 1), two of which were
    // moved.
    for (const auto& [gc, gr, c, r] : {std::array{0, 0, 1, 1}, {6, 0, 2, 1}, {0, 6, 1, 2}, {6, 6, 2, 2}}) {
        EXPECT_NEAR(grid[gr][gc].x, point(c, r).x, 1e-9);
        EXPECT_NEAR(grid[gr][gc].y, point(c, r).y, 1e-9);
    }
}

TEST(MeshTransform, MovingAPointBendsOnlyTheCellsWhosePatchesReachIt) {
    CImageTile32 src, before, after;
    test::PaintChecker(src, 250, 250, 10);
    ASSERT_TRUE(before.Resize(250, 250));
    ASSERT_TRUE(after.Resize(250, 250));
    TTexMapMesh mesh = Regular(6, 6, 250, 250); // cells of 50 pixels
    CTexmapInfo info;
    const CFreeTextureTransformMesh t{10};
    EXPECT_TRUE(t.Blt(&before, &src, mesh, &info));
    mesh[2][2].x += 6; // point (100, 100): patches of cells 0..3 in each direction use it
    mesh[2][2].y -= 5;
    EXPECT_TRUE(t.Blt(&after, &src, mesh, &info));
    // Cell 4 starts at pixel 200, so every pixel with x or y from there on belongs to a cell the
    // moved point cannot reach.
    int near = 0, far = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            const bool differs = !(before.PixelGet(x, y) == after.PixelGet(x, y));
            (x >= 200 || y >= 200 ? far : near) += differs;
        }
    // Shows that the move had a visible effect; without this, the zero below could also come from
    // a drawing that ignored the mesh.
    EXPECT_GT(near, 100);
    EXPECT_EQ(far, 0);
}

TEST(MeshTransform, RefusesRaggedMeshesAndCellCountsOutOfRange) {
    CImageTile32 src, dst;
    test::PaintPattern(src, 20, 20);
    ASSERT_TRUE(dst.Resize(20, 20));
    CTexmapInfo info;
    TTexMapMesh ragged = Regular(3, 3, 20, 20);
    ragged[2].pop_back();
    EXPECT_FALSE(CFreeTextureTransformMesh{4}.Blt(&dst, &src, ragged, &info));
    EXPECT_FALSE(CFreeTextureTransformMesh{4}.Blt(&dst, &src, TTexMapMesh{}, &info));
    EXPECT_FALSE(CFreeTextureTransformMesh{0}.Blt(&dst, &src, Regular(3, 3, 20, 20), &info));
    EXPECT_FALSE(CFreeTextureTransformMesh{CFreeTextureTransformMesh::kMaxCells + 1}.Blt(
        &dst, &src, Regular(3, 3, 20, 20), &info));
    // The refused calls must return before touching the target, which therefore still owns no
    // tile.
    EXPECT_EQ(test::TileCount(dst), 0);
    EXPECT_TRUE(
        CFreeTextureTransformMesh{4}.Blt(&dst, &src, TTexMapMesh{{{0, 0, 0, 0}, {20, 0, 20, 0}}}, &info));
    EXPECT_EQ(test::TileCount(dst), 0); // one row: no cell
}

} // namespace
} // namespace kiln
