#pragma once
// The 2D point or vector that outline builders, fills, selections, vector objects and
// transforms exchange geometry in. Polylines and polygons are std::vector of it; the y axis
// points down.
#include <cmath>

namespace kiln {

template <class T> struct CVector2 {
    T x{};
    T y{};

    constexpr CVector2() = default;
    constexpr CVector2(T x_, T y_) : x(x_), y(y_) {}

    void Set(T x_, T y_) {
        x = x_;
        y = y_;
    }
    constexpr CVector2 operator+(const CVector2& o) const { return {x + o.x, y + o.y}; }
    constexpr CVector2 operator-(const CVector2& o) const { return {x - o.x, y - o.y}; }
    constexpr CVector2 operator*(T s) const { return {x * s, y * s}; }
    CVector2& operator+=(const CVector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    CVector2& operator-=(const CVector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const CVector2&) const = default;

    constexpr T Dot(const CVector2& o) const { return x * o.x + y * o.y; }
    // The z component of the 3D cross product: positive when o turns clockwise on screen.
    constexpr T Cross(const CVector2& o) const { return x * o.y - y * o.x; }
    constexpr T LengthSquared() const { return x * x + y * y; }
    T Length() const { return std::sqrt(LengthSquared()); }
    // The vector scaled to length 1; a zero vector stays zero.
    CVector2 Normalized() const {
        const T len = Length();
        return len != 0 ? CVector2(x / len, y / len) : *this;
    }
    // The vector turned a quarter turn clockwise on screen (y down): (-y, x).
    constexpr CVector2 Normal() const { return {-y, x}; }
};

using CVector2d = CVector2<double>;

} // namespace kiln
