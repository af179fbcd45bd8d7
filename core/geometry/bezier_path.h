#pragma once
// A path of cubic Bezier segments with sub-paths: built command by command (move, curve, line,
// as the brush-script path functions do) or from a point list as a smooth closed shape or open
// stroke; flattened by segment length into polylines for the polygon fills; asked for points,
// normals and nearest points; moved, scaled and rotated. A move segment is a degenerate segment
// at the point moved to, with its move flag set.
#include "core/base/nrect.h"
#include "core/geometry/bezier.h"
#include "core/geometry/point_list.h"

#include <vector>

namespace kiln {

class CBezierPath {
public:
    CBezierPath() = default;
    CBezierPath(double x, double y) : curX_(x), curY_(y) {}
    // A copy starts with subdivision quality 0.
    CBezierPath(const CBezierPath& other) { Copy(other); }
    // Assignment is Copy: the subdivision quality stays this path's own.
    CBezierPath& operator=(const CBezierPath& other) {
        Copy(other);
        return *this;
    }

    // Copies segments, move flags, current point and view rectangle, not the quality.
    void Copy(const CBezierPath& other);
    // Removes every segment and flag and resets the quality; the current point stays.
    void Clear();

    // Commands: each appends one segment starting at the current point and moves the current
    // point to its end.
    void AddM(double x, double y);
    void AddC(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void AddV(double c2x, double c2y, double x, double y); // first control = the start
    void AddY(double c1x, double c1y, double x, double y); // second control = the end
    void AddL(double x, double y);
    void SetM(double x, double y) { curX_ = x, curY_ = y; }
    // Appends an all-zero segment with the given move flag; a placeholder that does not move
    // the current point.
    void AddSide(bool move);
    // Resizes both segment lists; the move flags are left as they are.
    void Resize(int n);

    // 1 triples every step count of the flattening.
    void SetSubdivQuality(int quality) { quality_ = quality; }
    // With a view rectangle set, the brush outlines spend one step on segments outside it.
    void SetViewRect(const NRECT* rect) { view_ = *rect; }
    const NRECT& ViewRect() const { return view_; }

    int Count() const { return int(x_.size()); }
    std::vector<CBezier>& X() { return x_; }
    std::vector<CBezier>& Y() { return y_; }
    const std::vector<CBezier>& X() const { return x_; }
    const std::vector<CBezier>& Y() const { return y_; }
    const std::vector<bool>& MoveFlags() const { return move_; }
    // Segment i of one axis, null out of range.
    CBezier* X(int i) { return Valid(i) ? &x_[size_t(i)] : nullptr; }
    CBezier* Y(int i) { return Valid(i) ? &y_[size_t(i)] : nullptr; }
    // BezierLength of segment i with n chords; 0 out of range.
    double Length(int i, int n) const;
    // The point at parameter t of segment i; false out of range.
    bool GetPos(int i, double t, double* x, double* y) const;
    // The point at (i, t) moved by d along the curve's unit normal; t >= 1 continues on the next
    // segment when there is one. False out of range.
    bool Vertical(int i, double t, double d, double* x, double* y) const;
    // Union of the 1 x 1 rectangles at the control points, of all segments or of segment i.
    NRECT PathRect() const;
    NRECT PathRect(int i) const;
    // True when any segment starts a sub-path.
    bool ManyParts() const;
    // Flattening steps of segment i: length / 10 above 40 pixels, else 5; tripled at quality 1.
    int SubdivNum(int i) const;
    // Finer steps for outlines: length / 10 above 30, length / 5 above 15, minimum from 4, and
    // 1 below 4 pixels; tripled at quality 1.
    int SubdivNum(int i, int minimum) const;

    // Builders from points; each replaces the segments and leaves one cleared move flag per
    // segment. A closed smooth shape through 3 or more points:
    void CreateShape(const CPointList& points, double k);
    // An open smooth stroke through 2 or more points (2 give a straight segment).
    void CreateStroke(const CPointList& points, double k);
    // As CreateStroke, with sharp ends at turns above 45 degrees and corners[i] set at points
    // that turn more than 110 degrees.
    void CreateStroke2(const CPointList& points, double k, std::vector<bool>& corners);

    // Flattens every segment into one polyline, appending to out; sub-paths are joined.
    void ExportVertex(CPointList& out) const;
    // Flattens into one contour per sub-path, replacing out's contents. The list starts with an
    // empty contour, and each move segment starts a new one.
    void ExportVertex(std::vector<CPointList>& out) const;

    void Move(double dx, double dy);
    // Subtracts the mean of all control values, per axis.
    void MoveCenter();
    void Mul(double sx, double sy);
    // Turns every control value about the origin by angle radians.
    void Rotate(double angle);

private:
    bool Valid(int i) const { return i >= 0 && size_t(i) < x_.size(); }
    void Append(const CBezier& x, const CBezier& y, bool move);
    void PushVertex(int i, CPointList& out) const;
    void ResetFlags() { move_.assign(x_.size(), false); }
    void BuildStroke(const CPointList& points, double k, std::vector<bool>* corners);

    int quality_ = 0;
    double curX_ = 0, curY_ = 0;
    NRECT view_;
    std::vector<CBezier> x_, y_;
    std::vector<bool> move_;
};

// The point of the path nearest to (x, y): its segment and parameter, and the distance. A path
// without segments gives segment 0, t 0 and distance 0.
double NearestPos(const CBezierPath* path, double x, double y, int* segment, double* t);
// The point of the path whose x is nearest to x, for paths whose x only grows (tone curves);
// the answer is the difference in x. y is not used.
double NearestPosX(const CBezierPath* path, double x, double y, int* segment, double* t);

} // namespace kiln
