// The "bs_" functions that draw: single pixels, rectangles, discs and ellipses at once, and the
// polygon and Bezier path a script builds over several calls and fills with "bs_fill".
#include "core/brush/brush_script_args.h"
#include "core/brush/brush_script_library.h"
#include "core/brush/script_sandbox.h"
#include "core/geometry/shape.h"

#include <cmath>
#include <vector>

namespace kiln {

using namespace script_args;

namespace {

// The numbers in these texts repeat the caps tested in the code, so a changed cap needs its text
// changed too. Being literals, they stay valid after the guarded body that returned them has
// ended.
constexpr const char* kPolygonFull = "bs_polygon: the polygon holds 65536 vertices; fill or clear it first";
constexpr const char* kPathFull = "the Bezier path holds 4096 segments; fill or clear it first";
constexpr const char* kPathTooFine = "bs_fill: the Bezier path flattens to more than 65536 vertices";

// The polygon belongs to the running brush and lasts from one script call to the next, until
// bs_fill or bs_polygon_clear empties it.
std::vector<CVector2<double>>& Polygon(lua_State* L) {
    return Brush(L).Prog().polygon;
}

CBezierPath& Bezier(lua_State* L) {
    return Brush(L).Prog().bezier;
}

// The box of the points added to it.
struct TRegion {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;

    // The first point sets all four edges, otherwise the initial zeros would pull the box towards
    // the origin. Adding 5, 5 and then 2, 9 gives x from 2 to 5 and y from 5 to 9.
    void Add(double x, double y) {
        x0 = any ? std::min(x0, x) : x, x1 = any ? std::max(x1, x) : x;
        y0 = any ? std::min(y0, y) : y, y1 = any ? std::max(y1, y) : y;
        any = true;
    }
};

// Pushes x, y, w, h of the box of the points, or 0, 0, -1, -1 without points.
template <class Points> int PushRegion(lua_State* L, const Points& points) {
    // points is a function that receives the adder and feeds it, which lets the polygon and the
    // path share this code. Points 10, 20 and 30, 25 push 10, 20, 20, 5; a single point has size
    // 0, so -1 is left to mean that there was none.
    TRegion r;
    points([&](double x, double y) { r.Add(x, y); });
    return r.any ? Push(L, {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}) : Push(L, {0.0, 0.0, -1.0, -1.0});
}

// Calls f(x, y) for every end and control point of the path's segments.
template <class F> void ForEachPathPoint(const CBezierPath& path, F f) {
    // The x and y curves of a segment are stored apart under the same index.
    for (int i = 0; i < path.Count(); ++i) {
        const CBezier &x = path.X()[size_t(i)], &y = path.Y()[size_t(i)];
        f(x.p0, y.p0), f(x.c1, y.c1), f(x.c2, y.c2), f(x.p3, y.p3);
    }
}

// Appends a segment to the path under construction, within the cap.
template <class Add> int AddSegment(lua_State* L, Add add) {
    // The cap is raised as an error before the guard is entered, while no object that needs a
    // destructor exists here. Inside, a failed allocation in add becomes a Lua error.
    CBezierPath& path = Bezier(L);
    if (path.Count() >= kScriptMaxBezierSegments) return luaL_error(L, "%s", kPathFull);
    return Guarded(L, [&]() -> const char* {
        add(path);
        return nullptr;
    });
}

// Charges the script's budget with the layer pixels a shape within the box may fill; raises the
// stop once the budget is spent, before anything is drawn.
void ChargeFill(lua_State* L, CMangaBrush& brush, double x0, double y0, double x1, double y1) {
    // May leave the calling function by a Lua error, so callers must use it before they create a
    // vector, shape or anything else that needs its destructor run.
    ChargeScriptWork(L, brush.ProgArea(x0, y0, x1, y1));
}

// The vertices the path will flatten into, for the cap.
size_t FlatVertices(CBezierPath& path) {
    // Each segment adds its subdivisions to one starting vertex: segments of 8 and 4 give 1 + 8 +
    // 4 = 13.
    size_t n = 1;
    for (int i = 0; i < path.Count(); ++i) n += size_t(path.SubdivNum(i));
    return n;
}

} // namespace

int bs_pixel_get(lua_State* L) {
    const TBpp32 c = Brush(L).ProgPixelGet(Int(L, 2, 0), Int(L, 2, 1));
    return PushInts(L, {c.r, c.g, c.b, c.a});
}

int bs_pixel_get_alpha(lua_State* L) {
    lua_pushinteger(L, Brush(L).ProgPixelGetAlpha(Int(L, 2, 0), Int(L, 2, 1)));
    return 1;
}

int bs_pixel_set(lua_State* L) {
    Brush(L).ProgPixelSet(Int(L, 6, 0), Int(L, 6, 1), Int(L, 6, 2), Int(L, 6, 3), Int(L, 6, 4), Int(L, 6, 5));
    return 0;
}

int bs_rect(lua_State* L) {
    CMangaBrush& brush = Brush(L);
    const int x = TruncToInt(Coord(L, 8, 0)), y = TruncToInt(Coord(L, 8, 1));
    const int w = TruncToInt(Coord(L, 8, 2)), h = TruncToInt(Coord(L, 8, 3));
    const TBpp32 color = Color(L, 8, 4);
    const uint8_t alpha = Byte(L, 8, 7);
    // The far corner is summed in double, so position plus size cannot overflow an int.
    ChargeFill(L, brush, x, y, double(x) + w, double(y) + h);
    return Guarded(L, [&]() -> const char* {
        brush.ProgRect(x, y, w, h, color, alpha);
        return nullptr;
    });
}

// x and y are the centre, w and h full diameters.
int bs_ellipse(lua_State* L) {
    CMangaBrush& brush = Brush(L);
    const double x = Coord(L, 9, 0), y = Coord(L, 9, 1), w = Coord(L, 9, 2), h = Coord(L, 9, 3);
    const double angle = Number(L, 9, 4);
    const TBpp32 color = Color(L, 9, 5);
    const uint8_t alpha = Byte(L, 9, 8);
    // A turned ellipse stays within the circle of its larger diameter.
    const double reach = std::max(std::fabs(w), std::fabs(h)) / 2 + 1;
    // With w 40 and h 10 reach is 21, so a box of 42 by 42 is charged whatever the angle.
    ChargeFill(L, brush, x - reach, y - reach, x + reach, y + reach);
    return Guarded(L, [&]() -> const char* {
        // With equal diameters the angle makes no difference, so the circle routine serves, taking
        // half of w as the radius. Larger discs and true ellipses are filled as polygons.
        if (w == h && w <= 2000.0) {
            brush.ProgCircle(x, y, w / 2, color, alpha, true, 1.0);
        } else {
            CShape shape;
            shape.Ellipse(x, y, w, h, angle);
            brush.ProgPolygon(shape.vertex, color, alpha);
        }
        return nullptr;
    });
}

int bs_air(lua_State* L) {
    CMangaBrush& brush = Brush(L);
    const double x = Coord(L, 8, 0), y = Coord(L, 8, 1), w = Coord(L, 8, 2), fade = Number(L, 8, 3);
    const TBpp32 color = Color(L, 8, 4);
    const uint8_t alpha = Byte(L, 8, 7);
    const double reach = std::fabs(w) / 2 + 1;
    ChargeFill(L, brush, x - reach, y - reach, x + reach, y + reach);
    return Guarded(L, [&]() -> const char* {
        // The same routine as for round discs, but with the script's fade in place of 1.0 and the
        // flag off.
        brush.ProgCircle(x, y, w / 2, color, alpha, false, fade);
        return nullptr;
    });
}

// The cap is tested before the vertex is added, so the polygon never grows past it. Running out of
// memory in push_back reaches the script as a Lua error.
int bs_polygon(lua_State* L) {
    std::vector<CVector2<double>>& polygon = Polygon(L);
    if (polygon.size() >= kScriptMaxVertices) return luaL_error(L, "%s", kPolygonFull);
    const CVector2<double> p{Coord(L, 2, 0), Coord(L, 2, 1)};
    return Guarded(L, [&]() -> const char* {
        polygon.push_back(p);
        return nullptr;
    });
}

int bs_polygon_move(lua_State* L) {
    const double dx = Number(L, 2, 0), dy = Number(L, 2, 1);
    for (CVector2<double>& p : Polygon(L)) p.x += dx, p.y += dy;
    return 0;
}

// Moves the mean of the vertices to the origin, which need not be the middle of their box: x
// values 0, 0, 30 have the mean 10 and become -10, -10, 20.
int bs_polygon_move_center(lua_State* L) {
    std::vector<CVector2<double>>& polygon = Polygon(L);
    if (polygon.empty()) return 0;
    double sx = 0, sy = 0;
    for (const CVector2<double>& p : polygon) sx += p.x, sy += p.y;
    const double n = double(polygon.size());
    for (CVector2<double>& p : polygon) p.x -= sx / n, p.y -= sy / n;
    return 0;
}

int bs_polygon_rotate(lua_State* L) {
    const double a = Number(L, 1, 0), c = std::cos(a), s = std::sin(a);
    // Both coordinates are computed from the old point before it is replaced; assigned one after
    // the other, y would use the new x. The turn is about the origin, so a script centres the
    // polygon first to turn it in place.
    for (CVector2<double>& p : Polygon(L)) p = {p.x * c - p.y * s, p.x * s + p.y * c};
    return 0;
}

// Scales about the origin, so a polygon away from it moves as well; a negative factor mirrors it.
int bs_polygon_mul(lua_State* L) {
    const double sx = Number(L, 2, 0), sy = Number(L, 2, 1);
    for (CVector2<double>& p : Polygon(L)) p.x *= sx, p.y *= sy;
    return 0;
}

int bs_polygon_region(lua_State* L) {
    const std::vector<CVector2<double>>& polygon = Polygon(L);
    return PushRegion(L, [&](auto add) {
        for (const CVector2<double>& p : polygon) add(p.x, p.y);
    });
}

int bs_polygon_clear(lua_State* L) {
    Polygon(L).clear();
    return 0;
}

// Drops any path still under construction before setting the new start point.
int bs_bezier_begin(lua_State* L) {
    CBezierPath& path = Bezier(L);
    path.Clear();
    path.SetM(Coord(L, 2, 0), Coord(L, 2, 1));
    return 0;
}

int bs_bezier_m(lua_State* L) {
    const double x = Coord(L, 2, 0), y = Coord(L, 2, 1);
    return AddSegment(L, [&](CBezierPath& path) { path.AddM(x, y); });
}

int bs_bezier_c(lua_State* L) {
    double v[6];
    // Arguments count from the end of the list: if a script passes only four, v[0] and v[1] become
    // 0 and the four fill v[2] to v[5].
    for (int i = 0; i < 6; ++i) v[i] = Coord(L, 6, i);
    return AddSegment(L, [&](CBezierPath& path) { path.AddC(v[0], v[1], v[2], v[3], v[4], v[5]); });
}

int bs_bezier_v(lua_State* L) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = Coord(L, 4, i);
    return AddSegment(L, [&](CBezierPath& path) { path.AddV(v[0], v[1], v[2], v[3]); });
}

int bs_bezier_y(lua_State* L) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = Coord(L, 4, i);
    return AddSegment(L, [&](CBezierPath& path) { path.AddY(v[0], v[1], v[2], v[3]); });
}

int bs_bezier_l(lua_State* L) {
    const double x = Coord(L, 2, 0), y = Coord(L, 2, 1);
    return AddSegment(L, [&](CBezierPath& path) { path.AddL(x, y); });
}

int bs_bezier_move(lua_State* L) {
    Bezier(L).Move(Number(L, 2, 0), Number(L, 2, 1));
    return 0;
}

int bs_bezier_move_center(lua_State* L) {
    Bezier(L).MoveCenter();
    return 0;
}

int bs_bezier_rotate(lua_State* L) {
    Bezier(L).Rotate(Number(L, 1, 0));
    return 0;
}

int bs_bezier_mul(lua_State* L) {
    Bezier(L).Mul(Number(L, 2, 0), Number(L, 2, 1));
    return 0;
}

// Control points count too, so the region can be larger than the curve that is drawn.
int bs_bezier_region(lua_State* L) {
    const CBezierPath& path = Bezier(L);
    return PushRegion(L, [&](auto add) { ForEachPathPoint(path, add); });
}

int bs_bezier_clear(lua_State* L) {
    Bezier(L).Clear();
    return 0;
}

// Fills the polygon first and the path second, and empties both. If the budget stop is raised, it
// comes before either is touched, so both are kept.
int bs_fill(lua_State* L) {
    CMangaBrush& brush = Brush(L);
    const TBpp32 color = Color(L, 4, 0);
    const uint8_t alpha = Byte(L, 4, 3);
    std::vector<CVector2<double>>& polygon = brush.Prog().polygon;
    CBezierPath& path = brush.Prog().bezier;
    // A path stays within the box of its control points.
    TRegion box;
    // One box covers both shapes, so the gap between them is charged too: a polygon with x 0..10
    // and a path with x 90..100 are charged for 0..101.
    for (const CVector2<double>& p : polygon) box.Add(p.x, p.y);
    ForEachPathPoint(path, [&](double x, double y) { box.Add(x, y); });
    if (box.any) ChargeFill(L, brush, box.x0, box.y0, box.x1 + 1, box.y1 + 1);
    return Guarded(L, [&]() -> const char* {
        if (!polygon.empty()) {
            brush.ProgPolygon(polygon, color, alpha);
            polygon.clear();
        }
        // The error is held back until the end so that the path is cleared in that case as well. A
        // polygon filled just before stays drawn.
        const char* error = nullptr;
        if (path.Count() > 0) {
            // Set before the vertices are counted, so that the count and the export work under the
            // same quality.
            path.SetSubdivQuality(1);
            // Counted before the export, so a path over the cap never has its vertices built.
            if (FlatVertices(path) > kScriptMaxVertices) {
                error = kPathTooFine;
            } else if (path.ManyParts()) {
                // All contours go to one fill call together instead of being filled one by one.
                std::vector<CPointList> contours;
                path.ExportVertex(contours);
                brush.ProgPolygons(contours, color, alpha);
            } else {
                CPointList points;
                path.ExportVertex(points);
                brush.ProgPolygon(points, color, alpha);
            }
        }
        path.Clear();
        return error;
    });
}

} // namespace kiln
