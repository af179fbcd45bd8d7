/*
 * Collects polygon corners and edges up to a fixed limit and interpolates x, u and v where a
 * horizontal line crosses an edge. Edges only point to their vertices, which must outlive them.
 */
#include "core/image/texmap_records.h"

namespace kiln {

bool CTexMapVertex::Add(double x, double y, double u, double v) {
    if (count >= kMax) return false;
    vertices[count++] = TTexMapVertex{x, y, u, v};
    return true;
}

bool CTexMapSide::Add(const TTexMapVertex* a, const TTexMapVertex* b) {
    if (count >= kMax) return false;
    edges[count++] = Edge{a, b};
    return true;
}

bool CTexMapSide::Intersection(int i, double y, double* x, double* u, double* v) const {
    // The offset keeps a line at y = 10.5 off a vertex at 10.5, which both its edges would report.
    return Intersection2(i, y + 0.00123456789, x, u, v);
}

bool CTexMapSide::Intersection2(int i, double y, double* x, double* u, double* v) const {
    const TTexMapVertex& p = *edges[i].start;
    const TTexMapVertex& q = *edges[i].end;
    if (p.y == q.y) return false;
    if (!((p.y >= y && q.y <= y) || (p.y <= y && q.y >= y))) return false;
    const TTexMapVertex* hit = y == p.y ? &p : y == q.y ? &q : nullptr;
    if (hit) {
        *x = hit->x, *u = hit->u, *v = hit->v;
        return true;
    }
    // Interpolating from the smaller y gives the same crossing whichever way the edge runs, so
    // neighbouring cells agree on it.
    const TTexMapVertex& r = p.y < q.y ? p : q;
    const TTexMapVertex& s = p.y < q.y ? q : p;
    const double f = (y - r.y) / (s.y - r.y);
    *x = r.x + (s.x - r.x) * f;
    *u = r.u + (s.u - r.u) * f;
    *v = r.v + (s.v - r.v) * f;
    return true;
}

} // namespace kiln
