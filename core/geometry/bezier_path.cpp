/*
 * Stores a path as parallel arrays of per-axis cubics with move flags, and builds, measures,
 * flattens, transforms and searches it. The Add calls extend the path from the current point,
 * while CreateShape and the CreateStroke pair fit segments through sampled points. Flattening
 * takes its step counts from SubdivNum, which rests on chord length and the quality setting.
 * Methods that grow the arrays run under BuildGuarded with a cleanup that clears the path, so the
 * arrays are not left with unequal lengths by a failed allocation.
 */
#include "core/geometry/bezier_path.h"
#include "core/geometry/build_guard.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// Step counts come from lengths that hostile or broken coordinates can make enormous; a cap
// keeps the flattening finite. Pages are at most 32760 pixels wide, far below it.
constexpr int kMaxSteps = 100000;

// The result is at least 1, so callers may divide by it. Quality 1 triples the count after the
// clamp, so its ceiling is 3 x kMaxSteps.
int StepsOf(double count, int quality) {
    const int n = std::clamp(TruncToInt(count), 1, kMaxSteps);
    return quality == 1 ? n * 3 : n;
}

CBezier Segment(double a, double b, double c, double d) {
    CBezier s;
    s.SetParams(a, b, c, d);
    return s;
}

// v rescaled to length len; a zero vector stays zero.
CVector2<double> Rescaled(const CVector2<double>& v, double len) {
    return v.Normalized() * len;
}

// The turn between the directions a -> b and b -> c, 0..pi.
double TurnAt(const CVector2<double>& a, const CVector2<double>& b, const CVector2<double>& c) {
    // The two directions can lie on either side of the angle's wrap, so a raw difference of 350
    // degrees is folded back to a turn of 10.
    const double turn = std::fabs(Atan3(b.y - a.y, b.x - a.x) - Atan3(c.y - b.y, c.x - b.x));
    return turn >= std::numbers::pi ? 2.0 * std::numbers::pi - turn : turn;
}

} // namespace

void CBezierPath::Copy(const CBezierPath& other) {
    BuildGuarded(
        [&] {
            if (this == &other) return;
            curX_ = other.curX_, curY_ = other.curY_;
            view_ = other.view_;
            x_ = other.x_, y_ = other.y_;
            move_ = other.move_;
        },
        [&] { Clear(); });
}

void CBezierPath::Clear() {
    x_.clear(), y_.clear(), move_.clear();
    quality_ = 0;
}

void CBezierPath::Append(const CBezier& x, const CBezier& y, bool move) {
    BuildGuarded(
        [&] {
            x_.push_back(x);
            y_.push_back(y);
            move_.push_back(move);
            // The current point moves only after all three arrays have grown; the next segment
            // starts from it.
            curX_ = x.p3, curY_ = y.p3;
        },
        [&] { Clear(); });
}

// A move is stored as a segment collapsed onto its point, so it takes up an index like a drawn
// segment and is told apart only by its flag.
void CBezierPath::AddM(double x, double y) {
    Append(Segment(x, x, x, x), Segment(y, y, y, y), true);
}

void CBezierPath::AddC(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Append(Segment(curX_, c1x, c2x, x), Segment(curY_, c1y, c2y, y), false);
}

// The first control sits on the current point, so the curve leaves towards the second control.
void CBezierPath::AddV(double c2x, double c2y, double x, double y) {
    AddC(curX_, curY_, c2x, c2y, x, y);
}

// The second control sits on the end point, so the curve arrives from the direction of the first.
void CBezierPath::AddY(double c1x, double c1y, double x, double y) {
    AddC(c1x, c1y, x, y, x, y);
}

// Controls on both ends make IsLinear true on both axes, which lets PushVertex emit the line as a
// single end point.
void CBezierPath::AddL(double x, double y) {
    AddC(curX_, curY_, x, y, x, y);
}

void CBezierPath::AddSide(bool move) {
    BuildGuarded(
        [&] {
            x_.emplace_back();
            y_.emplace_back();
            move_.push_back(move);
        },
        [&] { Clear(); });
}

// Only the coordinate arrays change size, so move_ can differ from them in length afterwards; a
// negative n counts as 0.
void CBezierPath::Resize(int n) {
    BuildGuarded(
        [&] {
            x_.resize(size_t(std::max(n, 0)));
            y_.resize(size_t(std::max(n, 0)));
        },
        [&] { Clear(); });
}

double CBezierPath::Length(int i, int n) const {
    return Valid(i) ? BezierLength(&x_[size_t(i)], &y_[size_t(i)], n) : 0.0;
}

// An invalid index answers false and leaves x and y untouched.
bool CBezierPath::GetPos(int i, double t, double* x, double* y) const {
    if (!Valid(i)) return false;
    *x = x_[size_t(i)].GetPos(t);
    *y = y_[size_t(i)].GetPos(t);
    return true;
}

bool CBezierPath::Vertical(int i, double t, double d, double* x, double* y) const {
    if (!Valid(i)) return false;
    // The end of a segment is read as the start of the next one, so i = 0, t = 1 becomes i = 1, t
    // = 0 and a joint gets one normal from either side. The last segment keeps its t.
    if (t >= 1.0 && Valid(i + 1)) i++, t -= 1.0;
    CVector2<double> p, q;
    GetPos(i, t, &p.x, &p.y);
    // The direction is measured a small step forward, except at the end of a segment, where
    // it is measured backward: beyond t = 1 a cubic whose end control sits on its end point
    // turns back on itself, which would put the offset on the wrong side.
    const bool atEnd = t + 0.001 > 1.0;
    GetPos(i, atEnd ? t - 0.001 : t + 0.001, &q.x, &q.y);
    // The difference is ordered to point along the path in both cases, so the sign of d keeps its
    // side. Where the two samples coincide, as in a move entry, the normal is zero and the point
    // comes back without an offset.
    const CVector2<double> n = (atEnd ? p - q : q - p).Normalized().Normal();
    *x = p.x + d * n.x;
    *y = p.y + d * n.y;
    return true;
}

// Boxes the end and control points rather than the curve, which lies within their hull; the box
// can therefore be larger than the drawn segment.
NRECT CBezierPath::PathRect(int i) const {
    NRECT r;
    if (!Valid(i)) return r;
    const CBezier &x = x_[size_t(i)], &y = y_[size_t(i)];
    r.Add(TruncToInt(x.p0), TruncToInt(y.p0));
    r.Add(TruncToInt(x.c1), TruncToInt(y.c1));
    r.Add(TruncToInt(x.c2), TruncToInt(y.c2));
    r.Add(TruncToInt(x.p3), TruncToInt(y.p3));
    return r;
}

NRECT CBezierPath::PathRect() const {
    NRECT r;
    for (int i = 0; i < Count(); i++) r.Add(PathRect(i));
    return r;
}

// One flag anywhere is enough, even on the first entry.
bool CBezierPath::ManyParts() const {
    return std::find(move_.begin(), move_.end(), true) != move_.end();
}

int CBezierPath::SubdivNum(int i) const {
    const double len = Length(i, 5);
    // Above 40 units there is one step per 10 units, otherwise 5 steps. A length of 95 gives 9
    // steps, or 27 at quality 1.
    return StepsOf(len > 40 ? len / 10 : 5, quality_);
}

int CBezierPath::SubdivNum(int i, int minimum) const {
    const double len = Length(i, 5);
    // Short segments get fewer steps. With a minimum of 3, length 50 gives 5, length 20 gives 4,
    // length 10 gives 3 and length 2 gives 1.
    const double n = len > 30 ? len / 10 : len > 15 ? len / 5 : len >= 4 ? minimum : 1;
    return StepsOf(n, quality_);
}

// Fits a closed curve: n points give n segments, the last one running back to the first point.
// With fewer than 3 points the path keeps what it held.
void CBezierPath::CreateShape(const CPointList& points, double k) {
    BuildGuarded(
        [&] {
            const int n = int(points.size());
            if (n < 3) return;
            const double h = k * 0.7;
            // Wraps any index into the list, including the -1 asked for by the first segment,
            // which becomes n - 1.
            auto at = [&](int i) { return points[size_t((i % n + n) % n)]; };
            x_.resize(size_t(n)), y_.resize(size_t(n));
            for (int i = 0; i < n; i++) {
                const CVector2<double> p = at(i), q = at(i + 1);
                const double len = 0.5 * (q - p).Length();
                // A handle takes its direction from the chord between the neighbours and its
                // length from this segment alone, so uneven spacing does not stretch it. With k =
                // 1 and points 10 apart it is 5 x 0.7 = 3.5 long.
                const CVector2<double> s = Rescaled(q - at(i - 1), len) * h,
                                       e = Rescaled(at(i + 2) - p, len) * h;
                x_[size_t(i)] = Segment(p.x, p.x + s.x, q.x - e.x, q.x);
                y_[size_t(i)] = Segment(p.y, p.y + s.y, q.y - e.y, q.y);
            }
            ResetFlags();
        },
        [&] { Clear(); });
}

// Fits an open curve: n points give n - 1 segments. Corner detection runs only when corners is
// given; with fewer than 2 points neither the path nor corners is changed.
void CBezierPath::BuildStroke(const CPointList& points, double k, std::vector<bool>* corners) {
    BuildGuarded(
        [&] {
            const int n = int(points.size());
            if (n < 2) return;
            // Two points give no bend to follow, so zero handles make a straight line.
            const double h = n == 2 ? 0.0 : k * 0.6;
            constexpr double kSharp = std::numbers::pi / 4,
                             kCorner = 1.9198621771937625; // 45 and 110 degrees
            if (corners) corners->assign(size_t(n), false);
            x_.resize(size_t(n - 1)), y_.resize(size_t(n - 1));
            for (int i = 0; i < n - 1; i++) {
                // The first and last segments need neighbours at indices -1 and n, outside the
                // list, which is why the points are fetched through PredictPoint.
                const CVector2<double> q0 = PredictPoint(points, i - 1), q1 = PredictPoint(points, i),
                                       q2 = PredictPoint(points, i + 1), q3 = PredictPoint(points, i + 2);
                double hStart = h, hEnd = h;
                if (corners) {
                    const double turnStart = TurnAt(q0, q1, q2), turnEnd = TurnAt(q1, q2, q3);
                    // A turn above 45 degrees drops the handle on that end. The neighbouring
                    // segment measures the same turn at the shared point and drops its own, so the
                    // corner stays sharp. A turn of 90 degrees does this without being flagged;
                    // one of 120 is flagged too.
                    if (turnStart > kSharp) hStart = 0;
                    if (turnEnd > kSharp) hEnd = 0;
                    if (turnStart > kCorner) (*corners)[size_t(i)] = true;
                    if (turnEnd > kCorner) (*corners)[size_t(i + 1)] = true;
                }
                const double len = 0.5 * (q2 - q1).Length();
                const CVector2<double> s = Rescaled(q2 - q0, len) * hStart, e = Rescaled(q3 - q1, len) * hEnd;
                x_[size_t(i)] = Segment(q1.x, q1.x + s.x, q2.x - e.x, q2.x);
                y_[size_t(i)] = Segment(q1.y, q1.y + s.y, q2.y - e.y, q2.y);
            }
            ResetFlags();
        },
        [&] { Clear(); });
}

void CBezierPath::CreateStroke(const CPointList& points, double k) {
    BuildStroke(points, k, nullptr);
}

void CBezierPath::CreateStroke2(const CPointList& points, double k, std::vector<bool>& corners) {
    BuildStroke(points, k, &corners);
}

void CBezierPath::PushVertex(int i, CPointList& out) const {
    const CBezier &x = x_[size_t(i)], &y = y_[size_t(i)];
    // The start is written only into an empty list; otherwise the last point already there stands
    // for it, so joints are not doubled.
    if (out.empty()) out.emplace_back(x.p0, y.p0);
    if (x.IsLinear() && y.IsLinear()) {
        out.emplace_back(x.p3, y.p3);
        return;
    }
    const int n = SubdivNum(i);
    for (int k = 1; k <= n; k++) {
        const double t = double(k) / n;
        out.emplace_back(x.GetPos(t), y.GetPos(t));
    }
}

// Appends to whatever out holds and draws through move entries, so separate parts end up in one
// list. A failed build clears out, earlier points included.
void CBezierPath::ExportVertex(CPointList& out) const {
    BuildGuarded(
        [&] {
            for (int i = 0; i < Count(); i++) PushVertex(i, out);
        },
        [&] { out.clear(); });
}

void CBezierPath::ExportVertex(std::vector<CPointList>& out) const {
    BuildGuarded(
        [&] {
            out.assign(1, CPointList());
            for (int i = 0; i < Count(); i++) {
                // A move opens a new list and adds no point itself, as the next segment writes its
                // own start there. A path that begins with a move thus leaves the first list
                // empty. An index beyond move_ counts as drawn.
                if (size_t(i) < move_.size() && move_[size_t(i)])
                    out.emplace_back();
                else
                    PushVertex(i, out.back());
            }
        },
        [&] { out.clear(); });
}

void CBezierPath::Move(double dx, double dy) {
    for (CBezier& s : x_) s.Move(dx);
    for (CBezier& s : y_) s.Move(dy);
}

// Brings the mean of all ends and controls to the origin, which is not the centre of the box or
// area. A line from 0 to 10 has the values 0, 0, 10, 10, so it moves by -5.
void CBezierPath::MoveCenter() {
    if (x_.empty()) return;
    double sx = 0, sy = 0;
    for (const CBezier& s : x_) sx += s.p0 + s.c1 + s.c2 + s.p3;
    for (const CBezier& s : y_) sy += s.p0 + s.c1 + s.c2 + s.p3;
    const double values = 4.0 * double(x_.size());
    Move(-sx / values, -sy / values);
}

// Scales about the origin, so a path that lies away from it also shifts.
void CBezierPath::Mul(double sx, double sy) {
    for (CBezier& s : x_) s.SetParams(s.p0 * sx, s.c1 * sx, s.c2 * sx, s.p3 * sx);
    for (CBezier& s : y_) s.SetParams(s.p0 * sy, s.c1 * sy, s.c2 * sy, s.p3 * sy);
}

void CBezierPath::Rotate(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = 0; i < x_.size(); i++) {
        CBezier &x = x_[i], &y = y_[i];
        auto turn = [&](double& px, double& py) {
            // The new x is held back until y is computed, since both formulas need the old x. The
            // turn is about the origin.
            const double nx = px * c - py * s;
            py = px * s + py * c;
            px = nx;
        };
        turn(x.p0, y.p0), turn(x.c1, y.c1), turn(x.c2, y.c2), turn(x.p3, y.p3);
    }
}

namespace {

// The fine search of the nearest-point queries: samples t = j / m of one segment, m twice its
// length; the first sample restarts the best and ties go to the later sample. With no sample
// (a segment shorter than half a pixel) the caller's best stands.
template <class Cost>
void FineSearch(const CBezierPath* path, int segment, Cost cost, double* best, double* t) {
    // About two samples per unit of length. The samples stop at (m - 1) / m, so length 10 gives m
    // = 20 and t from 0 to 0.95.
    const int m = std::min(TruncToInt(2.0 * path->Length(segment, 16)), 2 * kMaxSteps);
    for (int j = 0; j < m; j++) {
        const double u = double(j) / m, c = cost(u);
        if (j == 0 || c <= *best) *best = c, *t = u;
    }
}

} // namespace

// Works in two stages: six samples on each segment choose the segment, then FineSearch refines t
// on that one alone. An empty path answers 0, the same as an exact hit, so callers have to tell
// the two apart by Count.
double NearestPos(const CBezierPath* path, double x, double y, int* segment, double* t) {
    *segment = 0, *t = 0.0;
    if (path->Count() == 0) return 0.0;
    auto dist2 = [&](int i, double u) {
        double px = 0, py = 0;
        path->GetPos(i, u, &px, &py);
        // Squared distances order the same way as distances, so one root at the end is enough.
        return (px - x) * (px - x) + (py - y) * (py - y);
    };
    double best = dist2(0, 0.0);
    for (int i = 0; i < path->Count(); i++) {
        for (int j = 0; j < 6; j++) {
            const double u = j / 6.0, d = dist2(i, u);
            // Equal distances go to the later sample, so a point on a joint is credited to the
            // segment that starts there.
            if (d <= best) best = d, *segment = i, *t = u;
        }
    }
    const int seg = *segment;
    FineSearch(
        path, seg, [&](double u) { return dist2(seg, u); }, &best, t);
    return std::sqrt(best);
}

// Measures the distance along x only, on one segment chosen by its x span.
double NearestPosX(const CBezierPath* path, double x, double /*y*/, int* segment, double* t) {
    *segment = 0, *t = 0.0;
    if (path->Count() == 0) return 0.0;
    for (int i = 0; i < path->Count(); i++) {
        const CBezier& s = path->X()[size_t(i)];
        // The span excludes its end, so with spans 0..10 and 10..20 an x of 10 picks the second.
        // The last match wins; segments that run towards smaller x do not match, and without a
        // match segment 0 is searched.
        if (s.p0 <= x && x < s.p3) *segment = i;
    }
    const CBezier& s = path->X()[size_t(*segment)];
    // This value stands, with t = 0, when the segment is too short for FineSearch to take a
    // sample.
    double best = std::fabs(x - s.GetPos(0.0));
    FineSearch(
        path, *segment, [&](double u) { return std::fabs(x - s.GetPos(u)); }, &best, t);
    return best;
}

} // namespace kiln
