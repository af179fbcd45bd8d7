// The transform parameters of the floating pixels: starting and ending a transform, the three
// forms (rotate and zoom, free four corners, mesh) and the geometry that carries one form into
// the next, with the handles the display draws.
#include "core/geometry/shape.h"
#include "core/view/angle_wrap.h"
#include "core/view/manga_view_floating.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// p turned by angle about c (clockwise on the page for a positive angle).
CVector2d Turned(const CVector2d& p, double cx, double cy, double c, double s) {
    // With y growing downwards, a quarter turn (c 0, s 1) takes the point one right of the centre
    // to one below it.
    const double x = p.x - cx, y = p.y - cy;
    return {cx + x * c - y * s, cy + x * s + y * c};
}

template <class Points> void TurnAll(Points& points, double cx, double cy, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (CVector2d& p : points) p = Turned(p, cx, cy, c, s);
}

template <class Points> CVector2d Mean(const Points& points) {
    CVector2d sum;
    size_t n = 0;
    for (const CVector2d& p : points) {
        sum += p;
        ++n;
    }
    // An empty set gives back the starting sum instead of dividing by zero.
    return n ? sum * (1.0 / double(n)) : sum;
}

double AlignOffset(double offset, bool align) {
    // Halves round upwards whatever the sign: 2.5 becomes 3 and -2.5 becomes -2.
    return align ? std::floor(offset + 0.5) : offset;
}

} // namespace

void CMangaViewFloating::BeginTransformForm(int type) {
    // The floating pixels come first, because the corners and the mesh are laid out from area, the
    // offsets, the zoom and the rotation. Type 0 stores neither and leaves transformType as it
    // finds it.
    CreateFloating(ActiveLayer(), ActiveSelect(), true, true);
    transformMode = true;
    if (type == 1) {
        transformType = 1;
        StoreTransformV();
    } else if (type == 2) {
        transformType = 2;
        StoreTransformM();
    }
}

void CMangaViewFloating::BeginTransform() {
    BeginTransformForm(0);
}

void CMangaViewFloating::BeginTransformFree() {
    BeginTransformForm(1);
}

void CMangaViewFloating::BeginTransformMesh() {
    BeginTransformForm(2);
}

bool CMangaViewFloating::TransformEnabled() const {
    return transformType != 0 || ofsX != 0.0 || ofsY != 0.0 || rot != 0.0 || zoomX != 1.0 || zoomY != 1.0 ||
           flip;
}

double CMangaViewFloating::TransformOfsX_Align() const {
    // The offset is rounded while both zooms are exactly 1 or the centre is fixed; otherwise its
    // fraction counts. The stored ofsX is not changed.
    return AlignOffset(ofsX, (zoomX == 1.0 && zoomY == 1.0) || centerFixed);
}

double CMangaViewFloating::TransformOfsY_Align() const {
    return AlignOffset(ofsY, (zoomX == 1.0 && zoomY == 1.0) || centerFixed);
}

void CMangaViewFloating::SetTransformRot(double angle) {
    rot = WrapAngleOnce(angle);
}

void CMangaViewFloating::Flip() {
    if (transformType == 0 || transformType == 1) flip = !flip;
}

// Each corner of area is zoomed about the centre moved by the unrounded offsets, then turned about
// that same centre. The order is top-left, top-right, bottom-right, bottom-left, which FreeZoom
// and StoreTransformM rely on. An area 100 wide at x 0 with zoomX 2, no offset and no turn gets
// corners at x -50 and 150.
void CMangaViewFloating::StoreTransformV() {
    const double hw = area.width * 0.5, hh = area.height * 0.5;
    const double cx = area.x + hw + ofsX, cy = area.y + hh + ofsY;
    const double c = std::cos(rot), s = std::sin(rot);
    const CVector2d corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        freeV[i] = Turned({cx + corners[i].x * zoomX, cy + corners[i].y * zoomY}, cx, cy, c, s);
}

double CMangaViewFloating::FreeZoom() const {
    const double d0 = std::hypot(double(area.width), double(area.height));
    if (d0 == 0.0) return 1.0;
    // Corners 0 and 2, and 1 and 3, are the ends of the diagonals. A 30 x 40 area has a diagonal
    // of 50, so two diagonals of 100 give a zoom of 2.
    const double z = ((freeV[0] - freeV[2]).Length() + (freeV[1] - freeV[3]).Length()) * 0.5;
    return z == 0.0 ? 1.0 : z / d0;
}

void CMangaViewFloating::FreeCenter(double* x, double* y) const {
    const CVector2d c = Mean(freeV);
    *x = c.x;
    *y = c.y;
}

void CMangaViewFloating::FreeRotate(double cx, double cy, double angle) {
    TurnAll(freeV, cx, cy, angle);
}

void CMangaViewFloating::MeshResize(int w, int h) {
    meshW = std::max(w, 1);
    meshH = std::max(h, 1);
    mesh.assign(size_t(meshW) * size_t(meshH), CVector2d());
    transformType = 2;
    StoreTransformM();
}

// Overwrites freeV as well. The mesh must already hold meshW x meshH points, since only MeshResize
// sizes it here.
void CMangaViewFloating::StoreTransformM() {
    StoreTransformV();
    const int w = meshW, h = meshH;
    auto lerp = [](const CVector2d& a, const CVector2d& b, double t) { return a + (b - a) * t; };
    Mesh(0, 0) = freeV[0];
    Mesh(w - 1, 0) = freeV[1];
    Mesh(0, h - 1) = freeV[3];
    Mesh(w - 1, h - 1) = freeV[2];
    // Runs only when w is 3 or more, so w - 1 is never zero in the division.
    for (int c = 1; c <= w - 2; ++c) {
        const double t = double(c) / (w - 1);
        Mesh(c, 0) = lerp(freeV[0], freeV[1], t);
        Mesh(c, h - 1) = lerp(freeV[3], freeV[2], t);
    }
    for (int r = 1; r <= h - 2; ++r) {
        const double t = double(r) / (h - 1);
        Mesh(0, r) = lerp(freeV[0], freeV[3], t);
        Mesh(w - 1, r) = lerp(freeV[1], freeV[2], t);
    }
    // Inner points lie between the two ends of their row, so the left and right columns must be
    // filled before this.
    for (int r = 1; r <= h - 2; ++r)
        for (int c = 1; c <= w - 2; ++c) Mesh(c, r) = lerp(Mesh(0, r), Mesh(w - 1, r), double(c) / (w - 1));
}

CVector2d& CMangaViewFloating::Mesh(int column, int row) {
    // An index outside the mesh gives the nearest edge point: in a 4 x 3 mesh, column 5 of row 1
    // is taken as column 3, entry 7.
    column = std::clamp(column, 0, meshW - 1);
    row = std::clamp(row, 0, meshH - 1);
    return mesh[size_t(row) * size_t(meshW) + size_t(column)];
}

const CVector2d& CMangaViewFloating::Mesh(int column, int row) const {
    return const_cast<CMangaViewFloating*>(this)->Mesh(column, row);
}

void CMangaViewFloating::MeshMove(double dx, double dy) {
    for (CVector2d& p : mesh) p += CVector2d(dx, dy);
}

void CMangaViewFloating::MeshCenter(double* x, double* y) const {
    const CVector2d c = Mean(mesh);
    *x = c.x;
    *y = c.y;
}

void CMangaViewFloating::MeshRotate(double cx, double cy, double angle) {
    TurnAll(mesh, cx, cy, angle);
}

void CMangaViewFloating::MeshInteger() {
    for (CVector2d& p : mesh) p = {std::trunc(p.x), std::trunc(p.y)};
}

void CMangaViewFloating::MoveOffset(double dx, double dy) {
    // The corners and the mesh move together, whichever form is in use; ofsX and ofsY stay as they
    // are.
    for (CVector2d& p : freeV) p += CVector2d(dx, dy);
    MeshMove(dx, dy);
}

void CMangaViewFloating::GetTransformAnchor8(std::vector<CVector2d>& out) const {
    CShape shape;
    shape.Rect8(area.x + area.width * 0.5 + TransformOfsX_Align(),
                area.y + area.height * 0.5 + TransformOfsY_Align(), area.width * zoomX, area.height * zoomY,
                rot);
    out = shape.vertex;
}

void CMangaViewFloating::GetTransformAnchor4(std::vector<CVector2d>& out) const {
    out.assign(std::begin(freeV), std::end(freeV));
}

} // namespace kiln
