/*
 * Collects the marks of the active brush ruler as lists of lines and boxes, and draws nothing
 * itself. BrushSnapMarks picks one helper by the ruler state, and each helper appends to the same
 * TSnapMarks. Points kept in page pixels go through TMapper into image pixels, while line spacing,
 * cross arms and box sides are already image pixels and so do not grow with the scale. Vanish is
 * the one helper that takes the ruler state writable, so asking for the marks can change it.
 */
#include "core/view/snap_ruler_marks.h"

#include "core/base/numeric.h"
#include "core/control/manga_align.h"
#include "core/geometry/line.h"
#include "core/image/opaque_colours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kParallelSpacing = 50;
constexpr int kLattice = 100;
constexpr int kRays = 32;

struct TMapper {
    const TSnapPlacement& place;
    double X(double px) const { return place.originX + place.scale * px; }
    double Y(double py) const { return place.originY + place.scale * py; }
};

void Parallel(TSnapMarks& marks, const CMangaAlign& align, const TSnapPlacement& place, const TMapper& map,
              uint8_t opacity, bool setting) {
    // The middle line passes through the page point under the window centre, so the set stays
    // centred on the window however the page is scrolled.
    const double cx = map.X(place.centreX), cy = map.Y(place.centreY);
    const int length = TruncToInt(place.zoom * 2 * (place.pageWidth + place.pageHeight));
    const double dx = length * std::cos(align.angle), dy = length * std::sin(align.angle);
    // Lines nearer the horizontal are stepped down the window, the others across it, so the steps
    // never run along the lines. The 50 pixels are measured on that axis: at 30 degrees the lines
    // themselves lie about 43 apart. A client height of 620 gives n = 12, hence 24 lines shifted
    // from -600 to 550.
    const bool flat = std::fabs(dx) > std::fabs(dy);
    const int n = (flat ? place.clientHeight : place.clientWidth) / kParallelSpacing;
    for (int j = -n; j < n; ++j) {
        const double shift = double(kParallelSpacing) * j;
        const double sx = flat ? 0 : shift, sy = flat ? shift : 0;
        marks.lines.push_back({cx + dx + sx, cy + dy + sy, cx - dx + sx, cy - dy + sy, opacity});
    }
    if (setting)
        marks.boxes.push_back(
            {TruncToInt(map.X(align.paraX)) - 3, TruncToInt(map.Y(align.paraY)) - 3, 6, kRed, opacity});
}

void Lattice(TSnapMarks& marks, const TSnapPlacement& place) {
    // The remainder ties the lattice to the intermediate image instead of the page. With
    // tempShiftX = 230, o is -30 and the vertical lines fall at -130, -30, 70 and so on, which are
    // multiples of 100 once the shift is added back.
    const int o = -(place.tempShiftX % kLattice), n = -(place.tempShiftY % kLattice);
    const int w = place.imageWidth, h = place.imageHeight;
    for (int k = 0; k <= h / kLattice + 2; ++k) {
        const double y = n - kLattice + kLattice * k;
        marks.lines.push_back({double(o), y, double(w + kLattice + o), y, 64});
    }
    for (int k = 0; k <= w / kLattice + 2; ++k) {
        const double x = o - kLattice + kLattice * k;
        marks.lines.push_back({x, double(n), x, double(h + kLattice + n), 64});
    }
}

// Two construction lines are given by four points, and vanishCount says how many are placed. Up to
// three, the unfinished construction is shown; with four, the crossing is worked out and rays are
// drawn from it.
void Vanish(TSnapMarks& marks, CMangaAlign& align, const TMapper& map) {
    const int c = std::clamp(align.vanishCount, 0, 4);
    const auto at = [&](int i) {
        const CVector2<double>& p = align.vanishPoints[size_t(i)];
        return CVector2<double>(map.X(p.x), map.Y(p.y));
    };
    if (c <= 3) {
        const CVector2<double> pointer(map.X(align.pointerX), map.Y(align.pointerY));
        if (align.setting && (c == 0 || c == 2)) AppendCross(marks, pointer.x, pointer.y, kSnapCrossArm, 196);
        // An odd count means a line has its first end only, so it is stretched to the pointer.
        if (c == 1 || c == 3) {
            const CVector2<double> last = at(c - 1);
            marks.lines.push_back({pointer.x, pointer.y, last.x, last.y, 196});
        }
        if (c > 1) {
            const CVector2<double> a = at(0), b = at(1);
            marks.lines.push_back({a.x, a.y, b.x, b.y, 196});
        }
        return;
    }
    const auto& p = align.vanishPoints;
    CVector2<double> v;
    // A crossing that is not finite counts as none. The reset then leaves this repaint without
    // marks from this ruler.
    if (!CLine(p[0], p[1]).GetCrossPoint(CLine(p[2], p[3]), v) || !std::isfinite(v.x) ||
        !std::isfinite(v.y)) {
        align.InitVanish();
        return;
    }
    // The state keeps whole page pixels, but the rays below start from the unrounded crossing.
    align.vanishX = TruncToInt(std::round(v.x));
    align.vanishY = TruncToInt(std::round(v.y));
    // d1 and d2 lead from the crossing to the middles of the two construction lines, and d is
    // their mean, the direction of the central ray.
    const CVector2<double> d1((p[0].x - v.x + p[1].x - v.x) / 2, (p[0].y - v.y + p[1].y - v.y) / 2);
    const CVector2<double> d2((p[2].x - v.x + p[3].x - v.x) / 2, (p[2].y - v.y + p[3].y - v.y) / 2);
    const CVector2<double> d((d1.x + d2.x) / 2, (d1.y + d2.y) / 2);
    // Half the angle from d to d1, so the ray at i = 2 runs along the first construction line.
    // With d at 10 degrees and d1 at 40, half is 15 and the rays go from -50 to 70 in steps of 15;
    // those at -20 and 40 are the stronger ones.
    const double half = (std::atan2(d1.y, d1.x) - std::atan2(d.y, d.x)) / 2;
    for (int i = -4; i <= 4; ++i) {
        const double t = i * half, c0 = std::cos(t), s0 = std::sin(t);
        const double ex = v.x + 10 * (c0 * d.x - s0 * d.y), ey = v.y + 10 * (s0 * d.x + c0 * d.y);
        marks.lines.push_back(
            {map.X(v.x), map.Y(v.y), map.X(ex), map.Y(ey), uint8_t(std::abs(i) == 2 ? 128 : 64)});
    }
}

void Radial(TSnapMarks& marks, const CMangaAlign& align, const TSnapPlacement& place, const TMapper& map,
            uint8_t opacity) {
    const double cx = map.X(align.centerX), cy = map.Y(align.centerY);
    const int length = TruncToInt(place.zoom * 2 * (place.pageWidth + place.pageHeight));
    for (int k = 0; k < kRays; ++k) {
        const double t = kTwoPi * k / kRays, c = std::cos(t), s = std::sin(t);
        // Rays start 25 pixels out, which keeps them clear of the small cross at the centre.
        marks.lines.push_back({cx + 25 * c, cy + 25 * s, cx + length * c, cy + length * s, opacity});
    }
    AppendCross(marks, cx, cy, 5, opacity);
}

void Concentric(TSnapMarks& marks, const CMangaAlign& align, const TSnapPlacement& place, const TMapper& map,
                uint8_t opacity) {
    const double cx = map.X(align.centerX), cy = map.Y(align.centerY);
    const TConcentricRings rings = ConcentricRings(place.pageWidth, place.pageHeight);
    for (int i = 0; i < rings.count; ++i) {
        const double r = i * rings.step * place.zoom;
        const double around = kTwoPi * r;
        // Short rings get a dash about every 10 pixels, each 8 long; from a circumference of 768
        // on, 48 dashes of 14 pixels bound the work. A radius of 100 gives 62 dashes, a radius of
        // 200 gives 48. The minimum of four lets the zero-radius ring place its two dashes at
        // right angles.
        const int m = around < 768 ? std::max(4, TruncToInt(around / 10)) : 48;
        const double h = around < 768 ? 4 : 7;
        for (int j = 0; j < m; ++j) {
            // The centre ring is a small cross: two of its dashes.
            if (i == 0 && j != 0 && j != m / 4) continue;
            const double t = kTwoPi * j / m, c = std::cos(t), s = std::sin(t);
            const double x = cx + r * c, y = cy + r * s;
            marks.lines.push_back({x - h * s, y + h * c, x + h * s, y - h * c, opacity});
        }
    }
}

} // namespace

TConcentricRings ConcentricRings(int pageWidth, int pageHeight) {
    // Added in 64 bits so that two large sides cannot overflow. A 400 x 500 page gives d = 900,
    // step 30 and 60 rings, the outermost at radius 1770.
    const int64_t d = int64_t{pageWidth} + pageHeight;
    const int step = d < 1000 ? 30 : 100;
    return {step, int(std::max<int64_t>(0, 2 * d / step))};
}

void AppendCross(TSnapMarks& marks, double x, double y, double arm, uint8_t opacity) {
    marks.lines.push_back({x - arm, y, x + arm, y, opacity});
    marks.lines.push_back({x, y - arm, x, y + arm, opacity});
}

void AppendBasePoint(TSnapMarks& marks, double x, double y, int arm) {
    AppendCross(marks, x, y, arm, 128);
    // Both squares centre on the same pixel, so the smaller red one, listed second, leaves a white
    // border one pixel wide.
    marks.boxes.push_back({TruncToInt(x) - 3, TruncToInt(y) - 3, 7, kWhite, 128});
    marks.boxes.push_back({TruncToInt(x) - 2, TruncToInt(y) - 2, 5, kRed, 128});
}

TSnapMarks BrushSnapMarks(CMangaAlign& align, const TSnapPlacement& place) {
    TSnapMarks marks;
    const TMapper map{place};
    // A coordinate of -1.0 stands for a base point not set. The point is added whichever ruler is
    // active, even none.
    if (place.brushPoint && align.marks[0] != -1.0 && align.marks[1] != -1.0)
        AppendBasePoint(marks, map.X(align.marks[0]), map.Y(align.marks[1]), kSnapCrossArm);
    const bool a = align.setting;
    switch (align.Brush()) {
    case AlignBrushPara:
        Parallel(marks, align, place, map, a ? 196 : 64, a);
        break;
    case AlignBrushCross:
        Lattice(marks, place);
        break;
    case AlignBrushVanish:
        Vanish(marks, align, map);
        break;
    case AlignBrushRadial:
        Radial(marks, align, place, map, a ? 196 : 96);
        break;
    case AlignBrushCircle:
        Concentric(marks, align, place, map, a ? 196 : 128);
        break;
    default:
        break;
    }
    return marks;
}

} // namespace kiln
