#pragma once
// The integer rectangle that every subsystem exchanges areas in, with its set operations and
// the grid alignment that tiled images and mipmaps use. Edges: x and y are inside, x + width
// and y + height are outside. All four fields 0 is the null rectangle (no area).
#include <cstdint>

namespace kiln {

// The largest multiple of n (> 0) not above v; rounds toward negative infinity.
int RectPosAlign(int v, int n);
// v when v is a multiple of n (> 0), else v + n - (v rem n): for v > 0 the smallest multiple
// of n not below v.
int RectSizeAlign(int v, int n);

struct NRECT {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    NRECT() = default;
    NRECT(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}

    bool operator==(const NRECT&) const = default;

    // Exclusive far edges, computed wide so that extreme fields cannot overflow.
    int64_t Right() const { return int64_t{x} + width; }
    int64_t Bottom() const { return int64_t{y} + height; }

    void SetNull() { *this = NRECT(); }
    void Set(int x_, int y_, int w, int h) { *this = NRECT(x_, y_, w, h); }
    void Set(const NRECT& r) { *this = r; }
    bool IsNull() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    bool Same(int w, int h) const { return x == 0 && y == 0 && width == w && height == h; }
    bool Same(const NRECT& r) const { return *this == r; }
    // Sets the rectangle (x, y, w, h) shrunk by m on every side.
    void SetMargin(int x_, int y_, int w, int h, int m) { Set(x_ + m, y_ + m, w - 2 * m, h - 2 * m); }

    bool Inside(int px, int py) const { return x <= px && px < Right() && y <= py && py < Bottom(); }
    // True when r lies within this rectangle; r may touch the right and bottom edges.
    bool Inside(const NRECT& r) const {
        return x <= r.x && y <= r.y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    // True only when neither the x spans nor the y spans meet; a span ending exactly at the
    // other's start counts as meeting.
    bool Outside(const NRECT& r) const;
    // True when this rectangle reaches into an area of w x h at the origin.
    bool HitTest(int w, int h) const { return Right() > 0 && Bottom() > 0 && x < w && y < h; }

    // This rectangle becomes the intersection of a and b, the null rectangle when they do not
    // overlap or only touch. Either operand may be this rectangle itself.
    void GetAnd(const NRECT& a, const NRECT& b);
    // Clips to (0, 0, w, h). A rectangle clipped away keeps its position and gets width or
    // height 0, so it is empty without being null.
    void Clip(int w, int h);
    // Snaps outward to a grid of n (nx by ny) pixels, also at negative coordinates; the null
    // rectangle stays null. Grid sizes must be greater than 0.
    void Align(int n) { Align(n, n); }
    void Align(int nx, int ny);
    // Grows by dx left and right and dy top and bottom; the null rectangle stays null.
    void Extend(int dx, int dy);
    // Divides the four fields by n (non-zero), truncating toward zero.
    void Div(int n) { Set(x / n, y / n, width / n, height / n); }
    // Union with r; a null operand is ignored.
    void Add(const NRECT& r);
    void Add(int px, int py) { Add(NRECT(px, py, 1, 1)); }
};

} // namespace kiln
