// The tiles drawn from bands, outlines and lattices. Their shapes are filled with the non-zero
// rule, since bands and mitred polylines overlap themselves.
#include "core/filters/wagara.h"
#include "core/filters/wagara_draw.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

using Point = CVector2<double>;
using Points = CWagara::Points;

// Draws the outlines of one tile in fg with one set of anti-alias switches.
class CLinePen {
public:
    CLinePen(CImage32& image, TBpp32 fg, bool rowBlend, bool subRows)
        : image_(image), fg_(fg), info_(wagara::PolygonInfo(rowBlend, subRows)) {}

    void Fill(const Points& outline) { FillPolygonNZ(&image_, outline, fg_, 255, &info_); }
    // A polyline of full width w, mitred joints.
    void Polyline(const Points& points, double w) {
        shape_.NLine(points, w);
        Fill(shape_.vertex);
    }
    // A band of full width w along a closed polygon whose last point repeats the first.
    void Band(const Points& points, double w) {
        shape_.NFrame(points, w);
        Fill(shape_.vertex);
    }
    // A segment of half-width h.
    void Bar(Point a, Point b, double h) {
        shape_.NLine(a.x, a.y, h, b.x, b.y, h);
        Fill(shape_.vertex);
    }

private:
    CImage32& image_;
    TBpp32 fg_;
    CPolygonInfo info_;
    CShape shape_;
};

Point Rotate(Point p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

int RoundedSize(double v) {
    return std::max(1, int(std::lround(v)));
}

} // namespace

void CWagara::HishiSeigaiha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    wagara::BeginTile(image, 2 * s, s, bg);
    CLinePen pen(image, fg, aa, aa);
    const double S = s, w = S / 15;
    pen.Band({{S, 0}, {2 * S, S / 2}, {S, S}, {0, S / 2}, {S, 0}}, w);
    // Two nested V shapes below the rhombus, parallel to its lower edges.
    pen.Polyline({{-S / 2, S / 2}, {S, 5 * S / 4}}, w);
    pen.Polyline({{-S / 2, 3 * S / 4}, {S, 3 * S / 2}}, w);
    pen.Polyline({{5 * S / 2, S / 2}, {S, 5 * S / 4}}, w);
    pen.Polyline({{5 * S / 2, 3 * S / 4}, {S, 3 * S / 2}}, w);
    // Three nested chevrons inside the rhombus, parallel to its upper edges.
    pen.Polyline({{S / 4, 5 * S / 8}, {S, S / 4}, {7 * S / 4, 5 * S / 8}}, w);
    pen.Polyline({{S / 2, 3 * S / 4}, {S, S / 2}, {3 * S / 2, 3 * S / 4}}, w);
    pen.Polyline({{3 * S / 4, 7 * S / 8}, {S, 3 * S / 4}, {5 * S / 4, 7 * S / 8}}, w);
    // The neighbouring rhombi's chevrons reaching into the upper corners.
    for (int i = 1; i <= 3; ++i) {
        pen.Polyline({{i * S / 4, S / 2 - i * S / 8}, {i * S / 4 - 2 * S, -S / 2 - i * S / 8}}, w);
        pen.Polyline({{S + i * S / 4, i * S / 8}, {3 * S + i * S / 4, i * S / 8 - S}}, w);
    }
}

void CWagara::SetKikkou(Points& points, double cx, double cy, double a, double b, double w) {
    const Points hexagon = {{cx - a, cy - b}, {cx, cy - 2 * b}, {cx + a, cy - b}, {cx + a, cy + b},
                            {cx, cy + 2 * b}, {cx - a, cy + b}, {cx - a, cy - b}};
    CShape band;
    band.NFrame(hexagon, w);
    points = std::move(band.vertex);
}

void CWagara::Kikkou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int a = int(s * std::sqrt(3.0));
    const int w = 2 * a, h = 6 * s;
    wagara::BeginTile(image, w, h, bg);
    CLinePen pen(image, fg, false, aa);
    const int t = int(0.2 * s), a2 = int(0.7 * a), b2 = int(0.7 * s);
    const double cx = w / 2.0, cy = h / 2.0;
    Points band;
    SetKikkou(band, cx, cy, a, s, 3 * t);
    pen.Fill(band);
    SetKikkou(band, cx, cy, a2, b2, t);
    pen.Fill(band);
    // The neighbouring cells' inner hexagons at the corners.
    for (const int y : {0, h})
        for (const int x : {0, w}) {
            SetKikkou(band, x, y, a2, b2, t);
            pen.Fill(band);
        }
    // The walls above and below the cell that separate the corner cells.
    pen.Polyline({{cx, double(s)}, {cx, double(-s)}}, 3 * t);
    pen.Polyline({{cx, 5.0 * s}, {cx, 7.0 * s}}, 3 * t);
}

void CWagara::Asanoha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int w = int(2 * s * std::sqrt(3.0)), h = 2 * s;
    wagara::BeginTile(image, w, h, bg);
    CLinePen pen(image, fg, false, aa);
    const double S = s, W = w, H = h, half = S / 30;
    const double k = S * (1 / std::sqrt(3.0)) * 0.5;
    pen.Bar({W / 2, 0}, {W / 2, 3 * S}, half);
    pen.Bar({0, 0}, {0, 3 * S}, half);
    pen.Bar({W, 0}, {W, 3 * S}, half);
    pen.Bar({0, 0}, {W, H}, half);
    pen.Bar({0, H}, {W, 0}, half);
    // Four kites from the centre, each closed back at the centre.
    const Point c{W / 2, S};
    pen.Band({c, {W / 4 - k, S}, {0, 0}, {W / 4 + k, 0}, c}, S / 15);
    pen.Band({c, {3 * W / 4 + k, S}, {W, 0}, {3 * W / 4 - k, 0}, c}, S / 15);
    pen.Band({c, {W / 4 - k, S}, {0, 2 * S}, {W / 4 + k, 2 * S}, c}, S / 15);
    pen.Band({c, {3 * W / 4 + k, S}, {W, 2 * S}, {3 * W / 4 - k, 2 * S}, c}, S / 15);
}

void CWagara::Tatewaku(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int h = int(2.5 * s);
    wagara::BeginTile(image, s, h, bg);
    const double S = s, half = S / 16;
    for (int y = 0; y < h; ++y) {
        // The bands come closest at the tile's top and bottom rows, farthest at its middle.
        const double t = std::cos(2 * std::numbers::pi * y / h) * S / 7;
        for (const double c : {S / 4 + t, 3 * S / 4 - t}) {
            if (aa)
                image.DrawXLineAA(c - half, c + half, y, fg, 255);
            else
                image.DrawXLine(int(c - half), int(c + half), y, fg, 255);
        }
    }
}

void CWagara::Higaki(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int w = int(2.1 * s), h = s;
    wagara::BeginTile(image, w, h, bg);
    CLinePen pen(image, fg, false, aa);
    const double W = w, H = h, half = s / 24.0;
    pen.Bar({W / 2, H}, {W, 0}, half);
    pen.Bar({W / 2, H}, {0, 0}, half);
    pen.Bar({3 * W / 4, H / 2}, {W / 4, -H / 2}, half);
    pen.Bar({W / 4, H / 2}, {-W / 4, 3 * H / 2}, half);
    pen.Bar({W / 2, 2 * H}, {3 * W / 2, 0}, half);
}

void CWagara::SayagataUnit(double d, Point& e0, Point& e1, Point& e2, Point& e3) {
    e0 = Rotate({0, -d}, 60);
    e1 = Rotate(e0, 60);
    e2 = Rotate(e1, 120);
    e3 = Rotate(e2, 60);
}

void CWagara::GetSayagata(double d, Point& point, int i, int k) {
    Point e[4];
    SayagataUnit(d, e[0], e[1], e[2], e[3]);
    point += e[i & 3] * double(k);
}

void CWagara::PushSayagata(double d, Points& points, Point& point, int i, int k) {
    GetSayagata(d, point, i, k);
    points.push_back(point);
}

void CWagara::DrawSayagata(double d, CImage32& image, double x, double y, TBpp32 fg, bool aa) {
    // (step, count) moves around the outline of one key, from its first vertex.
    static constexpr int kMoves[27][2] = {{1, 7}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {0, 1}, {3, 1},
                                          {2, 7}, {1, 1}, {0, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1},
                                          {3, 7}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {2, 1}, {1, 1},
                                          {0, 7}, {3, 1}, {2, 1}, {3, 1}, {0, 1}, {3, 1}};
    Point point{x, y};
    Points outline{point};
    for (const auto& move : kMoves) PushSayagata(d, outline, point, move[0], move[1]);
    CLinePen(image, fg, false, aa).Fill(outline);
}

void CWagara::Sayagata(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const double d = s / 4.0;
    Point e0, e1, e2, e3;
    SayagataUnit(d, e0, e1, e2, e3);
    wagara::BeginTile(image, RoundedSize(10 * e0.x), RoundedSize(20 * e1.y), bg);
    // Every copy of the motif that reaches into the tile.
    const Point p = e1 * 5.0 + e0 * 5.0;
    const Point origins[] = {{0, 0},
                             e0 * 10.0,
                             p,
                             p + e0 * 10.0,
                             p + e0 * 10.0 + e2 * 20.0,
                             e1 * 10.0 + e0 * 10.0,
                             e1 * 10.0 + e0 * 10.0 + e2 * 10.0};
    for (const Point& o : origins) DrawSayagata(d, image, o.x, o.y, fg, aa);
}

} // namespace kiln
