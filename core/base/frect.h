#pragma once
// A real rectangle that grows point by point to the bounds of the points added. A negative
// width or height means empty; the first point added sets the position with size 0.

namespace kiln {

struct FRECT {
    double x = 0;
    double y = 0;
    double width = -1.0;
    double height = -1.0;

    FRECT() = default;
    FRECT(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    void SetNull() { *this = FRECT(); }
    void Set(double x_, double y_, double w, double h) { *this = FRECT(x_, y_, w, h); }
    bool IsNull() const { return width < 0 || height < 0; }
    // Grows the rectangle to include the point (px, py).
    void Add(double px, double py);
};

} // namespace kiln
