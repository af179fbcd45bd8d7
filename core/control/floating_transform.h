#pragma once
// The parameters of a floating transform as the tool state machine reads and changes them while
// a handle, the inside or the outside of the transformed picture is dragged: the form (rotate and
// zoom, four free corners, mesh), the lifted rectangle and each form's geometry. The view owns the
// floating pixels; it hands out a copy of these values and takes the changed copy back, so the
// controller needs no view type. Page pixels, angles in radians.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"

#include <array>
#include <vector>

namespace kiln {

struct TFloatingTransform {
    enum TType { RotZoom = 0, Free = 1, Mesh = 2 };

    int type = RotZoom;
    // The lifted rectangle.
    NRECT area;
    // Rotate and zoom: offset of the centre, turn and scales about the centre of the area.
    double ofsX = 0.0;
    double ofsY = 0.0;
    double rot = 0.0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    // Scaling keeps the centre (true) or the opposite corner or edge (false).
    bool centerFixed = true;
    // Dragging a mesh inside or outside neither moves nor turns it.
    bool meshLock = false;
    // The eight rotate-and-zoom handles stored by the press's handle test.
    std::vector<CVector2d> anchors;
    std::array<CVector2d, 4> freeV{};
    // meshW x meshH points, row by row.
    std::vector<CVector2d> mesh;
    int meshW = 0;
    int meshH = 0;

    // The untransformed centre of the area, and with the offset.
    CVector2d AreaCenter() const;
    CVector2d Center() const { return AreaCenter() + CVector2d(ofsX, ofsY); }
    // The eight rotate-and-zoom handles: corners and edge middles clockwise from the top-left.
    std::vector<CVector2d> Handles8() const;
    // Mean of the corners, of the mesh points ((0, 0) for none).
    CVector2d FreeCenter() const;
    CVector2d MeshCenter() const;
    void FreeRotate(CVector2d centre, double angle);
    void MeshRotate(CVector2d centre, double angle);
    void MeshMove(double dx, double dy);
    // The mesh point at column c, row r; false outside the grid.
    bool ValidMeshIndex(int index) const {
        return index >= 0 && index < meshW * meshH && index < int(mesh.size());
    }
};

} // namespace kiln
