/*
 * Builds colour tables from evenly spaced stops and looks pixels up in them. Set reduces a
 * gradient to a few coefficients, which Index combines with WrapLevel to turn a position into a
 * table entry, so Set must succeed before Index is used. GetGradMapColorAA takes both its corner
 * tests and its finer samples through Index.
 */
#include "core/geometry/grad_map.h"

#include "core/geometry/grad_level.h"
#include "core/image/blend_normal.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace kiln {

template <class T> T* CGradMap<T>::Allocate() {
    // The old table is released before the new one is requested, so the two never occupy memory
    // together.
    table_.reset();
    table_.reset(new (std::nothrow) T[kGradMapSize]);
    return table_.get();
}

template <class T> bool CGradMap<T>::MakeLinear(const std::vector<T>& stops) {
    using Channel = typename T::Channel;
    Free();
    if (stops.empty()) return true;
    T* table = Allocate();
    if (!table) return false;
    const size_t n = stops.size();
    for (int i = 0; i < kGradMapSize; i++) {
        if (n == 1) {
            table[i] = stops[0];
            // With a maximum of 255, alpha is 254 at entry 0 and 254 - 254 = 0 at entry 65535, so
            // the subtraction never wraps below zero.
            table[i].a = Channel(maximum - 1 - uint64_t(i) * maximum / kGradMapSize);
            continue;
        }
        // As i / 65536 stays below 1, p stays below n - 1 and stops[k + 1] exists. With three
        // stops, entry 49152 gives p = 1.5, halfway from stop 1 to stop 2.
        const double p = double(i) / kGradMapSize * double(n - 1);
        const size_t k = size_t(p);
        table[i] = stops[k];
        PixelSet(&table[i], &stops[k + 1], Channel((p - double(k)) * double(maximum)));
        table[i].a = Channel(maximum);
    }
    return true;
}

bool CGradMapIterator::Set(const CGradParam* param) {
    x0 = TruncTo64(param->x0), y0 = TruncTo64(param->y0);
    x1 = TruncTo64(param->x1), y1 = TruncTo64(param->y1);
    const double dx = double(x1 - x0), dy = double(y1 - y0);
    len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    len = std::sqrt(len2);
    rlen = 1.0 / len;
    const double theta = std::atan2(dy, dx), c = std::cos(theta), s = std::sin(theta);
    // Dividing the unit direction by the length makes t reach 1 at the end point: from (0, 0) to
    // (100, 0), A is 0.01, so x = 50 gives t = 0.5 and entry 32767.
    A = c / len;
    B = s / len;
    C = (-double(x0) * c - double(y0) * s) / len;
    return true;
}

int CGradMapIterator::Index(const CGradParam* param, double x, double y) const {
    int64_t k = 0;
    if (param->type == GradLinear) {
        k = TruncTo64((A * x + B * y + C) * 65535.0);
    } else if (param->type == GradCircle) {
        const double dx = x - double(x0), dy = y - double(y0);
        k = TruncTo64(std::sqrt(dx * dx + dy * dy) * 65535.0 / len);
    }
    return WrapLevel(k, kGradMapSize - 1, param->wrap);
}

template <class T>
T GetGradMapColorAA(const CGradParam* param, const CGradMapIterator* it, const T* table, int x, int y) {
    auto at = [&](double px, double py) { return table[it->Index(param, px, py)]; };
    const T c00 = at(x, y), c10 = at(x + 1.0, y), c01 = at(x, y + 1.0), c11 = at(x + 1.0, y + 1.0);
    auto spread = [&](auto channel) {
        const int v = int(c00.*channel);
        return std::abs(int(c10.*channel) - v) + std::abs(int(c01.*channel) - v) +
               std::abs(int(c11.*channel) - v);
    };
    if (spread(&T::b) <= 16 && spread(&T::g) <= 16 && spread(&T::r) <= 16 && spread(&T::a) <= 16) return c00;
    int sb = 0, sg = 0, sr = 0, sa = 0;
    for (int j = 0; j < 10; j++) {
        for (int i = 0; i < 10; i++) {
            const T c = at(x + 0.1 * i, y + 0.1 * j);
            // A hundred 16-bit samples sum to at most 6553500, which an int holds.
            sb += c.b, sg += c.g, sr += c.r, sa += c.a;
        }
    }
    using Channel = typename T::Channel;
    return T{Channel(sb / 100), Channel(sg / 100), Channel(sr / 100), Channel(sa / 100)};
}

template class CGradMap<TBpp32>;
template class CGradMap<TBpp64>;
template TBpp32 GetGradMapColorAA(const CGradParam*, const CGradMapIterator*, const TBpp32*, int, int);
template TBpp64 GetGradMapColorAA(const CGradParam*, const CGradMapIterator*, const TBpp64*, int, int);

} // namespace kiln
