#include "core/view/transform_preview_bounds.h"

#include "core/geometry/catmull_rom.h"
#include "core/geometry/mesh_transform.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_floating.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kiln {

namespace {

// Far beyond any page, yet clear of int overflow when the box is grown by a margin.
constexpr double kFar = 1e9;

struct TBox {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();

    void Add(const CVector2d& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    template <class Points> void AddAll(const Points& points) {
        for (const CVector2d& p : points) Add(p);
    }
    // A NaN corner compares false and leaves the box empty.
    NRECT Rect() const {
        if (!(x0 <= x1 && y0 <= y1)) return {};
        const int left = int(std::floor(std::clamp(x0, -kFar, kFar)));
        const int top = int(std::floor(std::clamp(y0, -kFar, kFar)));
        const int right = int(std::ceil(std::clamp(x1, -kFar, kFar)));
        const int bottom = int(std::ceil(std::clamp(y1, -kFar, kFar)));
        return NRECT(left, top, std::max(right - left, 1), std::max(bottom - top, 1));
    }
};

// The mesh bends along Catmull-Rom curves, which swing past the points they pass through: the
// surface is sampled where the preview samples it, and the grid lines as the handles draw them.
void AddMesh(TBox& box, const CMangaViewFloating& f) {
    std::vector<CVector2d> line;
    CPointList curve;
    for (int row = 0; row < f.meshH; ++row) {
        line.clear();
        for (int column = 0; column < f.meshW; ++column) line.push_back(f.Mesh(column, row));
        box.AddAll(line);
        CCatmullRom::CreateStroke(line, curve);
        box.AddAll(curve);
    }
    for (int column = 0; column < f.meshW; ++column) {
        line.clear();
        for (int row = 0; row < f.meshH; ++row) line.push_back(f.Mesh(column, row));
        CCatmullRom::CreateStroke(line, curve);
        box.AddAll(curve);
    }
    TTexMapMesh mesh;
    CMangaViewDraw::GetMeshVertex(mesh, &f, 1, 1, 1.0, NRECT(), 0);
    if (mesh.empty()) return;
    CFreeTextureTransformMesh surface;
    surface.n = CMangaViewDraw::kPreviewMeshCells;
    std::vector<CPointList> grid;
    for (size_t row = 0; row + 1 < mesh.size(); ++row)
        for (size_t column = 0; column + 1 < mesh[0].size(); ++column)
            if (surface.CreateMesh(grid, mesh, int(column), int(row)))
                for (const CPointList& points : grid) box.AddAll(points);
}

} // namespace

NRECT TransformPreviewBounds(const CMangaViewFloating& f) {
    if (!f.TransformMode() || f.area.IsNull()) return {};
    TBox box;
    if (f.TypeRotZoom()) {
        std::vector<CVector2d> handles;
        f.GetTransformAnchor8(handles);
        box.AddAll(handles);
    } else if (f.TypeFree()) {
        for (int i = 0; i < 4; ++i) box.Add(f.FreeV(i));
    } else {
        AddMesh(box, f);
    }
    return box.Rect();
}

} // namespace kiln
