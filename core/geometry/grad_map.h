#pragma once
// Gradient maps: a gradient coloured through a table of 65536 colours instead of two. The
// position of a pixel along the gradient, scaled to 0..65535 and wrapped, indexes the table.
// CGradMap owns the table, CGradMapIterator holds the per-gradient set-up, and
// GetGradMapColorAA samples a pixel's colour with anti-aliasing where the table changes fast.
#include "core/geometry/grad_param.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

constexpr int kGradMapSize = 65536;

template <class T> class CGradMap {
public:
    static constexpr uint64_t maximum = uint64_t(ChannelMax(T{}));

    const T* Table() const { return table_.get(); }
    T* Table() { return table_.get(); }
    // Replaces the table by a new, uninitialised one for a table maker to fill; null (and no
    // table) when memory runs out.
    T* Allocate();
    void Free() { table_.reset(); }

    // Evenly spaced stops from the first entry to the last, every entry opaque; a single stop
    // fades from opaque to transparent. No stops leaves no table. False when memory runs out.
    bool MakeLinear(const std::vector<T>& stops);

private:
    std::unique_ptr<T[]> table_;
};

struct CGradMapIterator {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the points truncated toward zero
    double len2 = 1.0, len = 1.0, rlen = 1.0;
    // Position along the gradient: t = A x + B y + C, 0 at the start and 1 at the end.
    double A = 0, B = 0, C = 0;

    // False when the truncated points coincide.
    bool Set(const CGradParam* param);
    // The table index of position (x, y) under the param's shape and wrap. Shapes other than
    // linear and circle take entry 0.
    int Index(const CGradParam* param, double x, double y) const;
};

// The colour of pixel (x, y): its own corner's entry where the table is smooth across the
// pixel, else the mean of 10 x 10 samples inside it.
template <class T>
T GetGradMapColorAA(const CGradParam* param, const CGradMapIterator* it, const T* table, int x, int y);

// The colour of pixel (x, y): sampled with anti-aliasing when the param asks for it, else its
// own entry.
template <class T>
T GradMapColor(const CGradParam* param, const CGradMapIterator* it, const T* table, int x, int y) {
    return param->antialias ? GetGradMapColorAA(param, it, table, x, y) : table[it->Index(param, x, y)];
}

extern template class CGradMap<TBpp32>;
extern template class CGradMap<TBpp64>;
extern template TBpp32 GetGradMapColorAA(const CGradParam*, const CGradMapIterator*, const TBpp32*, int, int);
extern template TBpp64 GetGradMapColorAA(const CGradParam*, const CGradMapIterator*, const TBpp64*, int, int);

} // namespace kiln
