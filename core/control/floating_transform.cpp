/*
 * Computes the centres, handles and turns of a floating transform from its plain values.
 * FreeCenter and MeshCenter share one averaging helper, and a turn takes its centre from the
 * caller.
 */
#include "core/control/floating_transform.h"

#include "core/geometry/point_list.h"
#include "core/geometry/shape.h"

namespace kiln {

namespace {

template <class Points> CVector2d Mean(const Points& points) {
    CVector2d sum;
    size_t n = 0;
    for (const CVector2d& p : points) {
        sum += p;
        ++n;
    }
    // Without points the sum is still (0, 0), and returning it avoids dividing by zero.
    return n ? sum * (1.0 / double(n)) : sum;
}

} // namespace

CVector2d TFloatingTransform::AreaCenter() const {
    return {area.x + area.width * 0.5, area.y + area.height * 0.5};
}

std::vector<CVector2d> TFloatingTransform::Handles8() const {
    CShape shape;
    const CVector2d c = Center();
    // Scales apply about the moved centre: a width of 100 at zoomX 1.5 gives handles 150 apart.
    shape.Rect8(c.x, c.y, area.width * zoomX, area.height * zoomY, rot);
    return shape.vertex;
}

CVector2d TFloatingTransform::FreeCenter() const {
    return Mean(freeV);
}

CVector2d TFloatingTransform::MeshCenter() const {
    return Mean(mesh);
}

void TFloatingTransform::FreeRotate(CVector2d centre, double angle) {
    Rotate(freeV, centre.x, centre.y, angle);
}

void TFloatingTransform::MeshRotate(CVector2d centre, double angle) {
    Rotate(mesh, centre.x, centre.y, angle);
}

void TFloatingTransform::MeshMove(double dx, double dy) {
    for (CVector2d& p : mesh) p += CVector2d(dx, dy);
}

} // namespace kiln
